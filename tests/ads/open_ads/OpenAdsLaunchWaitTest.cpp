/*
 * Checks how long the launch holds back the main menu for an app-open ad, and what ends that wait:
 * a loaded ad, a failed load, the time limit, or a setting switched off. Each test adjusts a
 * Setup, launches, runs to the trigger and measures the recorded events against the trigger time.
 * An ended wait shows up as one "SDKStartTime" event, while a launch that never waited leaves
 * none. The suite runs once for AdMob (2) and once for MAX (1), and the few places where they
 * differ branch on net().
 */
#include <chrono>
#include <cmath>
#include <string>

#include "tests/ads/open_ads/OpenAdsFixture.h"

namespace {

// One simulated frame. Timers are noticed on frame boundaries, so timing checks allow one or two
// frames plus a tiny rounding margin.
constexpr double kFrame = 1.0 / 60;

// Each test runs on both controllers; the other formats stay on the controller's network.
class LaunchWaitTest : public OpenAdsFixture, public ::testing::WithParamInterface<int> {
 protected:
  int net() const { return GetParam(); }
  // With the default session 1 the first launch waits for an ad; passing 2 gives a launch that
  // does not.
  Setup SetupFor(int launchSession = 1) {
    Setup setup;
    const int n = net();
    setup.edit = Edits({OpenAd(n, launchSession), Formats(n, n, n, n)});
    return setup;
  }
  // Returns a reference into the given Setup, so changes through it have to be made before that
  // Setup is launched.
  sim::SimAdNetworkOptions& OwnNetwork(Setup& s) { return net() == kAdmobNet ? s.admob : s.max; }
  sim::SimAdUnitOptions& OpenUnitOptions(Setup& s) { return OwnNetwork(s).units[OpenUnit(net())]; }
  // "Seconds" of every "SDKStartTime" event against the time since the facade's start (t = 0).
  void ExpectStartTimeEvents(std::size_t count) {
    auto events = Events("SDKStartTime");
    ASSERT_EQ(events.size(), count);
    for (const auto& e : events) {
      // The event carries whole seconds rounded down: one sent at 5.7 s must say "5".
      EXPECT_EQ(Param(e, "Seconds"), std::to_string(static_cast<int>(std::floor(e.t()))));
    }
  }
};

TEST_P(LaunchWaitTest, ALaunchAdThatLoadsIsShownInFrontOfTheMenu) {
  Setup setup = SetupFor();
  // Keeps the ad back for 3 s after its load call, so the wait cannot end earlier than 3 s after
  // the trigger.
  OpenUnitOptions(setup).loadLatency = 3;
  Launch(setup);
  RunToTrigger();
  const double trigger = *TriggerTime();
  Run(6);

  ExpectStartTimeEvents(1);
  const double stopped = Events("SDKStartTime").front().t();
  EXPECT_GE(stopped, trigger + 3);
  // Equal times, without tolerance: the wait's end and the menu call must fall in the same frame.
  EXPECT_EQ(TimeOf("Call sent to Show MainMenu "), stopped);
  auto shows = AdCalls(NetworkName(net()), "show", OpenUnit(net()));
  ASSERT_EQ(shows.size(), 1u);
  // The show step follows the end of the wait by 0.2 s, which leaves the menu time to be up behind
  // the ad.
  EXPECT_NEAR(shows[0].t() - stopped, 0.2, kFrame + 1e-9);
  ASSERT_TRUE(MenuActivatedAt().has_value());
  EXPECT_LE(*MenuActivatedAt(), shows[0].t());
  EXPECT_TRUE(Controller(net()).openAdIsShownOnceOnStart);

  // The stopped wait never ends in its own line.
  Run(15);
  EXPECT_TRUE(LinesStartingWith("Scene Switched after Waiting for Ad.").empty());
  ExpectStartTimeEvents(1);

  // The launch ad's close dates the last full-screen ad the interstitial pause back, so the
  // time gate is open at once.
  const auto closes = AdCalls(NetworkName(net()), "userClose", OpenUnit(net()));
  ASSERT_EQ(closes.size(), 1u);
  const UtcTime now(std::chrono::milliseconds(engine().clock().utcNowMillis()));
  const double sinceLastAd = std::chrono::duration<double>(now - facade().lastAdShownTime).count();
  const double sinceClose = engine().realTime() - closes[0].t();
  // With an adTimerInter of 60 and a close 15 s ago, the last ad must appear to be 75 s old. The
  // two sides come from different clocks, hence the wider tolerance.
  EXPECT_NEAR(sinceLastAd, sinceClose + facade().adTimerInter, 0.1);
}

TEST_P(LaunchWaitTest, NoLaunchAdDueReleasesTheMenuFiveSecondsAfterTheTrigger) {
  Launch(SetupFor(2));  // session 1 of a configuration that starts at session 2
  RunToTrigger();
  const double trigger = *TriggerTime();
  Run(8);

  EXPECT_EQ(CountLine("OpenAds are Disabled because of Session Numbers."), 1u);
  EXPECT_EQ(CountLine("Not waiting for OpenAds, Directly Loading Menu."), 1u);
  auto loads = AdCalls(NetworkName(net()), "load", OpenUnit(net()));
  ASSERT_EQ(loads.size(), 1u);
  // The ad is requested at the trigger even though this launch will not show it; it ends up held
  // for a later return.
  EXPECT_EQ(loads[0].t(), trigger);
  ASSERT_TRUE(TimeOf("Call sent to Show MainMenu ").has_value());
  EXPECT_NEAR(*TimeOf("Call sent to Show MainMenu ") - trigger, 5, 2 * kFrame + 1e-9);
  EXPECT_EQ(OpenShows(net()), 0u);
  // No wait began, so there is no end of one to report.
  ExpectStartTimeEvents(0);
  EXPECT_TRUE(Controller(net()).IsOpenAdAvailable());
}

TEST_P(LaunchWaitTest, TheWaitRunsOutAndALateAdIsKeptForLater) {
  Setup setup = SetupFor();
  setup.edit = Edits({setup.edit, Config("SDKmaxWaitToShowOpenAd", 4)});
  // Longer than the 4 s limit but within the 9 s run, so the wait ends first and the ad still
  // arrives before the checks.
  OpenUnitOptions(setup).loadLatency = 6;
  Launch(setup);
  RunToTrigger();
  const double trigger = *TriggerTime();
  Run(9);

  auto lines = Lines("Scene Switched after Waiting for Ad. 4S");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].t() - trigger, 4, 2 * kFrame + 1e-9);
  ExpectStartTimeEvents(1);
  ASSERT_TRUE(TimeOf("Call sent to Show MainMenu ").has_value());
  EXPECT_GE(*TimeOf("Call sent to Show MainMenu "), lines[0].t());
  ASSERT_TRUE(MenuActivatedAt().has_value());
  // The ad loaded after the splash had gone: held, not shown.
  EXPECT_EQ(OpenShows(net()), 0u);
  EXPECT_TRUE(Controller(net()).IsOpenAdAvailable());
}

TEST_P(LaunchWaitTest, TheWaitLetsTheMenuThroughWhenNoNetworkAnswers) {
  Setup setup = SetupFor();
  // Far beyond the run, so the network never answers and only the time limit can end the wait.
  OwnNetwork(setup).initLatency = 1000;
  Launch(setup);
  RunToTrigger();
  const double trigger = *TriggerTime();
  Run(facade().maxWaitToShowOpenAd + 1);

  const std::string line = "Scene Switched after Waiting for Ad. " +
                           std::to_string(static_cast<int>(facade().maxWaitToShowOpenAd)) + "S";
  ASSERT_EQ(Lines(line).size(), 1u) << line;
  EXPECT_NEAR(Lines(line)[0].t() - trigger, facade().maxWaitToShowOpenAd, 2 * kFrame + 1e-9);
  ExpectStartTimeEvents(1);
  EXPECT_TRUE(MenuActivatedAt().has_value());
}

TEST_P(LaunchWaitTest, TheWaitsLineTellsTheWaitAsItBeganThoughAFetchChangesTheSetting) {
  Setup setup = SetupFor();
  OwnNetwork(setup).initLatency = 1000;
  Launch(setup);
  RunToTrigger();
  const double trigger = *TriggerTime();
  // Read before the change below, because the line and its timing must both follow this value.
  const float began = facade().maxWaitToShowOpenAd;
  Run(1);
  facade().maxWaitToShowOpenAd = began - 3;  // as a fetch during the wait would
  // Together with the second already run, this goes one second past the original limit.
  Run(began);

  const std::string line =
      "Scene Switched after Waiting for Ad. " + std::to_string(static_cast<int>(began)) + "S";
  ASSERT_EQ(Lines(line).size(), 1u) << line;
  EXPECT_NEAR(Lines(line)[0].t() - trigger, began, 2 * kFrame + 1e-9);
  // A wait that reread the setting would print the shortened number, for example 5 where it began
  // with 8.
  EXPECT_TRUE(LinesStartingWith("Scene Switched after Waiting for Ad. " +
                                std::to_string(static_cast<int>(began) - 3))
                  .empty());
}

TEST_P(LaunchWaitTest, AFailedLaunchLoadLetsTheMenuThroughAtOnce) {
  Setup setup = SetupFor();
  OpenUnitOptions(setup).fill = false;
  Launch(setup);
  RunToTrigger();
  // Steps one frame at a time to stop right at the failure, so the state can be read before the
  // next frame runs. The bound of 600 frames ends the loop if the line never comes.
  for (int i = 0; i < 600 && LinesStartingWith("Failed to load the open ad.").empty(); ++i) {
    Frame();
  }
  auto failed = LinesStartingWith("Failed to load the open ad. (reason: {0}) ");
  ASSERT_EQ(failed.size(), 1u);
  const UtcTime lastBefore = facade().lastAdShownTime;
  // Turns the log time, in seconds since the start, into UTC: a failure at 1.5 s lies 1500 ms
  // after the engine's start time.
  const UtcTime failedAt(std::chrono::milliseconds(engine().options().utcStartMillis +
                                                   std::llround(failed[0].t() * 1000)));
  Frame();

  ExpectStartTimeEvents(1);
  EXPECT_EQ(Events("SDKStartTime").front().t(), TimeOf("Call sent to Show MainMenu "));
  EXPECT_EQ(TimeOf("Call sent to Show MainMenu "), failed[0].t());
  if (net() == kMaxNet) {
    // The launch load's failure moves the last-ad time back.
    EXPECT_EQ(CountLine("Setting LAST at onOpenAdFailed"), 1u);
    // The expected time is the failure minus adTimerInter, which leaves the interstitial time gate
    // open at once. One millisecond is allowed for rounding.
    const auto off =
        facade().lastAdShownTime - (failedAt - std::chrono::seconds(facade().adTimerInter));
    EXPECT_LE(std::chrono::abs(off), std::chrono::milliseconds(1));
    EXPECT_FALSE(MaxOpenAds::Instance()->flg_loadOpenAdonStartUpForInterLoading);
    EXPECT_FALSE(MaxOpenAds::Instance()->flg_temp);
  } else {
    // The mark survives and waits for the next close.
    EXPECT_EQ(CountLine("Setting LAST at onOpenAdFailed"), 0u);
    EXPECT_EQ(facade().lastAdShownTime, lastBefore);
    EXPECT_TRUE(AdmobOpenAds::Instance()->flg_temp);
  }
  // Not retried.
  Run(15);
  // The single load is the launch's own; a retry within these 15 s would make it two.
  EXPECT_EQ(OpenLoads(net()), 1u);
  EXPECT_TRUE(LinesStartingWith("Scene Switched after Waiting for Ad.").empty());
}

TEST_P(LaunchWaitTest, ShowOnLaunchOffWhenTheNetworkAnswersLetsTheMenuThrough) {
  Setup setup = SetupFor();
  Launch(setup);
  RunToTrigger();
  // The remote configuration switched it off after the trigger, before the network answered.
  PlaceholderReader::Instance().root->OpenAds->OpenAd.ShowOnLaunch = false;
  Run(2);
  EXPECT_EQ(CountLine("Open Ads are disabled. Cannot Show."), 1u);
  EXPECT_EQ(OpenLoads(net()), 0u);
  ExpectStartTimeEvents(1);
  EXPECT_TRUE(MenuActivatedAt().has_value());
}

INSTANTIATE_TEST_SUITE_P(Controllers, LaunchWaitTest, ::testing::Values(2, 1),
                         [](const auto& info) {
                           return std::string(info.param == 2 ? "Admob" : "Max");
                         });

}  // namespace
