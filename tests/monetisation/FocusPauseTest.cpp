/*
 * Checks how the temporary pause of open ads begins, counts down and ends, and what gets logged
 * when the app loses and regains focus. The tests launch a simulated engine with an edited
 * configuration, call the facade or flip the focus, advance time with Run, then read the facade's
 * flags and count its log lines. The two parameterised suites at the end check how the
 * ShowOnResume setting decides what a return does and what getShowMultipleOpenAds answers. Log
 * counts add up over a launch, so a later expectation includes lines from earlier steps of the
 * same test.
 */
#include <string>

#include "GateFixture.h"

namespace {

using nlohmann::json;

constexpr const char* kPausedLine = "Cannot Show Open Ads because they are Temporarily Disabled.";

class FocusPauseTest : public GateFixture {
 protected:
  // One frame is run after focus comes back, so the caller checks the log once the engine has had
  // a frame with focus.
  void LeaveAndReturn(double awaySeconds = 1) {
    engine().setFocus(false);
    Run(awaySeconds);
    engine().setFocus(true);
    engine().runFrame();
  }
  // Gives the exact number of facade lines rather than their mere presence, so a test can show
  // that a line was not repeated.
  std::size_t Count(const std::string& text) { return CountLine("Quillora: " + text); }
};

TEST_F(FocusPauseTest, TheCountdownEndsFifteenGameSecondsAfterTheRelease) {
  LaunchWith({});
  facade().pauseOpenAdsTemporarily();
  EXPECT_TRUE(facade().isOpenAdsPaused());
  EXPECT_TRUE(Logged("Temporary OpenAds Paused Enabled"));
  Run(30);
  EXPECT_TRUE(facade().isOpenAdsPaused()) << "the pause has no limit of its own";

  facade().enableOpenAdsWhichWereTemporarilyPaused();
  EXPECT_TRUE(Logged("Call sent to Enable Temporary OpenAds Paused"));
  // 14.9 s and then 15.1 s after the release: the two checks bracket the end of the count at 15 s.
  // The 30 s before the release do not count.
  Run(14.9);
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(0.2);
  EXPECT_FALSE(facade().isOpenAdsPaused());
  // The stored handle goes back to 0 once the countdown has finished.
  EXPECT_EQ(facade().OpenAdWaitCoroutineTemp, 0u);
  EXPECT_EQ(Count("Temporary OpenAds Paused Disabled"), 1u);
}

TEST_F(FocusPauseTest, ANewReleaseRestartsTheCount) {
  LaunchWith({});
  facade().pauseOpenAdsTemporarily();
  facade().enableOpenAdsWhichWereTemporarilyPaused();
  Run(10);
  // The second release comes 10 s into the first count and moves the end from 15 s to 25 s: still
  // paused at 20 s, over at 25.2 s.
  facade().enableOpenAdsWhichWereTemporarilyPaused();
  Run(10);
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(5.2);
  EXPECT_FALSE(facade().isOpenAdsPaused());
  EXPECT_EQ(Count("Temporary OpenAds Paused Disabled"), 1u) << "the first count was stopped";
}

TEST_F(FocusPauseTest, APauseDuringACountdownEndsWithThatCountdown) {
  LaunchWith({});
  // The release starts a count even with no pause in force. The pause set 5 s later does not
  // restart it: 5 + 9.8 = 14.8 s is still paused, 15.2 s is not.
  facade().enableOpenAdsWhichWereTemporarilyPaused();
  Run(5);
  facade().pauseOpenAdsTemporarily();
  Run(9.8);
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(0.4);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

TEST_F(FocusPauseTest, ReturnsWhilePausedTryNoOpenAdUntilTheCountEnds) {
  LaunchWith({});
  Init();
  facade().pauseOpenAdsTemporarily();                  // an interstitial on screen
  facade().enableOpenAdsWhichWereTemporarilyPaused();  // ... closed
  Run(10);
  LeaveAndReturn();
  EXPECT_EQ(Count(kPausedLine), 1u);
  EXPECT_EQ(Count("Show OpenAds on State Changed."), 0u);
  // The first return met the pause with about 10 of the 15 s gone. Six more bring the count past
  // its end, so the second return goes on to the open ad and the paused line stays at one.
  Run(6);
  LeaveAndReturn();
  EXPECT_EQ(Count(kPausedLine), 1u);
  EXPECT_EQ(Count("Show OpenAds on State Changed."), 1u);
  // Both trips are logged, so the background lines do not depend on the pause.
  EXPECT_EQ(Count("The App is in Bckground"), 2u);
  EXPECT_EQ(Count("The App is No Longer in Bckground"), 2u);
}

TEST_F(FocusPauseTest, BeforeInitialisationOnlyThePauseLineIsLogged) {
  LaunchWith({});
  LeaveAndReturn();
  EXPECT_EQ(Count(kPausedLine), 0u);
  EXPECT_EQ(Count("Show OpenAds on State Changed."), 0u);
  // The pause is tested ahead of initialisation: without Init a return logs neither open-ad line
  // until the pause is set, and then the paused line appears.
  facade().pauseOpenAdsTemporarily();
  LeaveAndReturn();
  EXPECT_EQ(Count(kPausedLine), 1u);
  EXPECT_EQ(Count("Show OpenAds on State Changed."), 0u);
}

TEST_F(FocusPauseTest, ABannerClickRestartsTheCountWhenFocusIsLostAndWaitsInTheBackground) {
  LaunchWith({});
  Init();
  facade().pauseOpenAdsTemporarily();
  // No release is called in this test. Losing focus uses up this flag and starts the count, so the
  // 3 s before it do not matter: paused 14.8 s after the return, over at 15.2 s.
  facade().isBannerClicked = true;
  Run(3);
  engine().setFocus(false);
  EXPECT_FALSE(facade().isBannerClicked);
  Run(60);  // the game clock stands still out here
  engine().setFocus(true);
  engine().runFrame();
  EXPECT_EQ(Count(kPausedLine), 1u);
  Run(14.8);
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(0.4);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

// A non-empty raw replaces the edited configuration, and expected is the line at which the return
// must end.
struct ResumeCase {
  std::string name;
  GateFixture::Edit edit;
  std::string raw;
  std::string expected;
};

class FocusResumeTest : public FocusPauseTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(FocusResumeTest, AReturnStopsAtTheConfiguration) {
  const auto& c = GetParam();
  // The 1 and true repeat LaunchWith's defaults, given just to reach its fourth parameter.
  LaunchWith(c.edit, 1, true, c.raw);
  Init();
  LeaveAndReturn();
  // This line is logged in all the cases, even with ShowOnResume off, so it does not show that an
  // ad was tried.
  EXPECT_EQ(Count("Show OpenAds on State Changed."), 1u);
  EXPECT_EQ(Count(c.expected), 1u) << c.expected;
}

// With ShowOnResume on, the return gets as far as the absent controller. That line is what tells
// on from off, since no ad can be shown here.
INSTANTIATE_TEST_SUITE_P(
    Configuration, FocusResumeTest,
    ::testing::Values(ResumeCase{"NoConfiguration",
                                 {},
                                 "not a configuration",
                                 "OpenAds OnResume Json Object is Null. Check JSON"},
                      ResumeCase{"ResumeOff",
                                 [](json& c) { c["OpenAds"]["OpenAd"]["ShowOnResume"] = false; },
                                 {},
                                 "OpenAds OnResume are Disabled from Json"},
                      ResumeCase{"ResumeOnReachesTheController",
                                 [](json& c) { c["OpenAds"]["OpenAd"]["ShowOnResume"] = true; },
                                 {},
                                 "OpenAd controller is missing. No OpenAd on resume."}),
    [](const auto& info) { return info.param.name; });

struct MultipleCase {
  std::string name;
  GateFixture::Edit edit;
  std::string raw;
  bool expected;
  std::string line;  // empty: nothing logged
};

class FocusShowMultipleTest : public FocusPauseTest,
                              public ::testing::WithParamInterface<MultipleCase> {};

TEST_P(FocusShowMultipleTest, FollowsShowOnResume) {
  const auto& c = GetParam();
  LaunchWith(c.edit, 1, true, c.raw);
  EXPECT_EQ(facade().getShowMultipleOpenAds(), c.expected);
  // Both refusal lines are checked in each case, so a refusal for the wrong reason fails too. An
  // empty c.line matches neither, and then both must count 0.
  for (const char* line :
       {"OpenAd Json Object is Null. Check JSON", "OpenAds are Disabled on Resume from Json"}) {
    EXPECT_EQ(Count(line), line == c.line ? 1u : 0u) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Configuration, FocusShowMultipleTest,
    ::testing::Values(MultipleCase{"NoConfiguration",
                                   {},
                                   "not a configuration",
                                   false,
                                   "OpenAd Json Object is Null. Check JSON"},
                      MultipleCase{"ResumeOff",
                                   [](json& c) { c["OpenAds"]["OpenAd"]["ShowOnResume"] = false; },
                                   {},
                                   false,
                                   "OpenAds are Disabled on Resume from Json"},
                      MultipleCase{"ResumeOn",
                                   [](json& c) { c["OpenAds"]["OpenAd"]["ShowOnResume"] = true; },
                                   {},
                                   true,
                                   ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
