/*
 * Drives the simulated engine in small steps of time and checks what components, routines, delayed
 * calls, movements, scenes and the trace have done by then. Most tests share a fixture in which
 * recording components write their hooks into one journal; a test acts, runs frames, then takes
 * the journal, which empties it for the next check. Game time and real time are checked apart,
 * because focus loss and time scale affect only the first. At 60 frames a second, many expected
 * values are whole numbers of frames, and the tolerances allow for waits that end between two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/sim/SimEngine.h"

namespace {

using platform::Component;
using platform::GameObject;

// Writes every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // Keeps a reference, so the journal must outlive the component and with it the engine that owns
  // it.
  Recorder(std::vector<std::string>& journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationFocus(bool focus) override { note(focus ? "focus" : "blur"); }

 private:
  // Entries have the form "a:update", so the order between several objects can be read from one
  // list.
  void note(const char* hook) { journal_.push_back(tag_ + ":" + hook); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

// A component that only owns time-based work.
class Owner : public Component {};

class SimEngineTest : public ::testing::Test {
 protected:
  // Must stay declared before the engine: members are destroyed in reverse order, and destroying
  // the objects can still write here.
  std::vector<std::string> journal;  // outlives the engine, whose end destroys the objects
  sim::SimEngine engine;

  // On an active object awake and enable run while the component is added, so they are in the
  // journal before this returns. Under an inactive parent nothing is written yet.
  GameObject& makeRecorded(const std::string& tag, GameObject* parent = nullptr) {
    GameObject& o = engine.createObject(tag, parent);
    o.addComponent<Recorder>(journal, tag);
    return o;
  }
  Owner& makeOwner() { return engine.createObject("owner").addComponent<Owner>(); }
  // Moves the entries out and leaves the journal empty, so the next expectation sees only later
  // hooks.
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

TEST_F(SimEngineTest, HooksRunInLifecycleOrder) {
  GameObject& a = makeRecorded("a");
  EXPECT_EQ(take(), (std::vector<std::string>{"a:awake", "a:enable"}));

  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a:update"}));

  a.setActive(false);
  engine.runFrame();
  a.setActive(true);
  // The frame in between gave no update, and coming back brings enable without a second awake or
  // start.
  EXPECT_EQ(take(), (std::vector<std::string>{"a:disable", "a:enable"}));

  engine.destroy(a);
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:disable", "a:destroy"}));
  // The hooks ran for the destruction, and after the frame the engine no longer lists the object
  // either.
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(SimEngineTest, InactiveObjectAwakesOnlyWhenActivated) {
  GameObject& parent = engine.createObject("parent");
  parent.setActive(false);
  makeRecorded("child", &parent);
  engine.runFrame();
  EXPECT_TRUE(take().empty());

  // Activating the parent reaches down to the child, whose awake was held back until now.
  parent.setActive(true);
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"child:awake", "child:enable", "child:start",
                                              "child:update"}));
}

TEST_F(SimEngineTest, DestroyingParentDestroysChildrenParentFirst) {
  GameObject& root = makeRecorded("root");
  makeRecorded("kid", &root);
  engine.runFrame();
  take();
  engine.destroy(root);
  // All four hooks run inside destroy, before the next frame, and the parent is finished before
  // its child begins.
  EXPECT_EQ(take(), (std::vector<std::string>{"root:disable", "root:destroy", "kid:disable",
                                              "kid:destroy"}));
  engine.runFrame();
  // The frame that follows must not give the hooks a second time.
  EXPECT_TRUE(take().empty());
}

TEST_F(SimEngineTest, DelayedDestroyCountsGameTime) {
  GameObject& o = makeRecorded("o");
  // The object must still be there after 0.49 s and be gone after 0.54 s, on either side of the
  // 0.5 s delay.
  engine.destroy(o, 0.5);
  engine.runFor(0.49);
  EXPECT_EQ(engine.objects().size(), 1u);
  engine.runFor(0.05);
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(SimEngineTest, FocusLossPausesFramesAndGameClock) {
  makeRecorded("a");
  engine.runFor(1.0);
  take();
  // Remembered before the focus goes, since the time spent in the background must add nothing to
  // either value.
  const double gameBefore = engine.clock().time();
  const auto framesBefore = engine.clock().frameCount();

  engine.setFocus(false);
  engine.runFor(2.0);
  EXPECT_EQ(take(), (std::vector<std::string>{"a:blur"}));  // no update while in background
  EXPECT_NEAR(engine.clock().time(), gameBefore, 1e-9);
  EXPECT_EQ(engine.clock().frameCount(), framesBefore);
  // One second in front plus two in the background: real time goes on while the game clock stands
  // still.
  EXPECT_NEAR(engine.realTime(), 3.0, 1e-9);

  engine.setFocus(true);
  engine.runFrame();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:focus", "a:update"}));
}

// A button binds its click in its start: what came before a frame starts before that frame's
// inputs reach it, and what an input creates still starts in the same frame.
TEST_F(SimEngineTest, StartsRunBeforeTheFramesInputsAndAfterThem) {
  makeRecorded("a");
  take();
  // Due at once, but run by the next frame as one of its inputs, not inside this call.
  engine.schedule(0, [this] {
    journal.push_back("input");
    makeRecorded("b");
  });
  engine.runFrame();
  // There are two rounds of starts: "a" before the input, "b" after it. Updates follow only then,
  // so "b" gets its first update in the frame that created it.
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "input", "b:awake", "b:enable", "b:start",
                                              "a:update", "b:update"}));
}

TEST_F(SimEngineTest, ScheduledInputsRunInTheBackgroundToo) {
  std::vector<double> at;
  engine.setFocus(false);
  // The later input is scheduled first, so the result shows that inputs are ordered by due time
  // and not by the order of scheduling.
  engine.schedule(0.5, [&] { at.push_back(engine.realTime()); });
  engine.schedule(0.25, [&] { at.push_back(engine.realTime()); });
  engine.runFor(1.0);
  // Each input sees its own due time as real time, though no frame is run in the background.
  EXPECT_EQ(at, (std::vector<double>{0.25, 0.5}));
  EXPECT_EQ(engine.clock().frameCount(), 0);
}

TEST_F(SimEngineTest, TimeScaleSlowsGameClockOnly) {
  engine.clock().setTimeScale(0.1);
  engine.runFor(1.0);
  EXPECT_NEAR(engine.clock().time(), 0.1, 1e-9);
  EXPECT_NEAR(engine.realTime(), 1.0, 1e-9);
  // The scale does not thin out the frames: 60 are still run in the second, each adding a tenth of
  // its length to the game clock.
  EXPECT_EQ(engine.clock().frameCount(), 60);
}

// Notes the time before each wait and -1 at the end, so n waits give n + 1 entries. The references
// are kept across the waits, so the list and the clock must outlive the routine.
platform::Routine Ticker(std::vector<double>& at, platform::Clock& clock, double step, int n) {
  for (int i = 0; i < n; ++i) {
    at.push_back(clock.time());
    co_await platform::WaitForSeconds(step);
  }
  at.push_back(-1);  // finished
}

TEST_F(SimEngineTest, RoutineRunsFirstStepAtOnceThenAfterEachWait) {
  std::vector<double> at;
  Owner& owner = makeOwner();
  engine.startRoutine(owner, Ticker(at, engine.clock(), 0.8, 3));
  // The first entry is written inside startRoutine, before any frame.
  ASSERT_EQ(at.size(), 1u);
  engine.runFor(3.0);
  ASSERT_EQ(at.size(), 4u);
  // The first wait begins outside a frame and may take up to one frame more. The second begins
  // inside one, and 0.8 s is exactly 48 frames, so it must fit without that allowance.
  EXPECT_NEAR(at[1] - at[0], 0.8, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(at[2] - at[1], 0.8, 1e-9);
  EXPECT_EQ(at[3], -1);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(SimEngineTest, StoppedRoutineNeverResumes) {
  std::vector<double> at;
  Owner& owner = makeOwner();
  auto id = engine.startRoutine(owner, Ticker(at, engine.clock(), 0.5, 10));
  engine.runFor(0.6);
  engine.stopRoutine(id);
  engine.runFor(3.0);
  // One entry at the start and one after 0.5 s; the next was due at 1.0 s, after the stop at 0.6
  // s.
  EXPECT_EQ(at.size(), 2u);
}

TEST_F(SimEngineTest, RoutineEndsWithItsOwnersObject) {
  std::vector<double> at;
  Owner& owner = makeOwner();
  engine.startRoutine(owner, Ticker(at, engine.clock(), 0.5, 10));
  engine.destroy(owner.gameObject());
  engine.runFor(2.0);
  // Only the step made at the start is there. The -1 is missing too, so the routine was dropped
  // and not run to its end.
  EXPECT_EQ(at.size(), 1u);
  EXPECT_EQ(engine.routineCount(), 0u);
}

// A routine that stops itself (as a countdown does when it ends) and goes on to its end.
platform::Routine SelfStopping(sim::SimEngine& engine, platform::RoutineId& self, int& after) {
  // Waiting first is needed: the id is passed by reference and gets its value only when
  // startRoutine has returned, which is after this first step.
  co_await platform::NextFrame();
  engine.stopRoutine(self);
  // Stopping does not cut off the step that is running; it goes on to its next wait, which is why
  // the test expects exactly 1.
  ++after;
  co_await platform::NextFrame();
  ++after;  // never reached: the routine was stopped
}

TEST_F(SimEngineTest, RoutineMayStopItselfSafely) {
  platform::RoutineId id = 0;
  int after = 0;
  Owner& owner = makeOwner();
  id = engine.startRoutine(owner, SelfStopping(engine, id, after));
  engine.runFor(0.5);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.routineCount(), 0u);
}

platform::Routine RealWaiter(bool& done) {
  co_await platform::WaitForRealSeconds(1.0);
  done = true;
}

TEST_F(SimEngineTest, RealSecondWaitsIgnoreTimeScale) {
  bool done = false;
  // The game clock stands still at scale 0, so a wait counted in game time would never end here.
  engine.clock().setTimeScale(0);
  engine.startRoutine(makeOwner(), RealWaiter(done));
  // The two runs check both sides of the one-second wait, at 0.95 s and at 1.05 s.
  engine.runFor(0.95);
  EXPECT_FALSE(done);
  engine.runFor(0.1);
  EXPECT_TRUE(done);
}

TEST_F(SimEngineTest, InvokesRunInDueOrderOnGameTime) {
  Owner& owner = makeOwner();
  std::vector<int> order;
  engine.invoke(owner, 0.5, [&] { order.push_back(2); });
  engine.invoke(owner, 0.2, [&] { order.push_back(1); });
  // Has the same delay as the first call, so the two must keep the order in which they were made:
  // 2 before 3.
  engine.invoke(owner, 0.5, [&] { order.push_back(3); });
  // Stops just short of the earliest call at 0.2 s; the run after it ends at 0.59 s, past all
  // three.
  engine.runFor(0.19);
  EXPECT_TRUE(order.empty());
  engine.runFor(0.4);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A call may add calls and drop others while the due ones are walked: one added now waits for
// the next frame even when already due, and one whose object went is never made.
TEST_F(SimEngineTest, CallsMadeOrDroppedByACallTakeEffectAsTheyShould) {
  Owner& owner = makeOwner();
  Owner& doomed = engine.createObject("doomed").addComponent<Owner>();
  std::vector<std::string> calls;
  std::vector<std::int64_t> frames;
  engine.invoke(owner, 0.1, [&] {
    calls.push_back("first");
    frames.push_back(engine.clock().frameCount());
    // The doomed object's call is due in this same frame and stands next in line, so it must be
    // dropped in the middle of the walk.
    engine.destroy(doomed.gameObject());
    // With no delay it is due at once, yet it must not join the walk now under way.
    engine.invoke(owner, 0, [&] {
      calls.push_back("added");
      frames.push_back(engine.clock().frameCount());
    });
  });
  engine.invoke(doomed, 0.1, [&] { calls.push_back("doomed"); });
  engine.invoke(owner, 0.1, [&] {
    calls.push_back("last");
    frames.push_back(engine.clock().frameCount());
  });
  engine.runFor(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added"}));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0]);
  // "first" and "last" share a frame and "added" comes exactly one later, so it is neither run
  // early nor held up longer.
  EXPECT_EQ(frames[2], frames[0] + 1);
}

// A completion that replaces another object's movement ends that one without its completion;
// the movement it starts makes its first step on the next frame, even one of no length.
TEST_F(SimEngineTest, MovementsStartedOrReplacedByACompletionTakeEffectAsTheyShould) {
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b");
  bool bDone = false;
  std::vector<std::int64_t> frames;
  engine.moveTo(a, {0, 1, 0}, 0.1, platform::Ease::Linear, [&] {
    frames.push_back(engine.clock().frameCount());
    // The movement of b would also complete in this frame; replacing it now must keep its
    // completion from running.
    engine.moveTo(b, {0, -1, 0}, 1.0, platform::Ease::Linear, nullptr);
    // Even with nothing to wait for, this one must not complete inside the completion that starts
    // it.
    engine.moveTo(a, {0, 0, 0}, 0, platform::Ease::Linear,
                  [&] { frames.push_back(engine.clock().frameCount()); });
  });
  engine.moveTo(b, {5, 0, 0}, 0.1, platform::Ease::Linear, [&] { bDone = true; });
  // The replacement for b starts at about 0.1 s and lasts 1 s, so 1.5 s is enough for it to
  // arrive.
  engine.runFor(1.5);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_FALSE(bDone);
  EXPECT_NEAR(a.worldPosition().y, 0, 1e-6);
  EXPECT_NEAR(b.worldPosition().y, -1, 1e-6);
  EXPECT_EQ(engine.movementCount(), 0u);
}

struct EaseCase {
  platform::Ease ease;
  double at;        // seconds into a 1-second movement from y=0 to y=1
  double expected;  // y at that time
};

// Takes over the engine and helpers of the fixture and adds only the parameter.
class MoveToTest : public SimEngineTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(MoveToTest, FollowsItsCurve) {
  const EaseCase c = GetParam();
  GameObject& o = engine.createObject("mover");
  engine.moveTo(o, {0, 1, 0}, 1.0, c.ease, nullptr);
  engine.runUntil(c.at + 1.0 / 60);  // the frame that starts at c.at places the object
  EXPECT_NEAR(o.worldPosition().y, c.expected, 1e-4);
}

// The cubic curve is 1 - (1 - t)^3: at 0.5 it gives 1 - 0.125 = 0.875, while the linear one gives
// 0.5. The last case looks half a second after the end, where the object must rest on its target
// and not run past it.
INSTANTIATE_TEST_SUITE_P(Easing, MoveToTest,
                         ::testing::Values(EaseCase{platform::Ease::Linear, 0.25, 0.25},
                                           EaseCase{platform::Ease::Linear, 0.5, 0.5},
                                           EaseCase{platform::Ease::CubicOut, 0.5, 0.875},
                                           EaseCase{platform::Ease::CubicOut, 0.25,
                                                    1 - 0.75 * 0.75 * 0.75},
                                           EaseCase{platform::Ease::CubicOut, 1.5, 1.0}));

TEST_F(SimEngineTest, MovementCompletesOnceAndMayChain) {
  GameObject& o = engine.createObject("chamber");
  std::vector<double> done;
  // 0.28 s is 16.8 frames, so the completion falls on a frame up to one step later. The chained
  // movement can add another step, hence the allowance of two frames for the second time.
  engine.moveTo(o, {0, -1, 0}, 0.28, platform::Ease::CubicOut, [&] {
    done.push_back(engine.clock().time());
    engine.moveTo(o, {0, 0, 0}, 0.28, platform::Ease::CubicOut,
                  [&] { done.push_back(engine.clock().time()); });
  });
  engine.runFor(1.0);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_NEAR(done[0], 0.28, 1.0 / 60);
  EXPECT_NEAR(done[1], 0.56, 2.0 / 60);
  EXPECT_NEAR(o.worldPosition().y, 0, 1e-6);
}

// A part's way is on its parent: the parent moving under it takes it along, and it arrives at
// the place on the parent the target named at the start.
TEST_F(SimEngineTest, AMovingParentCarriesItsChildsMovement) {
  GameObject& gun = engine.createObject("gun");
  gun.setLocalPosition({0, 2, 0});
  GameObject& part = engine.createObject("part", &gun);
  part.setLocalPosition({1, 0, 0});
  // The target is a place in the world. With the gun at y = 2, world y = 1 is y = -1 on the gun,
  // and that local place is what the movement keeps.
  engine.moveTo(part, {1, 1, 0}, 1.0, platform::Ease::Linear, nullptr);
  engine.runFor(0.5);
  // Moves the parent halfway through the movement: the part must still end at -1 on the gun, which
  // is now 3 - 1 = 2 in the world.
  gun.setLocalPosition({0, 3, 0});
  engine.runFor(1.0);
  EXPECT_EQ(engine.movementCount(), 0u);
  EXPECT_NEAR(part.localPosition().y, -1, 1e-6);
  EXPECT_NEAR(part.worldPosition().y, 2, 1e-6);
}

TEST_F(SimEngineTest, NewMovementReplacesTheRunningOne) {
  GameObject& o = engine.createObject("o");
  bool firstDone = false;
  engine.moveTo(o, {5, 0, 0}, 1.0, platform::Ease::Linear, [&] { firstDone = true; });
  engine.runFor(0.5);
  // Starts from where the first movement has got to, about x = 2.5, and must end at 0 without
  // being pulled on towards 5.
  engine.moveTo(o, {0, 0, 0}, 0.1, platform::Ease::Linear, nullptr);
  engine.runFor(1.0);
  EXPECT_FALSE(firstDone);
  EXPECT_EQ(engine.movementCount(), 0u);
  EXPECT_NEAR(o.worldPosition().x, 0, 1e-6);
}

TEST_F(SimEngineTest, AnswersArriveOnALaterFrameAndWaitForFocus) {
  std::vector<std::int64_t> frames;
  engine.runFrame();
  // One frame has been run, so the answer comes in frame 2; the one asked for inside it waits
  // again and comes in frame 3.
  engine.deliverLater(0, [&] {
    frames.push_back(engine.clock().frameCount());
    engine.deliverLater(0, [&] { frames.push_back(engine.clock().frameCount()); });
  });
  EXPECT_TRUE(frames.empty());  // never inside the call that asked
  engine.runFrame();
  engine.runFrame();
  EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 3}));

  frames.clear();
  engine.setFocus(false);
  engine.deliverLater(0.1, [&] { frames.push_back(engine.clock().frameCount()); });
  engine.runFor(1.0);
  // The 0.1 s are long over, but the answer is held until the focus is back and then comes with
  // the first frame.
  EXPECT_TRUE(frames.empty());
  engine.setFocus(true);
  engine.runFrame();
  EXPECT_EQ(frames.size(), 1u);
}

TEST_F(SimEngineTest, SceneActivationWaitsForLoadAndPermission) {
  engine.registerScene("Splash", [this](platform::Engine&) {
    makeRecorded("splashObject");
    GameObject& keeper = makeRecorded("keeper");
    // Marks the one object that must still be found after the change to the next scene.
    keeper.setSurvivesSceneLoad(true);
  });
  engine.registerScene("Menu", [this](platform::Engine&) { makeRecorded("menuObject"); });
  std::vector<std::string> loaded;
  engine.scenes().addSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });
  engine.loadFirstScene("Splash");
  EXPECT_EQ(engine.scenes().activeScene(), "Splash");

  // Loading starts without leave to activate, so the two conditions can be seen apart.
  auto load = engine.scenes().loadAsync("Menu", false);
  engine.runFor(1.0);
  // Loaded but not done: the old scene stays active for as long as the permission is missing.
  EXPECT_TRUE(load->loaded());
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.scenes().activeScene(), "Splash");

  load->setAllowActivation(true);
  engine.runFrame();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.scenes().activeScene(), "Menu");
  // The listener hears of the first scene as well, though that one was not loaded through
  // loadAsync.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Splash", "Menu"}));
  EXPECT_EQ(engine.findObject("splashObject"), nullptr);
  EXPECT_NE(engine.findObject("keeper"), nullptr);
  EXPECT_NE(engine.findObject("menuObject"), nullptr);
  EXPECT_EQ(engine.trace().count("scene"), 3u);  // activated, loadStarted, activated
}

TEST_F(SimEngineTest, UnknownSceneNeverLoadsAndIsLogged) {
  // Permission is given from the start, so only the unknown name can keep the load from being
  // done.
  auto load = engine.scenes().loadAsync("Nowhere", true);
  engine.runFor(1.0);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(engine.log().contains("unknown scene: Nowhere", "error"));
}

TEST_F(SimEngineTest, FindObjectOfTypeSkipsInactiveObjects) {
  // Created before the visible one, so a search that took the first match without looking at its
  // state would return this one.
  GameObject& hidden = engine.createObject("hidden");
  hidden.addComponent<Owner>();
  hidden.setActive(false);
  Owner& shown = makeOwner();
  EXPECT_EQ(engine.findObjectOfType<Owner>(), &shown);
}

TEST_F(SimEngineTest, BodiesFallAndSpin) {
  GameObject& casing = engine.createObject("casing");
  auto& body = casing.addComponent<platform::Rigidbody2D>();
  body.addImpulse({2, 0});
  body.addTorqueImpulse(90);
  engine.runFor(1.0);
  // An impulse of 2 carries the body about 2 units sideways in the one second, while the fall acts
  // on y alone.
  EXPECT_NEAR(casing.worldPosition().x, 2.0, 0.05);
  EXPECT_LT(casing.worldPosition().y, -4.0);
  EXPECT_NEAR(casing.rotationZ(), 90, 1.0);
}

TEST_F(SimEngineTest, QuitEndsTheRunAfterTheFrame) {
  engine.schedule(0.5, [this] { engine.device().quit(); });
  engine.runFor(5.0);
  EXPECT_TRUE(engine.quitRequested());
  // The rest of the five seconds is not run: the quit falls at 0.5 s, and real time ends one frame
  // after it.
  EXPECT_NEAR(engine.realTime(), 0.5 + 1.0 / 60, 1e-9);
  EXPECT_EQ(engine.trace().count("quit"), 1u);
}

// Runs a call of its own in start() or update(), once.
class OneShot : public Component {
 public:
  // The flag chooses which hook makes the call; the other hook then does nothing.
  OneShot(bool inStart, std::function<void()> call) : inStart_(inStart), call_(std::move(call)) {}
  void start() override {
    if (inStart_) fire();
  }
  void update() override {
    if (!inStart_) fire();
  }

 private:
  void fire() {
    // Empties the member before calling, so later updates, or a call that leads back here, find
    // nothing to run.
    if (call_) std::exchange(call_, nullptr)();
  }
  bool inStart_;
  std::function<void()> call_;
};

// A quit asked for inside a frame ends the frame at that step: the hooks, delayed calls and the
// rest of the frame after it do not run, so the quit is the run's last record.
TEST(SimEngineQuitTest, AQuitInsideAFrameIsTheLastThingTheRunDoes) {
  // Each case arms a quit from a different step of the frame; the rest of the test is the same for
  // all of them.
  struct Case {
    const char* step;
    std::function<void(sim::SimEngine&)> arm;
  };
  const Case cases[] = {
      {"answer", [](sim::SimEngine& e) { e.deliverLater(0.1, [&e] { e.device().quit(); }); }},
      {"start",
       [](sim::SimEngine& e) {
         // The quitter is created by an input during the run, so its start comes in that same
         // frame, ahead of the updates.
         e.schedule(0.1, [&e] {
           e.createObject("quitter").addComponent<OneShot>(true, [&e] { e.device().quit(); });
         });
       }},
      {"update", [](sim::SimEngine& e) {
         // Created before the other objects, so its update is the first one of the frame and
         // theirs are still to come.
         e.createObject("quitter").addComponent<OneShot>(false, [&e] { e.device().quit(); });
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    std::vector<std::string> journal;
    sim::SimEngine engine;
    c.arm(engine);
    // Both come after the quitter: an update that logs, and a delayed call every frame.
    engine.createObject("late").addComponent<Recorder>(journal, "late");
    Owner& owner = engine.createObject("owner").addComponent<Owner>();
    // Asks for itself again each time. A call with no delay waits for the next frame, so this
    // gives one call per frame and not an endless loop.
    std::function<void()> everyFrame = [&] {
      // Logging adds a record to the trace, so a delayed call made after the quit would push it
      // from the last place.
      engine.log().info("delayed call");
      engine.invoke(owner, 0, everyFrame);
    };
    engine.invoke(owner, 0, everyFrame);
    engine.runFor(1.0);
    ASSERT_TRUE(engine.quitRequested());
    // Stops the test here if there are no records, because back() on an empty list is undefined.
    ASSERT_FALSE(engine.trace().records().empty());
    EXPECT_EQ(engine.trace().records().back().type, "quit");
  }
}

TEST(SimEngineTraceTest, RecordsCarryFrameAndRealTime) {
  sim::SimEngine engine;
  engine.log().info("before");
  engine.runFor(0.5);
  engine.log().info("after");
  const auto& records = engine.trace().records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].line(),
            R"({"frame":0,"t":0.0000,"type":"log","level":"info","text":"before"})");
  // Half a second at 60 frames a second is 30 frames.
  EXPECT_EQ(records[1].frame, 30);
  // The 30 characters reach up to and including the colon after "type", so the stamp is checked
  // without the rest of the record.
  EXPECT_EQ(records[1].line().substr(0, 30), R"({"frame":30,"t":0.5000,"type":)");
}

// A record's members are written as the JSON library writes them (plain texts take a shorter
// way), whatever they hold.
TEST(SimEngineTraceTest, MembersAreWrittenAsTheJsonLibraryWritesThem) {
  // Chosen to leave the plain way: quotes, backslashes, control characters, multi-byte text, bytes
  // that are not valid UTF-8 in a key as well as in a value, the largest unsigned 64-bit number,
  // and empty and nested containers.
  const sim::Json members = {
      {"plain", "text"},
      {"quotes \"and\" \\", "say \"hi\" \\ there"},
      {"controls", std::string("a\x01b\tc\nd\x1b\x7f")},
      {"utf8", "Gr\xC3\xBC\xC3\x9F \xE2\x80\xA8 \xF0\x9F\x94\xAB"},
      {"broken \xC3", std::string("x\xFF\xC3y")},
      {"numbers", {0, -7, 12.0, 1e-05, 0.1, 3.5e16, 18446744073709551615ull}},
      {"flags", {true, false, nullptr}},
      {"nested", {{"a", sim::Json::array()}, {"b", sim::Json::object()}, {"c", {{"d", {1, "e"}}}}}},
  };
  sim::Trace trace;
  std::ostringstream stream;
  trace.setSink(&stream);
  trace.add("probe", members);
  // The dump has its opening brace cut off by substr(1), so the members carry on the object begun
  // by the stamp. The replace handler is needed because the library's default one throws on the
  // broken bytes.
  const std::string expected =
      R"({"frame":0,"t":0.0000,"type":"probe",)" +
      members.dump(-1, ' ', false, sim::Json::error_handler_t::replace).substr(1);
  EXPECT_EQ(trace.records().at(0).line(), expected);
  // The sink gets the same line as the stored record, ended by a line break.
  EXPECT_EQ(stream.str(), expected + "\n");
}

}  // namespace
