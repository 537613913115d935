/*
 * Checks the order of the tests in an interstitial request: connection, recording of the
 * placeholder, initialisation, controller. No request here finds a controller, so each returns
 * false, and the log, the recorded placeholder and the quit request tell where it stopped.
 */
#include <string>

#include "GateFixture.h"

namespace {

class GateInterstitialTest : public GateFixture {
 protected:
  bool Request(Placeholders placeholder = Placeholders::GamePlay) {
    return facade().ShowInterestitial(placeholder, [this] { ++callbacks_; });
  }
  int callbacks_ = 0;
};

TEST_F(GateInterstitialTest, OfflineStopsFirstEvenBeforeInitialisation) {
  LaunchWith({}, 1, false);
  facade().EnableNoInternetCheck = true;
  EXPECT_FALSE(Request());
  EXPECT_TRUE(Logged("No Internet to Show Inter Ads"));
  EXPECT_FALSE(Logged(kSdkLine));
  EXPECT_FALSE(Quit());
  EXPECT_EQ(facade().Placeholder_Inter, Placeholders::Default);
}

TEST_F(GateInterstitialTest, OfflineWithTheCheckOffGoesOn) {
  LaunchWith({}, 1, false);
  Init();
  // EnableNoInternetCheck is left as the launch set it, so being offline does not stop this
  // request. It still returns false, further on.
  EXPECT_FALSE(Request());
  EXPECT_FALSE(Logged("No Internet to Show Inter Ads"));
  EXPECT_TRUE(Logged("Trying to show ad for GamePlay"));
}

TEST_F(GateInterstitialTest, BeforeInitialisationRecordsThenLogsTheSdkLineAndQuits) {
  LaunchWith({});
  EXPECT_FALSE(Request(Placeholders::LevelComplete));
  // Recording comes before the initialisation test, so the placeholder stays set although the
  // request is refused.
  EXPECT_EQ(facade().Placeholder_Inter, Placeholders::LevelComplete);
  EXPECT_TRUE(Logged("Trying to show ad for LevelComplete"));
  EXPECT_TRUE(Logged(kSdkLine));
  EXPECT_TRUE(Quit());
  // One trace record: a refused request asks for the quit once.
  EXPECT_EQ(engine().trace().count("quit"), 1u);
}

TEST_F(GateInterstitialTest, AMissingControllerEndsInTheGuardWithFalse) {
  LaunchWith({});
  Init();
  EXPECT_FALSE(Request(Placeholders::Default));
  EXPECT_TRUE(Logged("Exception While Showing Inter InterestitialsManager is Null."));
  EXPECT_FALSE(Quit());
  // The caller's callback does not run when the request ends in the guard; the false result is the
  // caller's signal.
  EXPECT_EQ(callbacks_, 0);
}

TEST_F(GateInterstitialTest, AvailabilityWithoutAControllerIsFalse) {
  LaunchWith({});
  Init();
  EXPECT_FALSE(facade().isInterestitialAvailable(Placeholders::GamePlay));
  EXPECT_FALSE(facade().isRewardedVideoAvailable(Placeholders::Reward));
  EXPECT_FALSE(facade().isRewardedInterestitialAvailble());
}

}  // namespace
