/*
 * Checks the facade's repeating ad break: setAdBreakCallBack keeps a callback and starts a wait of
 * AdBreakTimer seconds, after which the callback runs and, unless it was set to run once, the wait
 * begins again. The tests step engine time just past the due moments and count runs and log lines.
 */
#include "GateFixture.h"

namespace {

class FocusAdBreakTest : public GateFixture {
 protected:
  void LaunchEnabled(int timer) {
    LaunchWith({});
    // Set after the launch, so that the test's values are the ones in force.
    facade().EnableAdBreak = true;
    facade().AdBreakTimer = timer;
  }
  std::size_t Count(const std::string& text) { return CountLine("Quillora: " + text); }
  int runs_ = 0;
};

TEST_F(FocusAdBreakTest, DisabledSchedulesNothingAndKeepsNoCallback) {
  LaunchWith({});
  facade().EnableAdBreak = false;
  facade().setAdBreakCallBack([this] { ++runs_; }, false);
  EXPECT_EQ(Count("AdBreak is Disabled..Make sure it is enabled."), 1u);
  EXPECT_FALSE(facade().adBreakCallBack);
  EXPECT_EQ(facade().adBreakCoroutine, 0u);
  Run(200);
  EXPECT_EQ(runs_, 0);
}

TEST_F(FocusAdBreakTest, RunOnlyOnceFiresOnceAfterTheTimer) {
  LaunchEnabled(60);
  facade().setAdBreakCallBack([this] { ++runs_; }, true);
  EXPECT_EQ(Count("AdBreak Started"), 1u);
  // 59.8 and then 60.2 s: the two checks close in on the 60 s mark.
  Run(59.8);
  EXPECT_EQ(runs_, 0);
  Run(0.4);
  EXPECT_EQ(runs_, 1);
  Run(200);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(Count("AdBreak Set to Run Only Once."), 1u);
  EXPECT_EQ(Count("AdBreak Timer Restarted."), 0u);
}

TEST_F(FocusAdBreakTest, RepeatingFiresEveryTimerAndLogsTheRestartOnly) {
  LaunchEnabled(60);
  facade().setAdBreakCallBack([this] { ++runs_; }, false);
  // Runs fall due at 60, 120 and 180 s; each one logs a restart, the first start does not.
  Run(180.5);
  EXPECT_EQ(runs_, 3);
  EXPECT_EQ(Count("AdBreak Timer Restarted."), 3u);
  EXPECT_EQ(Count("AdBreak Set to Run Only Once."), 0u);
}

TEST_F(FocusAdBreakTest, ANewTimerValueCountsFromTheNextRestart) {
  LaunchEnabled(60);
  facade().setAdBreakCallBack([this] { ++runs_; }, false);
  Run(10);
  facade().AdBreakTimer = 20;  // as a remote configuration would
  // At 60.5 s the first wait is over and the next one has read 20, so the second run is due near
  // 80 s.
  Run(50.5);
  EXPECT_EQ(runs_, 1) << "the running wait keeps its 60 seconds";
  Run(20);
  EXPECT_EQ(runs_, 2);
}

TEST_F(FocusAdBreakTest, AnEarlierTimerKeepsRunningWithTheNewestCallback) {
  LaunchEnabled(60);
  int first = 0;
  facade().setAdBreakCallBack([&first] { ++first; }, true);
  Run(30);
  facade().setAdBreakCallBack([this] { ++runs_; }, true);
  // The first wait ends at 60 s and the second at 90 s. Both call the callback set last, so it
  // must stay stored after a run-once wait has ended.
  Run(30.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(runs_, 1);
  Run(30);
  EXPECT_EQ(runs_, 2);
}

TEST_F(FocusAdBreakTest, StopEndsTheTimerAndLogsEachTime) {
  LaunchEnabled(60);
  facade().stopAdBreakLogic();
  EXPECT_EQ(Count("AdBreak Coroutine is Null so there is nothing to Stop."), 1u);
  facade().setAdBreakCallBack([this] { ++runs_; }, false);
  Run(30);
  facade().stopAdBreakLogic();
  // A stopped timer still counts as one to stop, so this logs the same line again and not the null
  // one.
  facade().stopAdBreakLogic();
  EXPECT_EQ(Count("AdBreak Coroutine Stopped."), 2u);
  Run(120);
  EXPECT_EQ(runs_, 0);
}

TEST_F(FocusAdBreakTest, AFailingCallbackIsLoggedAndTheTimerGoesOn) {
  LaunchEnabled(10);
  facade().setAdBreakCallBack(
      [this] {
        // Counted before the throw, so the second run at 20 s proves that the first failure did
        // not end the timer.
        ++runs_;
        throw std::runtime_error("game failed");
      },
      false);
  Run(20.5);
  EXPECT_EQ(runs_, 2);
  EXPECT_EQ(Count("Exception Helper Message: AdBreak callback failed."), 2u);
}

}  // namespace
