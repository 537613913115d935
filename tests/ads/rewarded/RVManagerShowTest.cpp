#include <limits>
#include <stdexcept>
#include <string>

#include "RewardedAdsFixture.h"

namespace {

struct NetworkCase {
  const char* name;
  Placeholders placeholder;
  const char* network;  // as traced
  const char* unit;
  const char* platform;  // "AdPlatform" of the reports
  // MAX runs the callback inside its close event, before the event lifts the pause; AdMob
  // leaves it to the per-frame step, after the whole close event.
  std::size_t pauseLiftsBeforeCallback;
};

const NetworkCase kNetworks[] = {
    {"Max", Placeholders::Reward, "max", RewardedAdsFixture::kMaxRvUnit, "Max", 0},
    {"Admob", Placeholders::Revive, "admob", RewardedAdsFixture::kAdmobRvUnit, "Admob", 1},
};

class RVManagerNetworkTest : public RewardedAdsFixture,
                             public ::testing::WithParamInterface<NetworkCase> {
 protected:
  // Loads on both networks and shows for the case's placeholder.
  bool LoadAndShow() {
    facade().Placeholder_RV = GetParam().placeholder;
    rv().loadRewardedVideoAds();
    Run(1);
    engine().trace().clear();
    return rv().showRewardedVideoAds([this] { liftsAtCallback_.push_back(PauseLifts()); },
                                     [this] { ++failed_; });
  }
  std::size_t PauseLifts() {
    return engine().trace().count("log", [](const sim::TraceRecord& r) {
      return r["text"] == "Quillora: Call sent to Enable Temporary OpenAds Paused";
    });
  }
  std::vector<std::size_t> liftsAtCallback_;
  int failed_ = 0;
};

TEST_P(RVManagerNetworkTest, TheRewardReachesTheGameOnceAfterTheClose) {
  Launch();
  ASSERT_TRUE(LoadAndShow());
  EXPECT_EQ(AdCalls(GetParam().network, "show", GetParam().unit).size(), 1u);
  Run(5);  // the user watches, earns the reward and closes after 3 s
  ASSERT_EQ(liftsAtCallback_.size(), 1u);
  EXPECT_EQ(liftsAtCallback_[0], GetParam().pauseLiftsBeforeCallback);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(Reports("AdPaid", "RewardedVideo"), std::vector<std::string>{GetParam().platform});
  // MAX's payment also sends "ad_impression".
  EXPECT_EQ(Events("ad_impression").size(), std::string(GetParam().network) == "max" ? 1u : 0u);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
}

// An AdMob reward is used up by its hand-off: a later ad closed before its reward grants none.
TEST_F(RewardedAdsFixture, AnAdmobRewardIsNotCarriedOverToTheNextAd) {
  Setup setup;
  setup.user.closeAfter = std::numeric_limits<double>::infinity();
  setup.user.earnReward = false;
  Launch(setup);
  facade().Placeholder_RV = Placeholders::Revive;  // on AdMob
  int completed = 0;
  for (const bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded);
    rv().loadRewardedVideoAds();
    Run(1);
    ASSERT_TRUE(rv().showRewardedVideoAds([&completed] { ++completed; }, nullptr));
    Run(1);
    if (rewarded) {
      ASSERT_TRUE(user().userReward());
    }
    ASSERT_TRUE(user().userClose());
    Run(0.5);
  }
  EXPECT_EQ(completed, 1);
}

// The time between full-screen ads counts from the close, whether the ad paid or not.
TEST_P(RVManagerNetworkTest, TheCloseOfAnAdThatPaidNothingStartsTheTimeBetweenAds) {
  Setup setup;
  setup.user.paid = false;
  Launch(setup);
  ASSERT_TRUE(LoadAndShow());
  for (int i = 0; i < 600 && CountLine("HandleRewardedVideoAdClosed event received") == 0; ++i) {
    engine().runFrame();
  }
  ASSERT_EQ(CountLine("HandleRewardedVideoAdClosed event received"), 1u);
  EXPECT_TRUE(Reports("AdPaid", "RewardedVideo").empty());
  const UtcTime now(std::chrono::milliseconds(engine().clock().utcNowMillis()));
  EXPECT_LE(facade().lastAdShownTime, now);
  EXPECT_LE(now - facade().lastAdShownTime, std::chrono::milliseconds(40));
}

// The game's reward code fails: the failure is logged, and the close still ends as it must.
TEST_P(RVManagerNetworkTest, AFailingRewardCallbackIsCaughtAndLogged) {
  Launch();
  facade().Placeholder_RV = GetParam().placeholder;
  rv().loadRewardedVideoAds();
  Run(1);
  ASSERT_TRUE(rv().showRewardedVideoAds([] { throw std::runtime_error("reward failed"); },
                                        [this] { ++failed_; }));
  Run(5);
  EXPECT_TRUE(Logged("Exception Helper Message: Rewarded video completed callback failed."));
  EXPECT_TRUE(Logged("Exception: std::runtime_error: reward failed"));
  EXPECT_EQ(failed_, 0);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
  Run(16);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

// A double tap: the second request finds no ad ready and asks for the next one, and the ad the
// user is watching still pays, rewards and closes.
TEST_P(RVManagerNetworkTest, ASecondRequestDuringTheShowLeavesTheShownAdWhole) {
  Launch();
  ASSERT_TRUE(LoadAndShow());
  EXPECT_FALSE(rv().showRewardedVideoAds([this] { liftsAtCallback_.push_back(PauseLifts()); },
                                         [this] { ++failed_; }));
  EXPECT_EQ(failed_, 1);
  EXPECT_TRUE(AdCalls(GetParam().network, "destroy", GetParam().unit).empty());
  Run(5);
  EXPECT_EQ(liftsAtCallback_.size(), 1u);
  EXPECT_TRUE(Logged("Quillora: HandleRewardedVideoAdClosed event received"));
  EXPECT_EQ(Reports("AdPaid", "RewardedVideo"), std::vector<std::string>{GetParam().platform});
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
  Run(16);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

TEST_P(RVManagerNetworkTest, AnAdClosedWithoutItsRewardRunsNoCallback) {
  Setup setup;
  setup.user.earnReward = false;
  Launch(setup);
  ASSERT_TRUE(LoadAndShow());
  Run(5);
  EXPECT_TRUE(liftsAtCallback_.empty());
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(Logged("Rewarded Video Ad is not completed or callback is Null."),
            std::string(GetParam().network) == "admob");
}

TEST_P(RVManagerNetworkTest, TheShowPausesAppOpenAdsAndTheCloseLiftsThePause) {
  Launch();
  ASSERT_TRUE(LoadAndShow());
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(5);
  EXPECT_TRUE(facade().isOpenAdsPaused());  // the lift counts 15 s of game time
  Run(16);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

TEST_P(RVManagerNetworkTest, TheCloseSetsTheLastAdTimeAndLoadsAgain) {
  Launch();
  const UtcTime before = facade().lastAdShownTime;
  ASSERT_TRUE(LoadAndShow());
  const std::size_t loadsBefore = AdCalls(GetParam().network, "load", GetParam().unit).size();
  Run(5);
  EXPECT_GT(facade().lastAdShownTime, before);
  EXPECT_EQ(AdCalls(GetParam().network, "load", GetParam().unit).size(), loadsBefore + 1);
}

TEST_P(RVManagerNetworkTest, AClickIsReportedOnThePlaceholdersNetwork) {
  Setup setup;
  setup.user.closeAfter = std::numeric_limits<double>::infinity();
  Launch(setup);
  ASSERT_TRUE(LoadAndShow());
  Run(0.5);
  ASSERT_TRUE(user().userClick());
  ASSERT_TRUE(user().userClose());
  Run(0.5);
  EXPECT_EQ(Reports("AdClick", "RewardedVideo"), std::vector<std::string>{GetParam().platform});
}

INSTANTIATE_TEST_SUITE_P(Networks, RVManagerNetworkTest, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
