/*
 * Checks the gates for rewarded videos and rewarded interstitials, which share their
 * initialisation rule but differ in toasts, settings and controllers. Each request passes a
 * completion and a failure callback that just count, and the tests read the log, the toasts and
 * the recorded placeholders to see where it stopped. The second gate hands its request to the
 * first when its record is enabled for a network other than 2. No controllers exist here, so a
 * request that passes the tests ends in a guard line.
 */
#include <string>

#include "GateFixture.h"

namespace {

using nlohmann::json;

// The two toasts differ just in the capitals of "Internet Connection", and that tells the gates
// apart: the rewarded gate shows this one, the RVInter gate the other.
constexpr const char* kCapitals =
    "Rewarded Videos are Not Available. Check your Internet Connection.";
constexpr const char* kLower = "Rewarded Videos are Not Available. Check your internet connection.";

GateFixture::Edit rvInter(bool enabled, int network) {
  return [=](json& c) {
    c["RVInters"]["RVInter"]["Enabled"] = enabled;
    c["RVInters"]["RVInter"]["Network"] = network;
  };
}

class GateRewardedTest : public GateFixture {
 protected:
  void Rewarded(Placeholders p = Placeholders::Reward) {
    facade().showRewardedVideoAds(
        p, [this] { ++completed_; }, [this] { ++failed_; });
  }
  void RVInter(Placeholders p = Placeholders::Revive) {
    facade().showRVInter(
        p, [this] { ++completed_; }, [this] { ++failed_; });
  }
  int completed_ = 0;
  int failed_ = 0;
};

TEST_F(GateRewardedTest, BeforeInitialisationBothQuitAfterRecording) {
  LaunchWith({});
  Rewarded();
  EXPECT_EQ(facade().Placeholder_RV, Placeholders::Reward);
  EXPECT_TRUE(Logged("Trying to show ad for Reward"));
  EXPECT_TRUE(Logged(kSdkLine));
  EXPECT_TRUE(Quit());
}

TEST_F(GateRewardedTest, RVInterBeforeInitialisationQuits) {
  LaunchWith({});
  RVInter();
  EXPECT_EQ(facade().Placeholder_RVInter, Placeholders::Revive);
  EXPECT_TRUE(Logged(kSdkLine));
  EXPECT_TRUE(Quit());
}

TEST_F(GateRewardedTest, InitialisedButNotSentStopsQuietly) {
  LaunchWith({});
  // One flag alone is not enough. With SDKInitCallSent false both gates stop before their
  // controllers, but without the SDK line and without quitting.
  facade().AdsSDKInitialized = true;  // SDKInitCallSent still false
  Rewarded();
  RVInter();
  EXPECT_FALSE(Logged(kSdkLine));
  EXPECT_FALSE(Quit());
  EXPECT_FALSE(Logged("RV MANAGER IS NULL."));
}

TEST_F(GateRewardedTest, OfflineTheTwoGatesUseTheOppositeToasts) {
  // Network 2 keeps the second request in its own gate instead of passing it to the rewarded one.
  LaunchWith(rvInter(true, 2), 1, false);
  Init();
  facade().EnableNoInternetCheck = true;
  Rewarded();
  EXPECT_EQ(Toasts(kCapitals), 1u);
  EXPECT_EQ(Toasts(kLower), 0u);
  RVInter();
  EXPECT_EQ(Toasts(kLower), 1u);
  // Still one, from the first request: RVInter did not add the rewarded gate's toast.
  EXPECT_EQ(Toasts(kCapitals), 1u);
}

TEST_F(GateRewardedTest, AMissingRewardedControllerIsLoggedThenEndsInTheGuard) {
  LaunchWith({});
  Init();
  Rewarded();
  EXPECT_TRUE(Logged("RV MANAGER IS NULL."));
  // The missing controller does not stop the gate at the first line; it goes on and ends in the
  // guard as well.
  EXPECT_TRUE(Logged("Exception While Showing RVs RVManager is Null."));
  // Neither count can be negative, so a sum of 0 means that neither callback ran.
  EXPECT_EQ(completed_ + failed_, 0);
}

TEST_F(GateRewardedTest, RVInterDisabledStops) {
  LaunchWith(rvInter(false, 2));
  Init();
  RVInter();
  EXPECT_TRUE(Logged("Rewarded Inters are Nor Admob or They are Not Enabled."));
  // The record is tested before the attempt is announced, so a disabled one leaves no "Trying"
  // line.
  EXPECT_FALSE(Logged("Trying to show ad for Revive"));
}

// Only network 2 is AdMob's: any other, or none given, goes to the rewarded-video gate.
TEST_F(GateRewardedTest, RVInterOffAdmobRunsTheRewardedGateWithTheSamePlaceholder) {
  struct Case {
    const char* name;
    GateFixture::Edit edit;
  };
  const Case cases[] = {{"One", rvInter(true, 1)},
                        {"Zero", rvInter(true, 0)},
                        {"Three", rvInter(true, 3)},
                        {"NoneGiven", [](json& c) {
                           c["RVInters"]["RVInter"]["Enabled"] = true;
                           c["RVInters"]["RVInter"].erase("Network");
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchWith(c.edit);
    Init();
    RVInter(Placeholders::SkipLevel);
    // The RVInter gate records the placeholder under its own field first, then passes it on, so
    // both fields hold it.
    EXPECT_EQ(facade().Placeholder_RVInter, Placeholders::SkipLevel);
    EXPECT_EQ(facade().Placeholder_RV, Placeholders::SkipLevel);
    EXPECT_TRUE(Logged("Trying to show ad for SkipLevel"));
    EXPECT_TRUE(Logged("RV MANAGER IS NULL."));
    EXPECT_FALSE(Logged("Exception While Showing RV Inter AdmobRVInter is Null."));
  }
}

TEST_F(GateRewardedTest, RVInterOnAdmobGoesToItsController) {
  LaunchWith(rvInter(true, 2));
  Init();
  RVInter();
  EXPECT_TRUE(Logged("Exception While Showing RV Inter AdmobRVInter is Null."));
  EXPECT_FALSE(Logged("RV MANAGER IS NULL."));
}

TEST_F(GateRewardedTest, ANullRVInterRecordEndsInTheGuardNotAsSwitchedOff) {
  LaunchWith([](json& c) { c["RVInters"]["RVInter"] = nullptr; });
  Init();
  RVInter();
  EXPECT_TRUE(Logged(
      R"(Exception While Showing RV Inter the record "RVInter" of section "RVInters" is null)"));
  EXPECT_FALSE(Logged("Rewarded Inters are Nor Admob or They are Not Enabled."));
  // A null record gives the player no toast, and the caller neither callback.
  EXPECT_EQ(Toasts(kLower) + Toasts(kCapitals), 0u);
  EXPECT_EQ(completed_ + failed_, 0);
}

TEST_F(GateRewardedTest, RVInterWithoutAConfigurationEndsInTheGuard) {
  LaunchWith({}, 1, true, "not a configuration");
  Init();
  RVInter();
  EXPECT_TRUE(Logged("Exception While Showing RV Inter RVInters Json Object is Null."));
  EXPECT_FALSE(Quit());
}

}  // namespace
