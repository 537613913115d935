/*
 * Checks how the AppsFlyer link behaves in a simulated app: when it starts, what it sends and what
 * it logs. A test prepares a Setup where the defaults do not do, launches the app through the
 * fixture, runs frames until a given stage, then calls the manager or the Quillora_AppsFlyer
 * singleton. Results are read back from the engine's trace, the simulated attribution service and
 * the logged lines. Switches on the facade are set after Launch, and payments count as revenue
 * only once attribution has started, so the order of launch, run and call matters.
 */
#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyticsLinkFixture.h"
#include "monetisation/AppSettings.h"

namespace {

using FM = FirebaseManager;

// The same payment in the two types that MaxPaid hands out, one for the attribution call and one
// for the manager. Keep their shared values equal, or the two reports would describe different
// ads.
const platform::MaxAdInfo kNetworkMaxInfo{"AppLovin", "max-unit-3", "INTER", 0.0125, "GamePlay"};
const MaxAdInfo kMaxReport{"AppLovin", "max-unit-3", "INTER", 0.0125};

constexpr const char* kNotStarted =
    "Quillora: Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in Scene";
constexpr const char* kTracked =
    "Quillora: MMP Request Data Log Successful for Max Impression Data";

// Adds the two-way payment report and a reader for the order of attribution calls to the shared
// launch fixture.
class QuilloraAppsFlyerTest : public AnalyticsLinkFixture {
 protected:
  // A MAX payment as the format controllers' revenue handlers report it.
  void MaxPaid(FM::AdFormats format = FM::AdFormats::Interestitial) {
    // The two calls are independent: the manager's feeds the analytics services, the singleton's
    // feeds attribution revenue. One can therefore succeed while the other is turned away.
    manager().logMaxAdData(FM::AdStatus::AdPaid, format, Placeholders::GamePlay, kMaxReport);
    Quillora_AppsFlyer::Instance().trackMaxRevenue(kNetworkMaxInfo, format);
  }
  // Keeps the trace's order, which is what the start sequence test compares.
  std::vector<std::string> CallNames() {
    std::vector<std::string> out;
    for (const auto& r : engine().trace().ofType("appsflyer")) {
      out.push_back(r["call"].get<std::string>());
    }
    return out;
  }
};

TEST_F(QuilloraAppsFlyerTest, MaxPaymentBeforeTheFirstFetchMissesOnlyAttribution) {
  Setup setup;
  // The slow fetch opens a gap in which the app is ready but attribution has not started; the
  // assertion after RunUntilReady proves the gap is there.
  setup.firebase.fetchLatency = 3;
  Launch(setup);
  RunUntilReady();
  ASSERT_FALSE(StartedAttribution());

  MaxPaid();
  EXPECT_EQ(Analytics("firebase", "AdPaid").size(), 1u);
  EXPECT_EQ(Analytics("bytebrew", "AdPaid").size(), 1u);
  EXPECT_TRUE(attribution().revenues().empty());
  EXPECT_EQ(CountLine(kNotStarted), 1u);

  RunUntilStarted();
  MaxPaid();
  // One, not two: the payment refused earlier is dropped, not queued and sent after the start.
  EXPECT_EQ(attribution().revenues().size(), 1u);
  EXPECT_EQ(CountLine(kTracked), 1u);
}

TEST_F(QuilloraAppsFlyerTest, StartSequenceFollowsTheChildDirectedSetting) {
  struct Case {
    bool isChildDirected;
    std::vector<std::string> calls;
  };
  // The child-directed case adds two calls, and both must come before initSDK, so that the consent
  // choice is in place when the SDK starts.
  const Case cases[] = {
      {false,
       {"subscribeRequestResponse", "setIsDebug", "initSDK", "startSDK", "startAdRevenue",
        "setAdRevenueDebug"}},
      {true,
       {"subscribeRequestResponse", "setIsDebug", "enableTCFDataCollection", "setConsentData",
        "initSDK", "startSDK", "startAdRevenue", "setAdRevenueDebug"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isChildDirected ? "child-directed" : "general audience");
    Setup setup;
    setup.isChildDirected = c.isChildDirected;
    // Launches afresh for each case. The counts of exactly one below rely on the trace not
    // carrying over records from the previous case.
    Launch(setup);
    RunUntilStarted();
    auto calls = CallNames();
    // Compares only the opening calls: a trace of nine calls is cut to the six expected, while one
    // of four stays at four and fails the comparison instead of being padded with empty names.
    calls.resize(std::min(calls.size(), c.calls.size()));
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(Quillora_AppsFlyer::Instance().AppsFlyerInit_Sent);
    if (c.isChildDirected) {
      const auto consent = Calls("appsflyer", "setConsentData");
      ASSERT_EQ(consent.size(), 1u);
      EXPECT_EQ(consent[0]["isUserSubjectToGDPR"], true);
      EXPECT_EQ(consent[0]["hasConsentForDataUsage"], false);
      EXPECT_EQ(consent[0]["hasConsentForAdsPersonalization"], false);
      EXPECT_EQ(Calls("appsflyer", "enableTCFDataCollection")[0]["value"], false);
    }
    const auto init = Calls("appsflyer", "initSDK");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0]["appId"], "com.gunsim.test");
  }
}

// Both debug switches follow the facade's test mode.
TEST_F(QuilloraAppsFlyerTest, TheDebugSwitchesFollowTestMode) {
  for (const bool testMode : {false, true}) {
    SCOPED_TRACE(testMode ? "test mode" : "live");
    Launch();
    RunUntilStarted();
    // The launch has already set both switches once, so the mode is changed and the initialisation
    // repeated by hand; back() then reads the records of this second pass.
    facade().isTestModeEnabled = testMode;
    Quillora_AppsFlyer::Instance().initAppsFlyer(false);
    EXPECT_EQ(Calls("appsflyer", "setIsDebug").back()["value"], testMode);
    EXPECT_EQ(Calls("appsflyer", "setAdRevenueDebug").back()["value"], testMode);
  }
}

TEST_F(QuilloraAppsFlyerTest, DeveloperKeyNeverAppearsInFullInTheTrace) {
  Launch();
  RunUntilStarted();
  // Gives later traffic time to reach the trace, so the search for the key covers more than the
  // start sequence.
  engine().runFor(2);
  MaxPaid();
  EXPECT_EQ(engine().trace().jsonLines().find(kTestDevKey), std::string::npos);
  EXPECT_EQ(Calls("appsflyer", "initSDK").at(0)["devKey"],
            sim::SimAttribution::masked(kTestDevKey));
}

TEST_F(QuilloraAppsFlyerTest, UninstallTokenOnlyWithFirebase) {
  struct Case {
    const char* dependencies;
    bool tokenSent;
  };
  const Case cases[] = {{"Available", true}, {"MissingDependencies", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dependencies);
    Setup setup;
    setup.firebase.dependencies = c.dependencies;
    // Both cases have a token to send, so an empty result in the second can only come from the
    // missing dependencies.
    setup.firebase.messagingToken = "push-token-1";
    Launch(setup);
    RunUntilStarted();
    engine().runFor(1);
    EXPECT_EQ(attribution().uninstallToken(), c.tokenSent ? "push-token-1" : "");
    // A token the service issues later replaces it, as long as the subscription stands.
    firebase().messaging().issueToken("push-token-2");
    engine().runFor(0.1);
    EXPECT_EQ(attribution().uninstallToken(), c.tokenSent ? "push-token-2" : "");
  }
}

// A device without a token yet tells attribution nothing until one is issued.
TEST_F(QuilloraAppsFlyerTest, NoUninstallTokenUntilTheDeviceHasOne) {
  Setup setup;
  setup.firebase.messagingToken = "";
  Launch(setup);
  RunUntilStarted();
  engine().runFor(1);
  // Looks for the call itself, because an empty token that had been sent would also leave
  // uninstallToken() empty.
  EXPECT_TRUE(Calls("appsflyer", "updateServerUninstallToken").empty());
  firebase().messaging().issueToken("late-token");
  engine().runFor(0.1);
  EXPECT_EQ(attribution().uninstallToken(), "late-token");
}

TEST_F(QuilloraAppsFlyerTest, RevenueOfEachNetworkAndTheOptionalAdView) {
  enum class Net { Max, Admob };
  struct Case {
    Net network;
    FM::AdFormats format;
    bool extraEvents;
    bool adView;
  };
  // The af_ad_view event needs the extra events switch and a format other than Banner or MedRect:
  // OpenAd with the switch on sends it, RewardedVideo with it off does not. The revenue itself is
  // sent in all six cases.
  const Case cases[] = {
      {Net::Max, FM::AdFormats::Banner, true, false},
      {Net::Admob, FM::AdFormats::MedRect, true, false},
      {Net::Admob, FM::AdFormats::OpenAd, true, true},
      {Net::Max, FM::AdFormats::Interestitial, true, true},
      {Net::Max, FM::AdFormats::RewardedVideo, false, false},
      {Net::Admob, FM::AdFormats::RewardedInterestitial, true, true},
  };
  for (const Case& c : cases) {
    const std::string format(FM::name(c.format));
    SCOPED_TRACE(format + (c.network == Net::Max ? " max" : " admob") +
                 (c.extraEvents ? " extra" : ""));
    Launch();
    RunUntilStarted();
    facade().LogAFExtraEvents = c.extraEvents;
    if (c.network == Net::Max) {
      Quillora_AppsFlyer::Instance().trackMaxRevenue(kNetworkMaxInfo, c.format);
    } else {
      Quillora_AppsFlyer::Instance().trackAdmobRevenue({2500000, "EUR"}, c.format);
    }
    ASSERT_EQ(attribution().revenues().size(), 1u);
    const auto& revenue = attribution().revenues()[0];
    EXPECT_EQ(Calls("appsflyer", "logAdRevenue").at(0)["mediationNetwork"],
              c.network == Net::Max ? "applovinmax" : "googleadmob");
    if (c.network == Net::Max) {
      EXPECT_EQ(revenue.monetizationNetwork, kNetworkMaxInfo.networkName);
      EXPECT_EQ(revenue.mediationNetwork, platform::AttributionMediationNetwork::ApplovinMax);
      EXPECT_EQ(revenue.currencyIso4217Code, "USD");
      EXPECT_EQ(revenue.eventRevenue, kNetworkMaxInfo.revenue);
      // For MAX the ad_type is the network's own format text, so it stays "INTER" even in the
      // Banner case.
      EXPECT_EQ(revenue.additionalParameters,
                (platform::AttributionParameters{{"ad_unit", kNetworkMaxInfo.adUnitId},
                                                 {"ad_type", kNetworkMaxInfo.format}}));
    } else {
      EXPECT_EQ(revenue.monetizationNetwork, "Admob");
      EXPECT_EQ(revenue.mediationNetwork, platform::AttributionMediationNetwork::GoogleAdMob);
      EXPECT_EQ(revenue.currencyIso4217Code, "EUR");
      // AdMob reports millionths of the currency unit: 2500000 / 1000000 = 2.5. The MAX amount
      // above passes through unscaled.
      EXPECT_EQ(revenue.eventRevenue, 2.5);
      EXPECT_EQ(revenue.additionalParameters,
                (platform::AttributionParameters{{"ad_type", format}}));
    }
    const auto views = Analytics("appsflyer", "af_ad_view");
    ASSERT_EQ(views.size(), c.adView ? 1u : 0u);
    if (c.adView) {
      // The view event uses the manager's format name for both networks, unlike the MAX revenue
      // record with its "INTER".
      EXPECT_EQ(views[0]["params"].dump(), sim::Json({{"ad_type", format}}).dump());
    }
    EXPECT_EQ(CountLine(kTracked), 1u);
  }
}

TEST_F(QuilloraAppsFlyerTest, LevelEventGoesStraightToAttributionUnderTheSwitch) {
  for (bool extraEvents : {true, false}) {
    SCOPED_TRACE(extraEvents);
    Launch();
    facade().LogAFExtraEvents = extraEvents;
    // No frame has been run yet, so this shows that level events, unlike revenue, do not wait for
    // attribution to start.
    ASSERT_FALSE(StartedAttribution());
    manager().logLevelProgression(FM::LevelStatus::LevelComplete, FM::LevelType::Boss, 7,
                                  FM::LevelFailReason::NotApplicable);
    const auto events = Analytics("appsflyer", "af_level_achieved");
    ASSERT_EQ(events.size(), extraEvents ? 1u : 0u);
    if (extraEvents) {
      // The level travels as the string "7", not as a number.
      EXPECT_EQ(events[0]["params"].dump(), sim::Json({{"af_level", "7"}}).dump());
    }
  }
}

TEST_F(QuilloraAppsFlyerTest, ServiceAnswersAreLogged) {
  struct Case {
    int status;
    std::string conversionError;
    const char* conversionMethod;
    std::string conversionText;
  };
  // An empty conversionError makes the service answer with conversion data; any other text arrives
  // as the failure message. The request status is reported separately from that outcome.
  const Case cases[] = {
      {200, "", "onConversionDataSuccess", R"({"af_status":"Organic"})"},
      {403, "timeout", "onConversionDataFail", "timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Setup setup;
    setup.attribution.requestStatusCode = c.status;
    setup.attribution.conversionError = c.conversionError;
    Launch(setup);
    RunUntilStarted();
    engine().runFor(1);
    const std::string code = std::to_string(c.status);
    EXPECT_EQ(CountLine("Quillora: AppsFlyerOnRequestResponse status code " + code), 1u);
    std::vector<std::string> logged;
    for (const auto& r : Calls("appsflyer", "log")) {
      logged.push_back(r["method"].get<std::string>() + "|" + r["text"].get<std::string>());
    }
    // The order counts too: the request's answer is logged before the conversion's. With status
    // 200 the first entry reads "AppsFlyerOnRequestResponse| status code 200", the space belonging
    // to the text part.
    EXPECT_EQ(logged,
              (std::vector<std::string>{"AppsFlyerOnRequestResponse| status code " + code,
                                        std::string(c.conversionMethod) + "|" + c.conversionText}));
  }
}

TEST_F(QuilloraAppsFlyerTest, WithoutTheSceneObjectNothingStartsOrIsSent) {
  Setup setup;
  setup.withAppsFlyerObject = false;
  Launch(setup);
  RunUntilFirebaseReady();
  // Attribution will not start here, so waiting for it is no use. The loop ends when the start-up
  // flag clears, or after 600 frames so that a stuck start cannot hang the test.
  for (int i = 0; i < 600 && manager().canCallStartUpScene; ++i) engine().runFrame();
  EXPECT_EQ(CountLine("Quillora: AppsFlyer Obj is Not Added to Scene."), 1u);
  Quillora_AppsFlyer::Instance().trackMaxRevenue(kNetworkMaxInfo, FM::AdFormats::Interestitial);
  Quillora_AppsFlyer::Instance().trackAdmobRevenue({1000, "USD"}, FM::AdFormats::Banner);
  // One line from each tracker: the MAX and the AdMob path both check for the missing object.
  EXPECT_EQ(CountLine(kNotStarted), 2u);
  EXPECT_TRUE(engine().trace().ofType("appsflyer").empty());
}

TEST_F(QuilloraAppsFlyerTest, AppSettingsCarryTheKeyAndAppIdAsStrings) {
  std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/app.json");
  std::stringstream text;
  text << in.rdbuf();
  AppSettings settings;
  // read returns an error when it fails, so no value means the shipped settings were accepted.
  ASSERT_FALSE(settings.read(text.str()).has_value());
  EXPECT_FALSE(settings.AppsFlyerDevKey.empty());
  EXPECT_FALSE(settings.ItunesID.empty());

  struct Case {
    sim::Json overrides;
    std::string error;
  };
  const Case cases[] = {
      {{{"AppsFlyerDevKey", "other-key"}}, ""},
      {{{"ItunesID", "id42"}}, ""},
      {{{"AppsFlyerDevKey", 5}}, "AppsFlyerDevKey: expected a string"},
      {{{"ItunesID", true}}, "ItunesID: expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides.dump());
    // Overrides go onto a copy, so one case's change cannot leak into the next.
    AppSettings copy = settings;
    const auto error = copy.applyOverrides(c.overrides);
    EXPECT_EQ(error ? error->message() : "", c.error);
    if (!error) {
      // value() falls back to the shipped setting when the key was not overridden: after
      // "other-key" replaces the developer key, ItunesID must still be the one read from app.json.
      EXPECT_EQ(copy.AppsFlyerDevKey,
                c.overrides.value("AppsFlyerDevKey", settings.AppsFlyerDevKey));
      EXPECT_EQ(copy.ItunesID, c.overrides.value("ItunesID", settings.ItunesID));
    }
  }
}

}  // namespace
