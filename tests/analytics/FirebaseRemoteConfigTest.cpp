/*
 * Drives the Firebase start-up on a simulated device and checks what it leaves behind: settings on
 * the facade, stored prefs, log lines and the AppsFlyer start. A test fills a Setup, Launch builds
 * the device from it, InitializeFirebase begins the chain of dependency check, fetch, activation
 * and applying, and the engine's simulated time carries that chain to its end. Values a test
 * plants on the facade or the manager therefore go in after Launch and before InitializeFirebase.
 * The cache tests keep one data directory over several launches, so that what one launch stores is
 * what the next one reads.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <string>

#include "FirebaseFixture.h"
#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/Utf16Length.h"
#include "platform/sim/SimFirebaseCache.h"
#include "tests/platform/sim/TempDir.h"

namespace {

using platform::FirebaseFetchOutcome;
// The LL makes the whole product 64-bit; the result is 3,600,000.
constexpr std::int64_t kHourMs = 60LL * 60 * 1000;

// Adds nothing to the fixture; it only gives these tests a suite name apart from the cache tests.
class FirebaseStartTest : public FirebaseFixture {};

TEST_F(FirebaseStartTest, ReadyFetchedAndAppliedInOrder) {
  Setup setup;
  setup.firebase.remote = {{"Var1", "remote"}};
  LaunchAndStart(setup);
  EXPECT_TRUE(manager().isFirebaseOkToUse());
  EXPECT_EQ(manager().getValueString("Var1", "fallback"), "remote");
  // Configs of the local document, applied again at completion; the timer opens the gate.
  EXPECT_EQ(facade().adTimerInter, 10);
  // The default of -1 tells a pref that was never written from a stored 0.
  EXPECT_EQ(engine().prefs().getInt("EnableNoInternetCheck", -1), 1);
  // Each start adds one entry, so comparing the whole vector also proves that there was exactly
  // one.
  EXPECT_EQ(appsFlyerStarts_, std::vector<bool>{true});
  EXPECT_FALSE(manager().canCallStartUpScene);
  const auto lines = LogLines();
  // Gives the index of the first line equal to the text, or lines.size() when there is none.
  auto at = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  EXPECT_LT(at("Quillora: Firebase Default Set Values Funtion is Null, is this intentional?"),
            at("Quillora: Firebase is ready"));
  EXPECT_LT(at("Quillora: Firebase is ready"), at("Quillora: Setting LAST at Fetch Complete."));
  // The two comparisons above would also pass if the last line were missing, because a missing
  // line gets the highest index. This one shows that it was really written.
  EXPECT_LT(at("Quillora: Setting LAST at Fetch Complete."),
            static_cast<std::ptrdiff_t>(lines.size()));
}

// The expected text is one log line split over adjacent literals. Each piece but the last must end
// in a blank, or two fields would run together.
TEST_F(FirebaseStartTest, FetchComplementLineReportsTheAppliedSettings) {
  LaunchAndStart();
  EXPECT_EQ(CountLine("Quillora: FirebaseFetchData:Complete: EnableLogs:True TestMode:False "
                      "MoreBanner: True QC: False AdTimer: 10S enableFirebaseLogs:True "
                      "maxWaitToShowOpenAd:7 EnableReview:False UserReviewLevelNo:7 "
                      "ForceUpdate:True EnableNoInternetCheck:True logAdRequests:False "
                      "logBannerAdData:False EnableAdBreak:False AdBreakTimer:90 "
                      "ByPassDialog:True LogExEventstraAf:False"),
            1u);
}

// A remote document whose Configs record is null applies no settings: the line tells the
// review switch the local read gave the review manager, not a value this step never set.
TEST_F(FirebaseStartTest, CompletionLineTellsTheReviewManagersOwnSwitch) {
  Setup setup;
  setup.firebase.remote = {
      {"AdsConfig",
       R"({"OpenAds":{"OpenAd":{"Enabled":true,"Network":2}},"Configs":{"Config":null}})"}};
  Launch(setup);
  auto& review = engine().createObject("Review").addComponent<GooglePlayReviewManager>();
  // The null Config record cannot supply this value, so True in the completion line shows that the
  // component itself was asked.
  review.EnableInAppReview = true;
  manager().InitializeFirebase();
  // One more than the latency carries the run past the end of the fetch, where the completion line
  // is written.
  engine().runFor(setup.firebase.fetchLatency + 1);
  // Makes sure the run really took the path without settings; otherwise the check of the line
  // below would prove nothing about it.
  ASSERT_EQ(CountLine("Quillora: Configs section not found in the ads configuration, settings not "
                      "applied."),
            1u);
  const auto lines = LogLines();
  // Only the start of the line is matched, since rfind with position 0 can succeed nowhere else;
  // the values of the other fields do not matter here.
  const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("Quillora: FirebaseFetchData:Complete:", 0) == 0;
  });
  // An ASSERT, because the next check dereferences the iterator.
  ASSERT_NE(line, lines.end());
  // The blanks on both sides pin the whole field, name and value.
  EXPECT_NE(line->find(" EnableReview:True "), std::string::npos) << *line;
}

// Every Configs setting reaches its own target, each way.
TEST_F(FirebaseStartTest, ConfigsSettingsReachEachTarget) {
  Launch();
  auto& review = engine().createObject("Review").addComponent<GooglePlayReviewManager>();
  // Both passes use the same launch. A setting that could be switched on but not off again would
  // pass the first and fail the second.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    AdType c;
    c.SDKEnableLogs = on;
    c.SDKDoubleBannerAds = on;
    c.SDKEnableQualityControl = on;
    // The numeric settings differ from each other within a pass and from one pass to the next (41,
    // 9, 12, 75, then 17, 4, 2, 33). A number that lands in another's field, or is left over from
    // the first pass, therefore shows.
    c.SDK_adTimerInter = on ? 41 : 17;
    c.SDKEnableFirebaseLogs = on;
    c.SDKmaxWaitToShowOpenAd = on ? 9 : 4;
    c.UserReviewLevelNo = on ? 12 : 2;
    c.SDKTestMode = on;
    c.SDKEnableNoInternetCheck = on;
    c.SDKEnableInAppReview = on;
    c.LogAdRequests = on;
    c.LogBannerAdData = on;
    c.SDKEnableAdBreak = on;
    c.SDKAdBreakTimer = on ? 75 : 33;
    c.byPassCutomRateUsDialog = on;
    c.SDKEnableForceUpdate = on;
    c.LogAFExtraEvents = on;
    facade().applyConfigSettings(c);
    EXPECT_EQ(facade().EnableLogs, on);
    EXPECT_EQ(facade().DoubleBannerAds, on);
    EXPECT_EQ(facade().EnableQualityControl, on);
    EXPECT_EQ(facade().adTimerInter, on ? 41 : 17);
    EXPECT_EQ(facade().enableFirebaseLogs, on);
    EXPECT_FLOAT_EQ(facade().maxWaitToShowOpenAd, on ? 9 : 4);
    EXPECT_EQ(facade().UserReviewLevelNo, on ? 12 : 2);
    EXPECT_EQ(facade().isTestModeEnabled, on);
    EXPECT_EQ(facade().EnableNoInternetCheck, on);
    // This switch lands on the review component and the next two on the manager; the rest of the
    // settings are read back from the facade.
    EXPECT_EQ(review.EnableInAppReview, on);
    EXPECT_EQ(manager().logAdRequests, on);
    EXPECT_EQ(manager().logBannerAdData, on);
    EXPECT_EQ(facade().EnableAdBreak, on);
    EXPECT_EQ(facade().AdBreakTimer, on ? 75 : 33);
    EXPECT_EQ(facade().byPassCutomRateUsDialog, on);
    EXPECT_EQ(facade().EnableForceUpdate, on);
    EXPECT_EQ(facade().LogAFExtraEvents, on);
  }
}

// The manager's session count is the facade's: one more per call, and a stored count at the
// top of the range stays there instead of wrapping round.
TEST_F(FirebaseStartTest, SessionNumberCountsOnAndStopsAtTheTopOfTheRange) {
  struct Case {
    int stored;
    int expected;
  };
  constexpr int kTop = std::numeric_limits<int>::max();
  // The middle case reaches the top by counting, the last one starts there: adding one to it would
  // overflow a signed int, so the count has to stay as it is.
  for (const Case c : {Case{4, 5}, Case{kTop - 1, kTop}, Case{kTop, kTop}}) {
    SCOPED_TRACE(c.stored);
    // The last two cases expect the same log line. Counting it exactly once needs a launch, and
    // with it a log, for each case.
    Launch();
    // Written after the launch, so the call has to take the count from the store and not from a
    // value read earlier.
    engine().prefs().setInt("SDKsessionNumber", c.stored);
    manager().updateSessionNumber();
    EXPECT_EQ(facade().getSessionNumber(), c.expected);
    EXPECT_EQ(engine().prefs().getInt("SDKsessionNumber"), c.expected);
    EXPECT_EQ(CountLine("Quillora: User Session No is " + std::to_string(c.expected)), 1u);
  }
}

TEST_F(FirebaseStartTest, LaunchTestNeedsTheSessionAndShowOnLaunch) {
  struct Case {
    int session;
    int launchSession;
    bool showOnLaunch;
    bool show;
  };
  // The session must have reached the launch session and the flag must be on. 2 against 2 is the
  // boundary and passes, 3 is past it, 1 is too early, and 5 against 2 fails on the flag alone.
  for (const Case c : {Case{2, 2, true, true}, Case{3, 2, true, true}, Case{1, 2, true, false},
                       Case{5, 2, false, false}}) {
    SCOPED_TRACE(c.session);
    Setup setup;
    setup.localAdsConfig = R"({"OpenAds":{"OpenAd":{"Enabled":true,"Network":2,)"
                           R"("LaunchOpenAdSessionNumber":)" +
                           std::to_string(c.launchSession) + R"(,"ShowOnLaunch":)" +
                           (c.showOnLaunch ? "true" : "false") + "}}}";
    Launch(setup);
    // Replaces whatever count the launch arrived at, so the case alone decides the comparison.
    facade().SDKsessionNumber = c.session;
    EXPECT_EQ(manager().shouldShowOpenAdsOnStartUpBasedOnSessionNumber(), c.show);
    // Both messages are counted in each case, so a run that wrote the two of them, or neither,
    // fails.
    EXPECT_EQ(CountLine("Quillora: Session Check Matched for OpenAds. Should Show OpenAds."),
              c.show ? 1u : 0u);
    EXPECT_EQ(CountLine("Quillora: OpenAds are Disabled because of Session Numbers."),
              c.show ? 0u : 1u);
  }
}

TEST_F(FirebaseStartTest, LastAdTimeMovesBackByTheTimer) {
  Launch();
  const auto before = facade().lastAdShownTime;
  manager().InitializeFirebase();
  engine().runFor(2);
  // The 10 is the timer of the local document. The difference must be that one step exactly;
  // moving the time back twice during the start would give 20.
  EXPECT_EQ(before - facade().lastAdShownTime, std::chrono::seconds(10));
}

TEST_F(FirebaseStartTest, FailedOrCancelledFetchStillAppliesConfigsAndStoresTheCheck) {
  for (auto outcome : {FirebaseFetchOutcome::Failure, FirebaseFetchOutcome::Cancelled}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    Setup setup;
    setup.firebase.fetch = outcome;
    // The value stands ready on the server, so an empty answer below shows that the failed fetch
    // delivered nothing.
    setup.firebase.remote = {{"Var1", "never served"}};
    Launch(setup);
    int afterFetch = 0;
    // No hook for defaults, only the callback after the fetch, which is counted to show that it
    // runs once.
    manager().setFirebaseRemoteValuesGameLogicFN(nullptr, [&] { ++afterFetch; });
    // The timer and the switch are reset after Launch, so the 10 and the true expected below have
    // to come from the completion step and cannot be left over from earlier.
    facade().adTimerInter = 0;
    facade().EnableNoInternetCheck = false;
    manager().InitializeFirebase();
    engine().runFor(2);
    EXPECT_EQ(facade().adTimerInter, 10);
    EXPECT_TRUE(facade().EnableNoInternetCheck);
    EXPECT_EQ(engine().prefs().getInt("EnableNoInternetCheck", -1), 1);
    EXPECT_EQ(afterFetch, 1);
    EXPECT_EQ(appsFlyerStarts_, std::vector<bool>{true});
    EXPECT_FALSE(manager().canCallStartUpScene);
    // Firebase itself is usable here, so the getter asks the service and gets its empty value; the
    // caller's fallback is not used.
    EXPECT_EQ(manager().getValueString("Var1", "fallback"), "");
    // The vector belongs to the fixture and outlives the launch; without this the second outcome
    // would see two starts.
    appsFlyerStarts_.clear();
  }
}

TEST_F(FirebaseStartTest, FailedActivationAppliesNothing) {
  Setup setup;
  setup.firebase.activateSucceeds = false;
  setup.firebase.remote = {{"Var1", "remote"}};
  Launch(setup);
  int afterFetch = 0;
  manager().setFirebaseRemoteValuesGameLogicFN(nullptr, [&] { ++afterFetch; });
  // Zero differs from the local document's 10, so a timer still at zero at the end proves that the
  // completion step did not apply the settings.
  facade().adTimerInter = 0;
  manager().InitializeFirebase();
  engine().runFor(2);
  EXPECT_TRUE(manager().isFirebaseOkToUse());
  EXPECT_EQ(facade().adTimerInter, 0);
  // Asks for the key itself, since the pref must not have been written at all, not even with 0.
  EXPECT_FALSE(engine().prefs().hasKey("EnableNoInternetCheck"));
  EXPECT_EQ(afterFetch, 0);
  EXPECT_TRUE(appsFlyerStarts_.empty());
  // The fetched value stays out of reach until an activation succeeds, so the server's "remote" is
  // not what comes back.
  EXPECT_EQ(manager().getValueString("Var1", "fallback"), "");
  // The backup timer is what triggers the start-up then.
  EXPECT_TRUE(manager().canCallStartUpScene);
}

TEST_F(FirebaseStartTest, MissingDependenciesLeaveFirebaseUnusable) {
  Setup setup;
  setup.firebase.dependencies = "UnavailableMissing";
  Launch(setup);
  manager().InitializeFirebase();
  engine().runFor(2);
  EXPECT_FALSE(manager().isFirebaseOkToUse());
  EXPECT_EQ(CountLine("Could not resolve all Firebase dependencies: UnavailableMissing"), 1u);
  // AppsFlyer is started here too, once, but with false where a start with working Firebase passes
  // true.
  EXPECT_EQ(appsFlyerStarts_, std::vector<bool>{false});
  EXPECT_FALSE(manager().canCallStartUpScene);
  // Without Firebase the getter does not ask the service and hands back the caller's default,
  // unlike the answer for an unknown key once Firebase is ready.
  EXPECT_EQ(manager().getRemoteLong("Var1", 42), 42);
  EXPECT_EQ(firebase().remoteConfig().serverFetches(), 0);
}

// Without Firebase the start-up still runs the internet check: offline with the check on, the
// no-internet dialog comes up (and slows the game) at start, not at the first ad request.
TEST_F(FirebaseStartTest, MissingDependenciesStillRunTheInternetCheck) {
  Setup setup;
  setup.firebase.dependencies = "UnavailableMissing";
  Launch(setup);
  // The device goes offline and the switch on before InitializeFirebase, because the check under
  // test runs during the start.
  engine().setOnline(false);
  facade().EnableNoInternetCheck = true;
  manager().InitializeFirebase();
  engine().runFor(2);
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 0.1);
  // An ASSERT, because the next line goes through the pointer.
  ASSERT_NE(facade().NoInternetDialog, nullptr);
  EXPECT_TRUE(facade().NoInternetDialog->activeSelf());
}

TEST_F(FirebaseStartTest, GameHookAddsItsDefaults) {
  Launch();
  // Set before InitializeFirebase, since the defaults are gathered during the start; a hook set
  // later would come too late for them.
  manager().setFirebaseRemoteValuesGameLogicFN(
      [](platform::RemoteDefaults& d) { d["Var2"] = std::int64_t{3}; }, nullptr);
  manager().InitializeFirebase();
  engine().runFor(2);
  EXPECT_EQ(CountLine("Quillora: Custom Default Values Set."), 1u);
  // The caller's default is 0, so the 3 can only be the one the hook put in.
  EXPECT_EQ(manager().getRemoteLong("Var2", 0), 3);
  // The layer's own defaults come first and are served when the server has nothing.
  EXPECT_EQ(manager().getValueString("AdsConfig", ""), kLocalAdsConfig);
  EXPECT_TRUE(manager().getRemoteValuebool("canCheckCountryForAds", false));
}

TEST_F(FirebaseStartTest, RemoteCountrySwitchReachesTheSwitch) {
  Setup setup;
  // The layer's own default for this key is true, so the false that arrives has to be the
  // server's.
  setup.firebase.remote = {{"canCheckCountryForAds", false}};
  LaunchAndStart(setup);
  EXPECT_FALSE(canCheckCountry_);
}

// ---- Remote "AdsConfig": longer than 50 UTF-16 units replaces the configuration.

std::string AdsConfigOfLength(std::size_t length) {
  // The document is 46 characters long and is filled up with blanks, which JSON allows after the
  // value: length 50 adds four, 51 adds five. A length below 46 must not be asked for, as the
  // unsigned subtraction would wrap round.
  std::string text = R"({"Configs":{"Config":{"SDK_adTimerInter":45}}})";
  text.append(length - text.size(), ' ');
  return text;
}

TEST_F(FirebaseStartTest, RemoteAdsConfigReplacesOnlyWhenLongerThanFifty) {
  struct Case {
    std::size_t length;
    int expectedTimer;
  };
  // Both documents parse and both ask for a timer of 45. At 50 units the local 10 stays, at 51 the
  // remote 45 takes over, so the length alone makes the difference.
  for (const Case c : {Case{50, 10}, Case{51, 45}}) {
    SCOPED_TRACE(c.length);
    const std::string remote = AdsConfigOfLength(c.length);
    ASSERT_EQ(Utf16Length(remote), c.length);
    Setup setup;
    setup.firebase.remote = {{"AdsConfig", remote}};
    LaunchAndStart(setup);
    // The manager keeps the remote text in both cases, also when it is too short to be applied.
    EXPECT_EQ(manager().AdsJson, remote);
    EXPECT_EQ(facade().adTimerInter, c.expectedTimer);
  }
}

TEST_F(FirebaseStartTest, BrokenRemoteAdsConfigFallsBackToTheLocalOne) {
  Setup setup;
  // Sixty characters get past the length test, so it is the parsing that turns this document down.
  setup.firebase.remote = {{"AdsConfig", std::string(60, '{')}};
  LaunchAndStart(setup);
  EXPECT_EQ(facade().adTimerInter, 10);
}

// ---- LTV thresholds.

TEST_F(FirebaseStartTest, LtvThresholdsFollowTheRemoteDocumentUnlessBroken) {
  struct Case {
    const char* name;
    std::string remote;
    double top50;
    double top10;
  };
  // The thresholds have float precision. The cast rounds the expected numbers in the same way;
  // without it they would differ by more than EXPECT_DOUBLE_EQ tolerates. The 0.25 and 0.5 of the
  // valid case are exact in a float and need no cast.
  const double default50 = static_cast<float>(0.0024639999028295279);
  const double default10 = static_cast<float>(0.035131999931763858);
  const Case cases[] = {
      {"none", "", default50, default10},
      {"valid", R"({"ltvjson":{"AdLTV_OneDay_Top10Percent":0.5,"AdLTV_OneDay_Top50Percent":0.25}})",
       0.25, 0.5},
      {"not json", "{{", default50, default10},
      {"wrong type", R"({"ltvjson":{"AdLTV_OneDay_Top50Percent":"x"}})", default50, default10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Setup setup;
    // The first case leaves the key out altogether instead of serving an empty document.
    if (!c.remote.empty()) setup.firebase.remote = {{"LTVjson_Android", c.remote}};
    LaunchAndStart(setup);
    EXPECT_DOUBLE_EQ(manager().LtvDay1Top50, c.top50);
    EXPECT_DOUBLE_EQ(manager().LtvDay1Top10, c.top10);
  }
}

// ---- Test mode.

TEST_F(FirebaseStartTest, TestModeSwapsOnlyTheAdmobIds) {
  Setup setup;
  setup.localAdsConfig = R"({"OpenAds":{},"Configs":{"Config":{"SDKTestMode":true}}})";
  Launch(setup);
  // One id of each network is set before the start: the Admob one must be overwritten by test
  // mode, the MAX one must come through unchanged.
  facade().AdmobInterID = "real-inter";
  facade().ApplovoinInterestitialUnitID = "max-inter";
  manager().InitializeFirebase();
  engine().runFor(2);
  EXPECT_EQ(facade().AdmobBannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(facade().AdmobBigBannerID, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(facade().AdmobOpenAdID, "ca-app-pub-3940256099942544/3419835294");
  EXPECT_EQ(facade().AdmobInterID, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(facade().AdmobRVideoID, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(facade().AdmobRVInterID, "ca-app-pub-3940256099942544/5354046379");
  EXPECT_EQ(facade().ApplovoinInterestitialUnitID, "max-inter");
}

// ---- Typed getters.

TEST_F(FirebaseStartTest, GettersBeforeReadyAnswerTheDefaultSilently) {
  Launch();
  // Drops the lines the launch wrote, so the empty log at the end speaks for the getters alone.
  // InitializeFirebase is not called, which keeps the manager in its state before ready.
  ClearTrace();
  EXPECT_EQ(manager().getRemoteLong("k", 7), 7);
  EXPECT_TRUE(manager().getRemoteValuebool("k", true));
  EXPECT_DOUBLE_EQ(manager().getValueDouble("k", 1.5), 1.5);
  EXPECT_EQ(manager().getValueString("k", "d"), "d");
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(FirebaseStartTest, GettersReadTheRemoteValue) {
  Setup setup;
  setup.firebase.remote = {{"n", 12}, {"b", true}, {"d", 0.25}, {"s", "text"}, {"bad", "x1"}};
  LaunchAndStart(setup);
  ClearTrace();
  EXPECT_EQ(manager().getRemoteLong("n", 0), 12);
  EXPECT_TRUE(manager().getRemoteValuebool("b", false));
  EXPECT_DOUBLE_EQ(manager().getValueDouble("d", 9), 0.25);
  EXPECT_EQ(manager().getValueString("s", "d"), "text");
  // The stored text cannot be read as a number, so the caller's 5 comes back and the log gets a
  // warning in place of the usual line.
  EXPECT_EQ(manager().getRemoteLong("bad", 5), 5);
  // A key with neither a remote value nor a default: the service's static value, not the
  // caller's default.
  EXPECT_EQ(manager().getRemoteLong("unknown", 5), 0);
  EXPECT_FALSE(manager().getRemoteValuebool("unknown", true));
  EXPECT_DOUBLE_EQ(manager().getValueDouble("unknown", 9), 0);
  EXPECT_EQ(manager().getValueString("unknown", "d"), "");
  // One line for each of the nine calls, in the order of the calls.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Quillora: Getting Remote Value for Key: n Value:12",
                            "Quillora: Getting Remote Value for Key: b Value:True",
                            "Quillora: Getting Remote Value for Key: d Value:9",
                            "Quillora: Getting Remote Value for Key: s Value:d",
                            "Quillora: Remote value of bad is not a 64-bit integer: \"x1\"",
                            "Quillora: Getting Remote Value for Key: unknown Value:0",
                            "Quillora: Getting Remote Value for Key: unknown Value:False",
                            "Quillora: Getting Remote Value for Key: unknown Value:9",
                            "Quillora: Getting Remote Value for Key: unknown Value:d",
                        }));
}

// ---- The fetch cache in the data directory, on the device clock.

class FirebaseCacheTest : public FirebaseFixture {
 protected:
  // One launch `hoursLater` than the first, served "Var1" = `serverValue`.
  void LaunchAt(double hoursLater, const std::string& serverValue,
                FirebaseFetchOutcome fetch = FirebaseFetchOutcome::Success) {
    Setup setup;
    // The same directory for every launch of a test is what lets a later launch find the cache of
    // an earlier one.
    setup.dataDir = dir_.path();
    // The hours count from the simulator's default start time, not from the previous launch, so
    // launches at 11.9 and 12.1 lie 0.2 hours apart.
    setup.utcStartMillis =
        sim::SimOptions{}.utcStartMillis + static_cast<std::int64_t>(hoursLater * kHourMs);
    setup.firebase.fetch = fetch;
    setup.firebase.remote = {{"Var1", serverValue}};
    LaunchAndStart(setup);
  }
  std::string Var1() { return manager().getValueString("Var1", "none"); }

  TempDir dir_;
};

TEST_F(FirebaseCacheTest, ServedFromCacheWithinTwelveHoursRefetchedAfter) {
  LaunchAt(0, "first");
  EXPECT_EQ(firebase().remoteConfig().serverFetches(), 1);
  EXPECT_EQ(Var1(), "first");
  struct Case {
    double hoursLater;
    std::string expected;
    int serverFetches;
  };
  // The server offers "second" both times, so the value tells where it came from, and the fetch
  // counter starts at zero with each launch. The case at 12.1 also shows that a launch served from
  // the cache does not renew the fetch time: counted from 11.9, the cache would still be fresh.
  for (const Case& c : {Case{11.9, "first", 0}, Case{12.1, "second", 1}}) {
    SCOPED_TRACE(c.hoursLater);
    LaunchAt(c.hoursLater, "second");
    EXPECT_EQ(firebase().remoteConfig().serverFetches(), c.serverFetches);
    EXPECT_EQ(Var1(), c.expected);
  }
}

TEST_F(FirebaseCacheTest, FailedFetchAfterExpiryKeepsTheActivatedValues) {
  LaunchAt(0, "first");
  LaunchAt(13, "second", FirebaseFetchOutcome::Failure);
  // The failed attempt counts as a fetch, which shows that the expired cache did not keep the
  // launch from asking the server.
  EXPECT_EQ(firebase().remoteConfig().serverFetches(), 1);
  EXPECT_EQ(Var1(), "first");
}

TEST_F(FirebaseCacheTest, CorruptCacheIsIgnoredAndTheServerAsked) {
  LaunchAt(0, "first");
  Shutdown();
  const auto file = dir_.path() / sim::SimFirebaseCache::kFileName;
  // Nested without end, it would overflow the stack: the next member's insertion copies it.
  const std::string deep = R"({"fetchTimeMillis": 1, "fetched": )" + std::string(300000, '[') +
                           std::string(300000, ']') + R"(, "active": {}})";
  // In turn: cut off in the middle, the wrong type at the top, the wrong type for a member, and
  // nesting 300,000 deep.
  for (const std::string& broken : {std::string("{\"fetchTimeMillis\": 1"), std::string("[]"),
                                    std::string("{\"fetchTimeMillis\":\"x\"}"), deep}) {
    // Shortened because the deep document has over 600,000 characters.
    SCOPED_TRACE(broken.substr(0, 40));
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the launch reads it.
    std::ofstream(file, std::ios::trunc) << broken;
    // One hour is well within the twelve, so an accepted cache would answer "first" with no fetch
    // at all.
    LaunchAt(1, "second");
    EXPECT_EQ(firebase().remoteConfig().serverFetches(), 1);
    EXPECT_EQ(Var1(), "second");
    const auto lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.starts_with("Remote Config cache ") && l.find(" ignored: ") != std::string::npos;
    }));
  }
  // The cache is written by way of this temporary file, which must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// A write of the cache that fails is known to the launch (the run then ends with 1).
TEST_F(FirebaseCacheTest, AFailedWriteOfTheCacheIsKnown) {
  LaunchAt(0, "first");
  EXPECT_FALSE(firebase().remoteConfig().cache().lostWrites());
  Shutdown();
  const auto temp = dir_.path() / (std::string(sim::SimFirebaseCache::kFileName) + ".tmp");
  std::filesystem::create_directory(temp);  // the write's temporary file cannot be made
  // After 13 hours the cache has expired, so the launch fetches and has something new to write,
  // which then fails.
  LaunchAt(13, "second");
  // Taken after LaunchAt, as the object belongs to the running launch and an earlier reference
  // would point into the one before.
  const sim::SimFirebaseCache& cache = firebase().remoteConfig().cache();
  ASSERT_TRUE(cache.lostWrites());
  EXPECT_EQ(cache.path(), dir_.path() / sim::SimFirebaseCache::kFileName);
  EXPECT_EQ(cache.firstLoss(),
            "Remote Config cache firebase_remote_config.json.tmp not written: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(temp)) << "not the launch's to remove";
}

// A stored fetch time that cannot be right (the far past, any time after now) is no fresh cache.
TEST_F(FirebaseCacheTest, AFetchTimeThatCannotBeRightIsNoFreshCache) {
  const auto file = dir_.path() / sim::SimFirebaseCache::kFileName;
  const std::int64_t start = sim::SimOptions{}.utcStartMillis;
  // An age worked out as now minus the stored time would overflow for the minimum. For the other
  // two it would be negative, minus one hour for the last, and a bare test for less than twelve
  // hours would take that as fresh.
  for (const std::int64_t stored : {std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max(), start + kHourMs}) {
    SCOPED_TRACE(stored);
    // The rest of the document is well formed, so nothing but the time can make the launch ask the
    // server.
    std::ofstream(file, std::ios::trunc)
        << R"({"fetchTimeMillis": )" << stored << R"(, "fetched": {}, "active": {}})";
    LaunchAt(0, "served");
    EXPECT_EQ(firebase().remoteConfig().serverFetches(), 1);
    EXPECT_EQ(Var1(), "served");
    Shutdown();
  }
}

TEST_F(FirebaseCacheTest, MemoryOnlyDeviceWritesNothing) {
  Setup setup;  // no data directory
  LaunchAndStart(setup);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

}  // namespace
