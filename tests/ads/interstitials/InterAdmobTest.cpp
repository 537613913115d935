/*
 * Follows AdMob interstitials from load to show, click, close or failure. A test sets up a
 * placeholder's configuration, loads an ad, opens the time gate and calls Ask, then lets the
 * simulated user act. Events arrive only as the engine runs, so frames or seconds are run between
 * an action and its checks. Results are read from the trace, the controller's fields and the
 * facade's flags.
 */
#include "InterFixture.h"

namespace {

class InterAdmobTest : public InterFixture {
 protected:
  // Launches with GamePlay configured and leaves one AdMob ad loaded and held, which already
  // accounts for one "load" record. With paid false the ad brings in no payment.
  void LaunchAdmob(bool paid = true) {
    Setup setup;
    setup.edit = InterOn("GamePlay", 2, true);
    setup.maxInters = false;
    setup.user.paid = paid;
    Launch(setup);
    inters().loadAdmobInterAd();
    Run(1);
    ASSERT_NE(inters().AdmobInterestitialAd, nullptr);
  }
};

TEST_F(InterAdmobTest, ShowsTheLoadedAdAndRunsTheCallbackOnTheFrameAfterTheClose) {
  LaunchAdmob();
  OpenTimeGate();
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
  EXPECT_TRUE(facade().isOpenAdsPaused());
  EXPECT_EQ(AdCalls("admob", "show", kAdmobUnit).size(), 1u);
  Run(2);
  // Losing focus is how the test sees that the ad covers the app; the close below gives it back.
  EXPECT_FALSE(engine().hasFocus()) << "the ad is on screen";
  EXPECT_TRUE(user().userClose());
  engine().runFrame();  // focus back; the close event arrives
  // The close event came with the previous frame; the callback needs this one.
  engine().runFrame();
  EXPECT_EQ(CountLine("AdmobInterHandleAdClosed event received"), 1u);
  EXPECT_EQ(closedCallbacks_, 1);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
  // One load from LaunchAdmob and one from the close.
  EXPECT_EQ(AdCalls("admob", "load", kAdmobUnit).size(), 2u) << "the close loads the next ad";
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 0u) << "no double ad after an AdMob close";
}

// The availability queries load an ad when none is ready; consent that refused ads leaves the
// networks unasked.
TEST_F(InterAdmobTest, AvailabilityQueriesWithoutConsentAnswerFalseAndLoadNothing) {
  Setup setup;
  setup.controllers = kAllControllers;
  Launch(setup);
  facade().adsAllowedByConsent = false;
  EXPECT_FALSE(facade().isInterestitialAvailable(Placeholders::GamePlay));
  EXPECT_FALSE(facade().isRewardedVideoAvailable(Placeholders::Reward));
  EXPECT_FALSE(facade().isRewardedInterestitialAvailble());
  // Gives a load that was only scheduled time to reach the trace before the checks that there is
  // none.
  Run(1);
  EXPECT_TRUE(AdCalls("admob", "load").empty());
  EXPECT_TRUE(AdCalls("max", "load").empty());
  // With consent the same queries ask for ads.
  facade().adsAllowedByConsent = true;
  facade().isInterestitialAvailable(Placeholders::GamePlay);
  facade().isRewardedVideoAvailable(Placeholders::Reward);
  Run(1);
  // Fails only when neither network was asked; a load on either one is enough.
  EXPECT_FALSE(AdCalls("admob", "load").empty() && AdCalls("max", "load").empty());
}

TEST_F(InterAdmobTest, TheTimeGateStopsASecondAdRightAfterTheFirst) {
  LaunchAdmob();
  facade().adTimerInter = 30;
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(1);
  user().userClose();
  Run(2);
  EXPECT_FALSE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(CountLine("Cannot Show Ads because of time."), 1u);
  // The refused request came 2 s after the close, well within the 30 s timer; another 30 s makes
  // 32 s, and the gate is open again.
  Run(30);
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
}

TEST_F(InterAdmobTest, TheCloseOfAnAdThatPaidNothingStartsTheTimeGate) {
  // Without a payment, only the close is left to start the gate.
  LaunchAdmob(/*paid=*/false);
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(3);
  ASSERT_TRUE(user().userClose());
  engine().runFrame();
  engine().runFrame();
  ASSERT_EQ(CountLine("AdmobInterHandleAdClosed event received"), 1u);
  EXPECT_TRUE(Events("AdPaid").empty());
  ExpectTimeGateStartedAtTheClose();
}

TEST_F(InterAdmobTest, NoAdReadyIsReportedAndLoadsAgain) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 2);
  setup.maxInters = false;
  Launch(setup);
  OpenTimeGate();
  EXPECT_FALSE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(CountLine("Admob Inter Ad Failed to Show."), 1u);
  // The launch itself loads nothing, so this one load was sent by the failed request.
  EXPECT_EQ(AdCalls("admob", "load", kAdmobUnit).size(), 1u);
  EXPECT_EQ(AdCalls("max", "load", kMax1).size(), 0u) << "no fallback to the other network";
}

TEST_F(InterAdmobTest, AFailedShowLetsTheNextLoadRequestAnotherAd) {
  LaunchAdmob();
  OpenTimeGate();
  // Another full-screen ad is already on screen, so the AdMob show fails.
  sim::SimAdUser::Presentation other;
  other.network = "max";
  other.format = "interstitial";
  other.unit = "other";
  ASSERT_TRUE(user().present(other));
  engine().runFrame();
  // True although the show fails: the failure is reported afterwards, through an event.
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
  user().userClose();
  Run(1);
  EXPECT_EQ(
      LinesStartingWith("AdmobInterHandleAdFailedToShowAd event received with error: ").size(), 1u);
  EXPECT_FALSE(inters().AdmobAdAvailable);
  EXPECT_NE(facade().OpenAdWaitCoroutineTemp, 0u) << "the failure releases the pause";
  // Counted just before the call, so the extra load can come only from loadInterestitials.
  const auto loadsBefore = AdCalls("admob", "load", kAdmobUnit).size();
  inters().loadInterestitials();
  EXPECT_EQ(AdCalls("admob", "load", kAdmobUnit).size(), loadsBefore + 1);
}

TEST_F(InterAdmobTest, ALoadFailureClearsTheFlagWithoutARetry) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 2);
  setup.maxInters = false;
  setup.admob.fill = false;
  Launch(setup);
  inters().loadAdmobInterAd();
  // Goes up with the request, before any answer, so it does not by itself mean that an ad is ready
  // to show.
  EXPECT_TRUE(inters().AdmobAdAvailable);
  // Long enough for a delayed retry to show up as a second load.
  Run(200);
  EXPECT_FALSE(inters().AdmobAdAvailable);
  EXPECT_EQ(AdCalls("admob", "load", kAdmobUnit).size(), 1u);
}

// A click while the ad is up is logged and reported once, on AdMob, with the placeholder that
// asked.
TEST_F(InterAdmobTest, AClickIsLoggedAndReportedWithTheRequestingPlaceholder) {
  Setup setup;
  setup.edit = InterOn("Revive", 2);
  setup.maxInters = false;
  setup.consentLatency = 0.2;  // Firebase starts and becomes ready
  Launch(setup);
  // Firebase has to be ready before the click, or the AdClick report checked below could not be
  // expected.
  Run(3);
  inters().loadAdmobInterAd();
  Run(1);
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::Revive));
  Run(1);
  ASSERT_TRUE(user().userClick());
  Run(0.5);
  ASSERT_TRUE(user().userClose());
  Run(0.5);
  EXPECT_EQ(CountLine("AdmobInterHandleAdClicked event received"), 1u);
  EXPECT_EQ(Reports("AdClick", "Interestitial"), std::vector<std::string>{"Admob"});
  const auto clicks = Events("AdClick");
  // Stops the test before clicks[0] is read from an empty list.
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Param(clicks[0], "Placeholder"), "Revive");
}

// A request while an AdMob ad is held (here a readiness query for another placeholder) asks
// AdMob for nothing more: the held ad stays.
TEST_F(InterAdmobTest, ALoadRequestWhileAnAdIsHeldAsksAdmobForNoOther) {
  LaunchAdmob();
  // Loads and reports so far are the baseline; the request below must add to neither, nor destroy
  // the held ad to replace it.
  const std::size_t loads = AdCalls("admob", "load", kAdmobUnit).size();
  const std::size_t requests = Events("AdRequest").size();
  inters().loadInterestitials();
  EXPECT_EQ(AdCalls("admob", "load", kAdmobUnit).size(), loads);
  EXPECT_TRUE(AdCalls("admob", "destroy", kAdmobUnit).empty());
  EXPECT_EQ(Events("AdRequest").size(), requests);
  EXPECT_NE(inters().AdmobInterestitialAd, nullptr);
}

}  // namespace
