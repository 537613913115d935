// The per-frame hooks come from a list the engine keeps as components are enabled, disabled and
// destroyed. Changes made by a hook during the walk must act as in a walk of every component in
// creation order: a component later in that order sees the change in the same frame, an earlier
// one from the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"

namespace {

class Hook : public platform::Component {
 public:
  Hook(std::vector<std::string>& journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  void start() override { journal_.push_back(tag_ + ":start"); }
  void update() override {
    journal_.push_back(tag_);
    if (onUpdate) std::exchange(onUpdate, {})();  // once
  }
  std::function<void()> onUpdate;

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Three objects a, b, c in creation order, each with one hook, all started.
struct Scene {
  platform::GameObject* a = nullptr;
  platform::GameObject* b = nullptr;
  platform::GameObject* c = nullptr;
  Hook* ha = nullptr;
  Hook* hb = nullptr;
  Hook* hc = nullptr;
  std::vector<std::string>* journal = nullptr;
};

struct WalkCase {
  const char* name;
  std::function<void(Scene&)> before;  // between the first frame and the one measured
  std::function<void(Scene&)> duringB;
  std::vector<std::string> frame;  // the measured frame
  std::vector<std::string> next;
};

std::ostream& operator<<(std::ostream& out, const WalkCase& c) {
  return out << c.name;
}

using Lines = std::vector<std::string>;

const WalkCase kWalkCases[] = {
    {"DisablesLater", {}, [](Scene& s) { s.hc->setEnabled(false); }, {"a", "b"}, {"a", "b"}},
    {"DisablesEarlier", {}, [](Scene& s) { s.ha->setEnabled(false); }, {"a", "b", "c"}, {"b", "c"}},
    {"EnablesLater",
     [](Scene& s) { s.hc->setEnabled(false); },
     [](Scene& s) { s.hc->setEnabled(true); },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"EnablesEarlier",
     [](Scene& s) { s.ha->setEnabled(false); },
     [](Scene& s) { s.ha->setEnabled(true); },
     {"b", "c"},
     {"a", "b", "c"}},
    {"DisablesItself", {}, [](Scene& s) { s.hb->setEnabled(false); }, {"a", "b", "c"}, {"a", "c"}},
    {"DisablesAndEnablesLater",
     {},
     [](Scene& s) {
       s.hc->setEnabled(false);
       s.hc->setEnabled(true);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"DeactivatesLaterObject", {}, [](Scene& s) { s.c->setActive(false); }, {"a", "b"}, {"a", "b"}},
    {"ActivatesLaterObject",
     [](Scene& s) { s.c->setActive(false); },
     [](Scene& s) { s.c->setActive(true); },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"DestroysLater", {}, [](Scene& s) { s.c->engine().destroy(*s.c); }, {"a", "b"}, {"a", "b"}},
    {"DestroysEarlier",
     {},
     [](Scene& s) { s.a->engine().destroy(*s.a); },
     {"a", "b", "c"},
     {"b", "c"}},
    {"DestroysItself",
     {},
     [](Scene& s) { s.b->engine().destroy(*s.b); },
     {"a", "b", "c"},
     {"a", "c"}},
    {"DisablesBothNeighboursThenEnablesTheFirst",
     {},
     [](Scene& s) {
       s.ha->setEnabled(false);
       s.hc->setEnabled(false);
       s.ha->setEnabled(true);
     },
     {"a", "b"},
     {"a", "b"}},
    {"AddsAComponent",
     {},
     [](Scene& s) { s.a->addComponent<Hook>(*s.journal, "d"); },
     {"a", "b", "c"},
     {"d:start", "a", "b", "c", "d"}},
};

class SimEngineHookListTest : public ::testing::TestWithParam<WalkCase> {
 protected:
  Lines journal;  // outlives the engine, whose end destroys the objects
  sim::SimEngine engine;

  Scene build() {
    Scene s;
    s.journal = &journal;
    s.a = &engine.createObject("a");
    s.ha = &s.a->addComponent<Hook>(journal, "a");
    s.b = &engine.createObject("b");
    s.hb = &s.b->addComponent<Hook>(journal, "b");
    s.c = &engine.createObject("c");
    s.hc = &s.c->addComponent<Hook>(journal, "c");
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"a:start", "b:start", "c:start", "a", "b", "c"}));
    return s;
  }
  Lines take() { return std::exchange(journal, {}); }
};

TEST_P(SimEngineHookListTest, ChangeDuringTheWalkActsAsInCreationOrder) {
  const WalkCase& c = GetParam();
  Scene s = build();
  if (c.before) c.before(s);
  s.hb->onUpdate = [&c, &s] { c.duringB(s); };
  engine.runFrame();
  EXPECT_EQ(take(), c.frame);
  engine.runFrame();
  EXPECT_EQ(take(), c.next);
}

INSTANTIATE_TEST_SUITE_P(Walk, SimEngineHookListTest, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A component enabled again keeps its place in creation order, not the place of its return.
TEST(SimEngineHookListOrderTest, ReenabledComponentKeepsItsCreationPlace) {
  Lines journal;
  sim::SimEngine engine;
  Hook& first = engine.createObject("first").addComponent<Hook>(journal, "first");
  engine.createObject("second").addComponent<Hook>(journal, "second");
  engine.runFrame();
  first.setEnabled(false);
  engine.runFrame();
  first.setEnabled(true);
  journal.clear();
  engine.runFrame();
  EXPECT_EQ(journal, (Lines{"first", "second"}));
}

// A hook that disables itself in its start never updates; one enabled later then does.
TEST(SimEngineHookListOrderTest, DisabledInItsStartItWaitsUntilEnabled) {
  struct ShyHook : Hook {
    using Hook::Hook;
    void start() override {
      Hook::start();
      setEnabled(false);
    }
  };
  Lines journal;
  sim::SimEngine engine;
  ShyHook& shy = engine.createObject("shy").addComponent<ShyHook>(journal, "shy");
  engine.runFrame();
  engine.runFrame();
  EXPECT_EQ(journal, (Lines{"shy:start"}));
  shy.setEnabled(true);
  engine.runFrame();
  EXPECT_EQ(journal, (Lines{"shy:start", "shy"}));
}

}  // namespace

namespace {

// The physics step moves only bodies that are active and enabled, whichever way they got there.
TEST(SimEngineBodyListTest, BodyMovesOnlyWhileActiveAndEnabled) {
  struct Case {
    const char* name;
    std::function<void(platform::GameObject& parent, platform::GameObject& object,
                       platform::Rigidbody2D& body)>
        change;
    bool moves;
  };
  const Case cases[] = {
      {"untouched", [](auto&, auto&, auto&) {}, true},
      {"disabled", [](auto&, auto&, auto& body) { body.setEnabled(false); }, false},
      {"disabled then enabled",
       [](auto&, auto&, auto& body) {
         body.setEnabled(false);
         body.setEnabled(true);
       },
       true},
      {"object off", [](auto&, auto& object, auto&) { object.setActive(false); }, false},
      {"parent off", [](auto& parent, auto&, auto&) { parent.setActive(false); }, false},
      {"moved under an inactive parent",
       [](auto& parent, auto& object, auto&) {
         parent.setActive(false);
         object.setParent(&parent);
       },
       false},
  };
  for (const Case& c : cases) {
    sim::SimEngine engine;
    platform::GameObject& parent = engine.createObject("parent");
    platform::GameObject& object = engine.createObject("object", &parent);
    auto& body = object.addComponent<platform::Rigidbody2D>();
    engine.runFrame();
    const float before = object.worldPosition().y;
    ASSERT_LT(before, 0) << c.name;  // it fell in the first frame
    c.change(parent, object, body);
    const float start = object.worldPosition().y;
    engine.runFrame();
    EXPECT_EQ(object.worldPosition().y < start, c.moves) << c.name;
  }
}

// Only classes with an update of their own are walked each frame; the others still get their
// other hooks, and a class that inherits an update is walked like its base.
TEST(SimEngineHookList, OnlyClassesWithAnUpdateAreWalked) {
  class Quiet : public platform::Component {
   public:
    explicit Quiet(std::vector<std::string>& journal) : journal_(journal) {}
    void start() override { journal_.push_back("quiet:start"); }
    void onEnable() override { journal_.push_back("quiet:enable"); }

   private:
    std::vector<std::string>& journal_;
  };
  class InheritsUpdate : public Hook {
   public:
    using Hook::Hook;
  };
  std::vector<std::string> journal;
  sim::SimEngine engine;
  auto& quiet = engine.createObject("quiet").addComponent<Quiet>(journal);
  auto& inherits = engine.createObject("inherits").addComponent<InheritsUpdate>(journal, "i");
  engine.runFrame();
  engine.runFrame();
  EXPECT_FALSE(quiet.lifecycle().framed);
  EXPECT_TRUE(inherits.lifecycle().framed);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"quiet:enable", "quiet:start", "i:start", "i", "i"}));
}

}  // namespace
