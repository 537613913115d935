// Moving an object into or out of an inactive parent enables or disables its components as
// setActive does, and the per-frame hook follows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"

namespace {

// Writes its hooks without a tag, which is enough because each test here has only one such
// component.
class Journal : public platform::Component {
 public:
  explicit Journal(std::vector<std::string>& lines) : lines_(lines) {}
  void awake() override { lines_.push_back("awake"); }
  void start() override { lines_.push_back("start"); }
  void update() override { lines_.push_back("update"); }
  void onEnable() override { lines_.push_back("enable"); }
  void onDisable() override { lines_.push_back("disable"); }

 private:
  std::vector<std::string>& lines_;
};

class SimEngineReparentTest : public ::testing::Test {
 protected:
  // Must stay declared before the engine, as members are destroyed in reverse order and the
  // components still refer to it then.
  std::vector<std::string> lines;  // outlives the engine, whose end destroys the objects
  sim::SimEngine engine;
  // Empties the list as it reads it, so each expectation covers only what happened since the one
  // before.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
};

TEST_F(SimEngineReparentTest, UnderAnInactiveParentTheHooksStopAndComeBackWhenMovedOut) {
  platform::GameObject& hidden = engine.createObject("hidden");
  hidden.setActive(false);
  platform::GameObject& object = engine.createObject("object");
  object.addComponent<Journal>(lines);
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"awake", "enable", "start", "update"}));

  object.setParent(&hidden);
  // The hook comes inside setParent itself, before any frame is run.
  EXPECT_EQ(take(), (std::vector<std::string>{"disable"}));
  engine.runFrame();
  EXPECT_TRUE(take().empty());

  object.setParent(nullptr);
  // Only enable comes back: awake and start belong to the first activation and are not repeated.
  EXPECT_EQ(take(), (std::vector<std::string>{"enable"}));
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"update"}));
}

TEST_F(SimEngineReparentTest, CreatedUnderAnInactiveParentItWakesWhenMovedToAnActiveOne) {
  platform::GameObject& hidden = engine.createObject("hidden");
  hidden.setActive(false);
  platform::GameObject& shown = engine.createObject("shown");
  platform::GameObject& object = engine.createObject("object", &hidden);
  // Under the inactive parent even awake is held back, although the component is already attached.
  object.addComponent<Journal>(lines);
  engine.runFrame();
  EXPECT_TRUE(take().empty());

  object.setParent(&shown);
  // The held-back awake runs at once on the move, ahead of enable; start still waits for the next
  // frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"awake", "enable"}));
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"start", "update"}));
}

TEST_F(SimEngineReparentTest, MovingBetweenActiveParentsChangesNothing) {
  platform::GameObject& a = engine.createObject("a");
  platform::GameObject& b = engine.createObject("b");
  platform::GameObject& object = engine.createObject("object", &a);
  object.addComponent<Journal>(lines);
  engine.runFrame();
  // Throws away the hooks of the first frame, so that only the move is measured.
  take();
  object.setParent(&b);
  // The object is active before and after, so there must be no disable and enable pair either.
  EXPECT_TRUE(take().empty());
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"update"}));
}

}  // namespace
