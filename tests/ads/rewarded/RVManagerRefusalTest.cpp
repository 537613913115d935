/*
 * Checks how rewarded video requests fail: refused before a network is asked, asked with no ad
 * ready, a load that fails, and a show that fails after it was accepted. The fixture's Launch
 * clears the trace, so the counts cover only what happens after it. showRewardedVideoAds on the
 * controller takes just the two callbacks, so tests set facade().Placeholder_RV first to choose
 * the network. They then step simulated time with Run and read log lines, reports and ad calls
 * back from the trace.
 */
#include <stdexcept>
#include <string>

#include "RewardedAdsFixture.h"

namespace {

// Requests that end before any network is asked: one line, false, no callback.
struct RefusalCase {
  // Also the suffix of the generated test name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  Placeholders placeholder;
  bool initialised;
  bool configuration;  // an ads configuration has been read
  const char* line;
};

// Each row breaks a single condition and keeps the others good, so the expected line can come only
// from that condition's check. "Reward" is enabled in the fixture's configuration and "Shop" is
// switched off.
const RefusalCase kRefusals[] = {
    {"NotInitialised", Placeholders::Reward, false, true,
     "SDK is not Initialized. Make sure you have called init function."},
    {"NoConfiguration", Placeholders::Reward, true, false, "RV Json Object is Null. Check JSON"},
    {"Disabled", Placeholders::Shop, true, true, "RV are Disabled from Json for Placeholder: Shop"},
};

class RVManagerRefusalTest : public RewardedAdsFixture,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RVManagerRefusalTest, LogsOnceAndRunsNoCallback) {
  Launch();
  // Must follow Launch, which sets this flag to true itself.
  facade().AdsSDKInitialized = GetParam().initialised;
  facade().Placeholder_RV = GetParam().placeholder;
  if (!GetParam().configuration) PlaceholderReader::Instance().root.reset();
  // Both callbacks raise the same counter, so zero at the end proves that neither ran.
  int calls = 0;
  EXPECT_FALSE(rv().showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; }));
  // A callback put off to a later frame would show up within this second.
  Run(1);
  EXPECT_TRUE(Logged(GetParam().line));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine().trace().count("ad"), 0u);
  EXPECT_TRUE(Reports("AdFailedToShow", "RewardedVideo").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RVManagerRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// "RV" given as null in a present section is missing: the show gate's guard reports it and
// the player gets no "check your connection" toast; the query, which has no guard, answers false.
TEST_F(RewardedAdsFixture, ANullRecordEndsTheShowInTheGatesGuardAndTheQueryAnswersFalse) {
  Setup setup;
  setup.edit = [](nlohmann::json& c) { c["Reward"]["RV"] = nullptr; };
  Launch(setup);
  facade().SDKInitCallSent = true;
  int calls = 0;
  facade().showRewardedVideoAds(
      Placeholders::Reward, [&] { ++calls; }, [&] { ++calls; });
  EXPECT_TRUE(Logged(R"(Exception While Showing RVs the record "RV" of section "Reward" is null)"));
  EXPECT_FALSE(Logged("RV are Disabled from Json for Placeholder: Reward"));
  // makeText is Android's call for creating a toast, so a count of zero means none was made.
  EXPECT_EQ(engine().trace().count(
                "android", [](const sim::TraceRecord& r) { return r["method"] == "makeText"; }),
            0u);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(rv().isRewardedVideoAdAvailable(Placeholders::Reward));
}

// A placeholder whose network has no ad yet.
struct NotReadyCase {
  const char* name;
  Placeholders placeholder;
};

// One placeholder per network: the fixture's configuration gives "Reward" Network 1 and "Revive"
// Network 2.
const NotReadyCase kNotReady[] = {{"Max", Placeholders::Reward}, {"Admob", Placeholders::Revive}};

class RVManagerNotReadyTest : public RewardedAdsFixture,
                              public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(RVManagerNotReadyTest, RunsTheFailureCallbackReportsAsMaxAndLoadsBothNetworks) {
  Launch();
  facade().Placeholder_RV = GetParam().placeholder;
  int completed = 0;
  int failed = 0;
  EXPECT_FALSE(rv().showRewardedVideoAds([&] { ++completed; }, [&] { ++failed; }));
  // No frame has run since the request, so the failure callback must run inside the call.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  // The expected value is fixed, not taken from the case: the "Revive" request, which is on AdMob,
  // is reported as Max too.
  EXPECT_EQ(Reports("AdFailedToShow", "RewardedVideo"), std::vector<std::string>{"Max"});
  EXPECT_EQ(AdCalls("admob", "load", kAdmobRvUnit).size(), 1u);
  EXPECT_EQ(AdCalls("max", "load", kMaxRvUnit).size(), 1u);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

// The game's failure code throws: logged, and the report and the next request still follow.
TEST_P(RVManagerNotReadyTest, AFailingFailureCallbackIsCaughtAndTheRequestStillFollows) {
  Launch();
  facade().Placeholder_RV = GetParam().placeholder;
  EXPECT_FALSE(rv().showRewardedVideoAds(nullptr, [] { throw std::runtime_error("no ad"); }));
  EXPECT_TRUE(Logged("Exception Helper Message: Rewarded video failed callback failed."));
  EXPECT_EQ(Reports("AdFailedToShow", "RewardedVideo"), std::vector<std::string>{"Max"});
  EXPECT_EQ(AdCalls("admob", "load", kAdmobRvUnit).size(), 1u);
  EXPECT_EQ(AdCalls("max", "load", kMaxRvUnit).size(), 1u);
}

// The query itself starts the loads; nothing else here asks for an ad.
TEST_P(RVManagerNotReadyTest, AvailabilityAnswersFalseThenTrueOnceLoaded) {
  Launch();
  EXPECT_FALSE(rv().isRewardedVideoAdAvailable(GetParam().placeholder));
  EXPECT_EQ(AdCalls("admob", "load", kAdmobRvUnit).size(), 1u);
  EXPECT_EQ(AdCalls("max", "load", kMaxRvUnit).size(), 1u);
  // Only the AdMob placeholder says its network had no ad.
  EXPECT_EQ(Logged("Admob RewardedAd is Null"), std::string(GetParam().name) == "Admob");
  Run(1);
  EXPECT_TRUE(rv().isRewardedVideoAdAvailable(GetParam().placeholder));
}

INSTANTIATE_TEST_SUITE_P(Networks, RVManagerNotReadyTest, ::testing::ValuesIn(kNotReady),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdsFixture, AvailabilityOfAnAbsentOrDisabledPlaceholderLoadsNothing) {
  Launch();
  EXPECT_FALSE(rv().isRewardedVideoAdAvailable(Placeholders::Menu));
  EXPECT_FALSE(rv().isRewardedVideoAdAvailable(Placeholders::Shop));
  EXPECT_TRUE(Logged("RV are Disabled from Json for Placeholder: Menu"));
  // Dropped only after the first two queries, which need the configuration to reach the disabled
  // answer.
  PlaceholderReader::Instance().root.reset();
  EXPECT_FALSE(rv().isRewardedVideoAdAvailable(Placeholders::Reward));
  EXPECT_TRUE(Logged("RV Json Object is Null. Check JSON"));
  EXPECT_EQ(engine().trace().count("ad"), 0u);
}

TEST_F(RewardedAdsFixture, AFailedAdmobLoadIsLoggedAndNotRetried) {
  Setup setup;
  setup.admob.fill = false;
  Launch(setup);
  rv().loadAdmobRewardedAds();
  // Long enough to expose a retry: a first reload after 2 s, as on MAX, would add a second load.
  Run(30);
  EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: No fill."));
  EXPECT_EQ(AdCalls("admob", "load", kAdmobRvUnit).size(), 1u);
}

// The only configured placeholder is on MAX, so the general load call leaves AdMob alone, as the
// last check confirms.
TEST_F(RewardedAdsFixture, AFailedMaxLoadReloadsAfter2To64Seconds) {
  Setup setup;
  setup.max.fill = false;
  setup.max.loadLatency = 0.25;
  setup.adsConfig =
      nlohmann::json{{"Reward", {{"Name", "Reward"}, {"RV", {{"Enabled", true}, {"Network", 1}}}}}};
  Launch(setup);
  rv().loadRewardedVideoAds();
  // The waits add up to 190 s. The eighth load starts at 190 + 7 * 0.25 = 191.75 s and fails at
  // 192 s; the run stops at 193 s, well before another 64 s wait could end.
  Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 0.25 + 1);
  std::vector<double> loads;
  for (const auto& r : engine().trace().ofType("ad")) {
    if (r["network"] == "max" && r["call"] == "load") loads.push_back(r.t());
  }
  // The wait doubles up to 64 s and then stays there, so the seventh is 64 and not 128.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  // Seven waits lie between eight loads. This has to be an ASSERT, because the loop reads loads[i
  // + 1].
  ASSERT_EQ(loads.size(), std::size(expected) + 1);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Between two loads: the failure's latency, then the backoff (a frame of rounding).
    EXPECT_NEAR(loads[i + 1] - loads[i] - 0.25, expected[i], 2.0 / 60) << "reload " << i + 1;
  }
  EXPECT_EQ(AdCalls("admob", "load", kAdmobRvUnit).size(), 0u);
}

TEST_F(RewardedAdsFixture, AFailedAdmobShowLiftsTheAppOpenPause) {
  Launch();
  facade().Placeholder_RV = Placeholders::Revive;
  rv().loadAdmobRewardedAds();
  Run(1);
  // Another full-screen ad holds the screen, so the AdMob show fails.
  sim::SimAdUser::Presentation other;
  other.network = "max";
  other.format = "INTER";
  other.unit = "other";
  ASSERT_TRUE(user().present(other));
  // True means only that the show was handed to the network; the failure arrives later as an
  // event.
  ASSERT_TRUE(rv().showRewardedVideoAds([] {}, [] {}));
  EXPECT_TRUE(facade().isOpenAdsPaused());
  Run(1);
  // The failure is looked for after this close, since an ad's events reach the app once it has the
  // screen back.
  ASSERT_TRUE(user().userClose());
  Run(1);
  ASSERT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: " +
                     std::string("Another full-screen ad is already showing.")));
  // The lift counts 15 s of game time, so 16 s leaves a margin.
  Run(16);
  EXPECT_FALSE(facade().isOpenAdsPaused());
}

TEST_F(RewardedAdsFixture, AMaxDisplayFailureLiftsThePauseAndTellsTheGameNothing) {
  Launch();
  facade().Placeholder_RV = Placeholders::Reward;
  rv().loadRewardedVideoAds();
  Run(1);
  sim::SimAdUser::Presentation other;
  other.network = "admob";
  other.format = "interstitial";
  other.unit = "other";
  ASSERT_TRUE(user().present(other));
  int calls = 0;
  ASSERT_TRUE(rv().showRewardedVideoAds([&] { ++calls; }, [&] { ++calls; }));
  Run(1);
  ASSERT_TRUE(user().userClose());
  // Covers both the failure event and the 15 s the pause takes to lift.
  Run(17);
  EXPECT_TRUE(Logged("OnRewardedAdFailedToDisplayEvent"));
  EXPECT_FALSE(facade().isOpenAdsPaused());
  // The request was accepted, so the failure callback for a missing ad did not run, and the later
  // display failure runs neither callback.
  EXPECT_EQ(calls, 0);
}

}  // namespace
