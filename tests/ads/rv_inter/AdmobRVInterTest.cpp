#include <string>
#include <vector>

#include "../rewarded/RewardedAdsFixture.h"

namespace {

class AdmobRVInterTest : public RewardedAdsFixture {
 protected:
  bool Show() {
    return rvInter().showAdmobRVInter(
        Placeholders::Default, [this] { ++completed_; }, [this] { ++failed_; });
  }
  std::size_t Loads() { return AdCalls("admob", "load", kRvInterUnit).size(); }
  // Real times of the rewarded-interstitial loads.
  std::vector<double> LoadTimes() {
    std::vector<double> times;
    for (const auto& r : engine().trace().ofType("ad")) {
      if (r["network"] == "admob" && r["call"] == "load" && r["unit"] == kRvInterUnit) {
        times.push_back(r.t());
      }
    }
    return times;
  }
  int completed_ = 0;
  int failed_ = 0;
};

TEST_F(AdmobRVInterTest, AShowWithoutAnAdFailsOnTheNextFrameThenReloadsAfter2Seconds) {
  Launch();
  facade().Placeholder_RVInter = Placeholders::Revive;
  EXPECT_FALSE(Show());
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(Reports("AdFailedToShow", "RewardedInterestitial"), std::vector<std::string>{"Admob"});
  Frame();
  EXPECT_EQ(failed_, 1);
  EXPECT_EQ(Loads(), 0u);
  Run(2 - 2.0 / 60);
  EXPECT_EQ(Loads(), 0u);
  Run(3.0 / 60);
  EXPECT_EQ(Loads(), 1u);
  EXPECT_EQ(completed_, 0);
}

// A reload falling due while the ad is up (here asked for directly) must not destroy the ad
// the user is watching: its close still hands the reward over and asks for the next ad.
TEST_F(AdmobRVInterTest, ARequestWhileTheAdIsUpLeavesItWhole) {
  Launch();
  rvInter().loadAdmobRVInter();
  Run(1);
  ASSERT_TRUE(Show());
  Run(1);
  const std::size_t loads = Loads();
  rvInter().loadAdmobRVInter();
  EXPECT_EQ(Loads(), loads);
  EXPECT_TRUE(AdCalls("admob", "destroy", kRvInterUnit).empty());
  Run(3);
  EXPECT_TRUE(Logged("Quillora: Rewarded interstitial ad full screen content closed."));
  EXPECT_EQ(completed_, 1);
  Run(3);  // the close's reload, 2 s later
  EXPECT_EQ(Loads(), loads + 1);
}

struct OutcomeCase {
  const char* name;
  bool earnReward;
  int completed;
  int failed;
};

const OutcomeCase kOutcomes[] = {{"Rewarded", true, 1, 0}, {"NotRewarded", false, 0, 1}};

class AdmobRVInterOutcomeTest : public AdmobRVInterTest,
                                public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdmobRVInterOutcomeTest, TheCloseHandsOneOutcomeToTheNextFrame) {
  Setup setup;
  setup.user.earnReward = GetParam().earnReward;
  Launch(setup);
  rvInter().loadAdmobRVInter();
  Run(1);
  ASSERT_TRUE(rvInter().isRewardedIntertitialAvailable());
  ASSERT_TRUE(Show());
  Run(1);
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(3);
  EXPECT_EQ(completed_, GetParam().completed);
  EXPECT_EQ(failed_, GetParam().failed);
  EXPECT_FALSE(rvInter().adRewarded);
  EXPECT_EQ(Reports("AdPaid", "RewardedInterestitial"), std::vector<std::string>{"Admob"});
  EXPECT_TRUE(Logged("Rewarded interstitial ad paid 10000 USD."));
  // The payment goes to attribution (not started here, so it says so) before the report.
  const long attribution = IndexOf([](const sim::TraceRecord& r) {
    return IsLine(r,
                  "Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed "
                  "in Scene");
  });
  const long report = IndexOf([](const sim::TraceRecord& r) {
    return r.type == "analytics" && r["name"] == "AdPaid" &&
           Param(r, "AdFormat") == "RewardedInterestitial";
  });
  ASSERT_GE(attribution, 0);
  EXPECT_LT(attribution, report);
  Run(16);
  EXPECT_FALSE(facade().isOpenAdsPaused());
  EXPECT_EQ(Loads(), 2u);  // the reload after the close
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdmobRVInterOutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdmobRVInterTest, OnlyTheLatestShowRequestsCallbacksRun) {
  Launch();
  int first = 0;
  rvInter().showAdmobRVInter(
      Placeholders::Default, [&] { ++first; }, [&] { ++first; });
  Show();
  Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(failed_, 1);
}

TEST_F(AdmobRVInterTest, RequestsWaitWhileOneIsUnderWayAndGoOnAfterAFailedLoad) {
  Setup setup;
  setup.admob.fill = false;
  Launch(setup);
  rvInter().loadAdmobRVInter();
  rvInter().loadAdmobRVInter();
  EXPECT_EQ(Loads(), 1u);
  Run(1);
  EXPECT_TRUE(Logged("rewarded interstitial ad failed to load an ad with error : No fill."));
  EXPECT_EQ(Loads(), 1u);  // no retry of its own
  rvInter().loadAdmobRVInter();
  EXPECT_EQ(Loads(), 2u);
}

TEST_F(AdmobRVInterTest, AHeldAdThatCanNoLongerBeShownIsReplaced) {
  Launch();
  rvInter().loadAdmobRVInter();
  Run(1);
  ASSERT_TRUE(rvInter().isRewardedIntertitialAvailable());
  rvInter()._rewardedInterstitialAd->destroy();  // held, but no longer showable
  EXPECT_FALSE(Show());
  Run(3);  // the failure, then the reload 2 s later, and its answer
  EXPECT_EQ(Loads(), 2u);
  EXPECT_TRUE(Show());
}

TEST_F(AdmobRVInterTest, ReloadsAfterEachShowBackOff2To64Seconds) {
  Launch();
  rvInter().loadAdmobRVInter();
  Run(1);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (double delay : expected) {
    ASSERT_TRUE(Show());
    Run(3.5);  // on screen for 3 s, then closed
    const std::size_t loadsAtClose = LoadTimes().size();
    double closedAt = -1;
    for (const auto& r : engine().trace().ofType("log")) {
      if (r["text"] == "Quillora: Rewarded interstitial ad full screen content closed.") {
        closedAt = r.t();
      }
    }
    Run(delay + 1);
    const auto loads = LoadTimes();
    ASSERT_EQ(loads.size(), loadsAtClose + 1) << "after the " << delay << " s wait";
    EXPECT_NEAR(loads.back() - closedAt, delay, 2.0 / 60);
  }
  EXPECT_EQ(completed_, 7);
}

TEST_F(AdmobRVInterTest, AClickIsLoggedAndReportedWithThePlaceholder) {
  Launch();
  rvInter().loadAdmobRVInter();
  Run(1);
  ASSERT_TRUE(Show());
  facade().Placeholder_RVInter = Placeholders::Revive;
  Run(1);
  ASSERT_TRUE(user().userClick());
  Run(0.5);
  ASSERT_TRUE(user().userClose());
  Run(0.5);  // the ad's events reach the app once it has the screen back
  EXPECT_TRUE(Logged("Quillora: Rewarded interstitial ad was clicked."));
  EXPECT_EQ(Reports("AdClick", "RewardedInterestitial"), std::vector<std::string>{"Admob"});
  const auto clicks = Events("AdClick");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Param(clicks[0], "Placeholder"), "Revive");
}

// Through the facade's gate, online, with no ad to show: the toast asks the player to check
// the connection, in capitals, and the failure callback runs.
TEST_F(AdmobRVInterTest, TheGateWithNoAdShowsTheCapitalisedToast) {
  Launch();
  facade().SDKInitCallSent = true;
  facade().showRVInter(
      Placeholders::Revive, [this] { ++completed_; }, [this] { ++failed_; });
  EXPECT_EQ(engine().android().toasts(),
            std::vector<std::string>{
                "Rewarded Videos are Not Available. Check your Internet Connection."});
  Frame();
  EXPECT_EQ(failed_, 1);
  EXPECT_EQ(completed_, 0);
}

}  // namespace
