/*
 * Checks when returning to the app may show the held app-open ad. The first suite sets the
 * controller's inputs directly and calls its state check once, comparing the decision and the
 * refusal line. The second goes through the facade after a closed interstitial and follows one
 * timeline from paused, to too recent, to shown. Both start open ads at session 2, so the launch
 * itself shows none and the ad stays held.
 */
#include <chrono>
#include <limits>
#include <string>

#include "tests/ads/open_ads/OpenAdsFixture.h"

namespace {

// The controller's own return check, after a launch that holds an ad and 35 s of quiet.
struct ReturnCase {
  const char* name;
  // Losing focus refuses the ad but has no flag of its own: FocusLost expects three times "True".
  bool focus;
  bool onResume;
  int resumeSession;
  bool paused;
  bool adOnScreen;
  // The limit is strict: 35 passes, while 20 and exactly 30 are refused.
  int secondsSinceLastAd;
  bool shows;
  // The middle flag covers several reasons: a recent ad, a pause and a resume session not yet
  // reached all turn it "False".
  const char* flags;  // of the refusal line: multiple : allowed : no full-screen ad
};

// The second tuple element is the network, so the eight rows run on both controllers, giving
// sixteen tests.
class ReturnCheckTest : public OpenAdsFixture,
                        public ::testing::WithParamInterface<std::tuple<ReturnCase, int>> {};

TEST_P(ReturnCheckTest, AppliesItsTestsInOrder) {
  const auto& [c, net] = GetParam();
  Setup setup;
  setup.edit =
      Edits({OpenAd(net, 2, true, c.onResume, c.resumeSession), Formats(net, net, net, net)});
  Launch(setup);
  RunToTrigger();
  Run(2);
  // Set after the launch has settled, so that nothing in the launch can overwrite the inputs of
  // the check.
  facade().pauseOpenAds = c.paused;
  facade().AdShowingAtTheMoment = c.adOnScreen;
  const UtcTime now(std::chrono::milliseconds(engine().clock().utcNowMillis()));
  facade().lastAdShownTime = now - std::chrono::seconds(c.secondsSinceLastAd);
  // Drops the launch's lines, so the counts below belong to this one check.
  engine().trace().clear();

  Controller(net).checkForOpenAdsOnStateChanged(c.focus);
  // No frame runs after the call, so the flag is read as the check left it, before the show step
  // can act on it.
  EXPECT_EQ(Controller(net).flg_showOpenAd, c.shows);
  EXPECT_EQ(CountLine("Showing OpenAd on State Changed."), c.shows ? 1u : 0u);
  EXPECT_EQ(CountLine(std::string("Cannot Show Open Ads on State Changed.") + c.flags),
            c.shows ? 0u : 1u);
  if (c.shows) {
    EXPECT_EQ(facade().Placeholder_OpenAd, Placeholders::Revive);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnCheckTest,
    ::testing::Combine(
        ::testing::Values(
            ReturnCase{"AllPass", true, true, 1, false, false, 35, true, ""},
            ReturnCase{"FocusLost", false, true, 1, false, false, 35, false, "True : True : True"},
            ReturnCase{"ResumeOff", true, false, 1, false, false, 35, false, "False : True : True"},
            ReturnCase{"TwentySecondsAfterAnAd", true, true, 1, false, false, 20, false,
                       "True : False : True"},
            ReturnCase{"ThirtySecondsIsNotMore", true, true, 1, false, false, 30, false,
                       "True : False : True"},
            ReturnCase{"Paused", true, true, 1, true, false, 35, false, "True : False : True"},
            ReturnCase{"ResumeSessionNotReached", true, true, 2, false, false, 35, false,
                       "True : False : True"},
            ReturnCase{"FullScreenAdOnScreen", true, true, 1, false, true, 35, false,
                       "True : True : False"}),
        ::testing::Values(2, 1)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == 2 ? "Admob" : "Max");
    });

// A return through the facade after an interstitial: paused, then held back by the 30 s rule,
// then shown.
class ReturnAfterInterstitialTest : public OpenAdsFixture,
                                    public ::testing::WithParamInterface<int> {};

TEST_P(ReturnAfterInterstitialTest, IsPausedThenAllowedLater) {
  const int net = GetParam();
  Setup setup;
  setup.edit = Edits({OpenAd(net, 2), Formats(net, net, net, net)});
  // The simulated user never closes an ad unprompted, so the test decides the moment from which
  // the pause and the 30 s are counted.
  setup.user.closeAfter = std::numeric_limits<double>::infinity();
  Launch(setup);
  RunToTrigger();
  Run(5);
  facade().lastAdShownTime -= std::chrono::hours(1);  // the interstitial time gate open
  ASSERT_TRUE(facade().ShowInterestitial(Placeholders::Default, [] {}));
  Run(1);
  ASSERT_TRUE(user().fullScreenAdOnScreen());
  user().userClose();
  // Two frames let the close be delivered and handled before the baseline count is taken.
  Frame();
  Frame();
  const std::string paused = "Cannot Show Open Ads because they are Temporarily Disabled.";
  // Counted as a difference, since the same line may already have been logged by now.
  const auto pausedBefore = CountLine(paused);

  Run(9);
  LeaveAndReturn();  // about 10 s after the close
  EXPECT_EQ(CountLine(paused), pausedBefore + 1);
  EXPECT_EQ(OpenShows(net), 0u);

  Run(9);
  LeaveAndReturn();  // about 20 s: the pause is over, the last ad too recent
  // The exact flags matter: the middle one alone is "False", so the refusal comes from the last
  // ad's age and not from an ad still on screen.
  EXPECT_EQ(CountLine("Cannot Show Open Ads on State Changed.True : False : True"), 1u);
  EXPECT_EQ(OpenShows(net), 0u);

  Run(15);
  LeaveAndReturn();  // about 36 s
  // Leaves room for the short delay between accepting the show and making the call.
  Run(0.5);
  EXPECT_EQ(CountLine("Showing OpenAd on State Changed."), 1u);
  EXPECT_EQ(OpenShows(net), 1u);
}

INSTANTIATE_TEST_SUITE_P(Controllers, ReturnAfterInterstitialTest, ::testing::Values(2, 1),
                         [](const auto& info) {
                           return std::string(info.param == 2 ? "Admob" : "Max");
                         });

}  // namespace
