// The ad formats, their gates and the launch, as the traces of whole runs show them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using Json = ScenarioRun::Json;

// Looked up in the run's log by several tests. When the app's wording changes, change it here too:
// a check that a line is absent cannot notice the difference.
constexpr const char* kStart = "Quillora: Start Method Called.";
constexpr const char* kNoWait = "Quillora: Not waiting for OpenAds, Directly Loading Menu.";
constexpr const char* kPauseLine =
    "Quillora: Cannot Show Open Ads because they are Temporarily Disabled.";
constexpr const char* kRelease = "Quillora: Call sent to Enable Temporary OpenAds Paused";
// The launch that does not wait lets the menu through this long after its decision.
constexpr double kMenuDelay = 5;
// The backup trigger's delay from the start of Firebase's initialisation.
constexpr double kBackupDelay = 5;
// The temporary pause of app-open ads ends this long (game clock) after the latest release.
constexpr double kPauseSeconds = 15;

// Seconds of real time, which go on while the app is in the background; frames do not.
double T(const Json& r) {
  return r["t"].get<double>();
}
// Frame numbers are whole, so "same frame" and "next frame" can be checked exactly, without a
// tolerance.
int Frame(const Json& r) {
  return r["frame"].get<int>();
}

// The first record of `records` at or after time `from`, if any.
std::optional<Json> FirstFrom(const std::vector<Json>& records, double from) {
  for (const auto& r : records) {
    // The small allowance lets a record at `from` itself count despite rounding. The first match
    // wins, so the records have to be in time order.
    if (T(r) >= from - 1e-9) return r;
  }
  return std::nullopt;
}

// Searches from `from` to the end of the run, so a hit may belong to a later action; callers
// compare its frame or time where that matters.
std::optional<Json> FirstLog(const ScenarioRun& run, const std::string& text, double from = 0) {
  return FirstFrom(run.where("log", "text", text), from);
}

// Firebase events of `name`; the second analytics service gets some of them as well.
std::vector<Json> Events(const ScenarioRun& run, const std::string& name) {
  std::vector<Json> out;
  // Without the service filter an event sent to both would appear twice and upset the tests that
  // count events.
  for (const auto& r : run.where("analytics", "name", name)) {
    if (r["service"] == "firebase") out.push_back(r);
  }
  return out;
}

std::vector<Json> Format(const std::vector<Json>& records, const std::string& format) {
  std::vector<Json> out;
  for (const auto& r : records) {
    // A record without a format reads as an empty string and is passed over instead of throwing.
    if (r.value("format", "") == format) out.push_back(r);
  }
  return out;
}

std::vector<Json> Unit(const std::vector<Json>& records, const Json& unit) {
  std::vector<Json> out;
  for (const auto& r : records) {
    // The key is checked first, because indexing a const object with a missing key is undefined in
    // this JSON library.
    if (r.contains("unit") && r["unit"] == unit) out.push_back(r);
  }
  return out;
}

std::string Network(int code) {
  // Code 2 is the only one that means AdMob here; any other number counts as MAX.
  return code == 2 ? "admob" : "max";
}

const Json& OpenAd(const Json& config) {
  return config.at("OpenAds").at("OpenAd");
}
const Json& Configs(const Json& config) {
  return config.at("Configs").at("Config");
}

int Session(const ScenarioRun& run) {
  // The session is read from the run's first write of its number; -1 means that the run wrote
  // none.
  const auto writes = run.where("prefs", "key", "SDKsessionNumber");
  return writes.empty() ? -1 : writes.front()["value"].get<int>();
}

// Seconds of game clock between two records: frames run only while the app has focus.
double GameSeconds(const ScenarioRun& run, const Json& from, const Json& to) {
  // With frames of 0.02 s, 750 frames make 15 s, however much real time lies between the two
  // records.
  return (Frame(to) - Frame(from)) * run.frameSeconds();
}

// The `input` record of the scenario's n-th action named `action`.
Json Input(const ScenarioRun& run, const std::string& action, std::size_t n) {
  const auto at = run.actionTimes(action).at(n);
  const auto input = FirstFrom(run.where("input", "do", action), at);
  // A fatal assertion cannot be used in a function that returns a value. A missing input is
  // reported here, and the caller gets a record with frame and time -1 instead of reading an empty
  // optional.
  EXPECT_TRUE(input.has_value()) << action << " at " << at;
  return input.value_or(Json::object({{"frame", -1}, {"t", -1.0}}));
}

TEST(AdScenarios, ALaunchInALaterSessionWaitsForTheLaunchAdAndShowsIt) {
  const ScenarioRun run = ScenarioRun::Play("ads-launch-waits.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json config = run.adsConfig();
  // Guards the scenario itself: with a session below the configured number this would be the other
  // kind of launch, and the checks below would mean nothing.
  ASSERT_GE(Session(run), OpenAd(config)["LaunchOpenAdSessionNumber"].get<int>());
  ASSERT_TRUE(FirstLog(run, "Quillora: Session Check Matched for OpenAds. Should Show OpenAds."));

  const auto start = FirstLog(run, kStart);
  const auto sdkStart = Events(run, "SDKStartTime");
  ASSERT_TRUE(start);
  ASSERT_EQ(sdkStart.size(), 1u);
  const double waited = T(sdkStart[0]) - T(*start);
  // The event carries whole seconds rounded down: a wait of 3.7 s is reported as 3.
  EXPECT_EQ(sdkStart[0]["params"]["Seconds"], static_cast<int>(std::floor(waited)));
  // The menu came with the load, not with the end of the wait.
  const Json unit = run.appSetting("AdmobOpenAdID");
  const double loadLatency =
      run.scenario()["networks"]["admob"]["units"][unit.get<std::string>()]["loadLatency"];
  // The wait cannot be shorter than the ad's load. Staying under the maximum as well shows that
  // the load ended it.
  EXPECT_GE(waited, loadLatency);
  const int maxWait = Configs(config)["SDKmaxWaitToShowOpenAd"];
  EXPECT_LT(waited, maxWait);
  EXPECT_FALSE(FirstLog(
      run, "Quillora: Scene Switched after Waiting for Ad. " + std::to_string(maxWait) + "S"));

  const auto menu = run.where("scene", "event", "activated");
  // The first activation is an earlier scene; the second one is the menu.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(Frame(menu[1]), Frame(sdkStart[0]));
  // The launch ad is shown in front of the menu, 0.2 s of real time after its release.
  const auto shows = Unit(run.adCalls("admob", "show"), unit);
  ASSERT_EQ(shows.size(), 1u);
  // The show can happen only on a frame, hence the allowance of one frame around the 0.2 s.
  EXPECT_NEAR(T(shows[0]) - T(menu[1]), 0.2, run.frameSeconds() + 1e-6);
}

TEST(AdScenarios, ALaunchThatDoesNotWaitReleasesTheMenuFiveSecondsAfterTheTrigger) {
  const ScenarioRun run = ScenarioRun::Play("ads-launch-no-wait.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // The opposite condition to the waiting launch: the session is still below the number from which
  // the launch ad is shown.
  ASSERT_LT(Session(run), OpenAd(run.adsConfig())["LaunchOpenAdSessionNumber"].get<int>());
  EXPECT_TRUE(FirstLog(run, "Quillora: OpenAds are Disabled because of Session Numbers."));
  const auto decision = FirstLog(run, kNoWait);
  ASSERT_TRUE(decision);
  const auto menu = run.where("scene", "event", "activated");
  ASSERT_EQ(menu.size(), 2u);
  // Both the start and the end of the delay fall on frames, so each may add up to one frame.
  EXPECT_NEAR(T(menu[1]) - T(*decision), kMenuDelay, 2 * run.frameSeconds());
  // This event reports the length of a wait, and this launch has none.
  EXPECT_TRUE(Events(run, "SDKStartTime").empty());
  // An ad is loaded at once for later returns and not shown at launch.
  const Json unit = run.appSetting("AdmobOpenAdID");
  const auto loads = Unit(run.adCalls("admob", "load"), unit);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(Frame(loads[0]), Frame(*decision));
  EXPECT_TRUE(Unit(run.adCalls("admob", "show"), unit).empty());
}

TEST(AdScenarios, TheBackupTriggerWinsAgainstASlowFetch) {
  const ScenarioRun run = ScenarioRun::Play("ads-backup-trigger.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const double fetchLatency = run.scenario()["firebase"]["fetchLatency"];
  // The fetch must be slower than the backup, or the scenario would not test the backup winning.
  ASSERT_GT(fetchLatency, kBackupDelay);
  const auto backupStart = FirstLog(run, "Quillora: startFirebaseBackupCoroutine");
  const auto backup = FirstLog(run, "Firebase Not initialized timely, overriding Firebase.");
  ASSERT_TRUE(backupStart);
  ASSERT_TRUE(backup);
  EXPECT_NEAR(T(*backup) - T(*backupStart), kBackupDelay, run.frameSeconds() + 1e-6);
  // The controller acts on the trigger in its next frame.
  const auto decision = FirstLog(run, kNoWait);
  ASSERT_TRUE(decision);
  EXPECT_EQ(Frame(*decision), Frame(*backup) + 1);
  // The fetch still arrives in the end and tries to start the launch a second time, as "Default".
  // The check turns it down, so the launch is decided once.
  const auto refused = FirstLog(
      run, "Quillora: Cannot Call StartOpenAdLogic because of the check.: Call from Default");
  ASSERT_TRUE(refused);
  EXPECT_GE(T(*refused) - T(*backupStart), fetchLatency);
  // The backup comes first and must itself pass the check.
  EXPECT_FALSE(FirstLog(
      run, "Quillora: Cannot Call StartOpenAdLogic because of the check.: Call from Timer Logic"));
  const auto menu = run.where("scene", "event", "activated");
  ASSERT_EQ(menu.size(), 2u);
  // The delay counts from the decision, so the menu comes about 10 s after initialisation began: 5
  // s for the backup and 5 s more.
  EXPECT_NEAR(T(menu[1]) - T(*decision), kMenuDelay, 2 * run.frameSeconds());
}

TEST(AdScenarios, BackToTheMenuAsksForAGamePlayInterstitialBehindTheTimeGate) {
  const ScenarioRun run = ScenarioRun::Play("ads-gameplay-time-gate.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json config = run.adsConfig();
  const double adTimer = Configs(config)["SDK_adTimerInter"];
  // The network and its unit follow the configuration, so the test holds for either network.
  const std::string network = Network(config["GamePlay"]["Inter"]["Network"]);
  const Json unit =
      run.appSetting(network == "admob" ? "AdmobInterID" : "ApplovoinInterestitialUnitID");
  const auto shows = Unit(run.adCalls(network, "show"), unit);
  const auto closes = Unit(run.adCalls(network, "userClose"), unit);
  ASSERT_EQ(run.actionTimes("back").size(), 2u);
  for (std::size_t n = 0; n < 2; ++n) {
    const Json back = Input(run, "back", n);
    const auto asked = FirstLog(run, "Quillora: Trying to show ad for GamePlay", T(back));
    ASSERT_TRUE(asked);
    EXPECT_EQ(Frame(*asked), Frame(back));
    // The last close before this request decides the gate.
    std::optional<Json> lastClose;
    for (const auto& c : closes) {
      // The closes are in time order, so the last assignment is the latest close before this
      // request.
      if (T(c) < T(back)) lastClose = c;
    }
    ASSERT_TRUE(lastClose) << "the first gun's interstitial closes before the first back";
    // The gate opens only after more than adTimer seconds: with a timer of 30, a request exactly
    // 30 s after the close is still refused.
    const bool open = T(back) - T(*lastClose) > adTimer;
    const auto refused = FirstLog(run, "Quillora: Cannot Show Ads because of time.", T(back));
    // The search runs to the end of the run, so a refusal that belongs to a later request could be
    // found; only one in this request's frame counts.
    const bool refusedNow = refused && Frame(*refused) == Frame(back);
    const auto show = FirstFrom(shows, T(back));
    const bool shownNow = show && Frame(*show) == Frame(back);
    // Each request has one outcome: refused and not shown while the gate is closed, shown and not
    // refused once it is open.
    EXPECT_EQ(refusedNow, !open) << "back " << n;
    EXPECT_EQ(shownNow, open) << "back " << n;
  }
  // One of each: the scenario shows both sides of the gate.
  const Json first = Input(run, "back", 0);
  const Json second = Input(run, "back", 1);
  // The loop alone would also accept two requests on the same side of the gate. These checks fix
  // the first as the refused one and the second as the shown one.
  EXPECT_TRUE(FirstLog(run, "Quillora: Cannot Show Ads because of time.", T(first)));
  const auto shown = FirstFrom(shows, T(second));
  ASSERT_TRUE(shown);
  EXPECT_EQ(Frame(*shown), Frame(second));
}

TEST(AdScenarios, AMaxInterstitialWithDoubleAdsIsFollowedByTheSecondUnitAtOnce) {
  const ScenarioRun run = ScenarioRun::Play("ads-max-double.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json inter = run.adsConfig()["GamePlay"]["Inter"];
  ASSERT_TRUE(inter["DoubleAds"].get<bool>());
  // Any code but 2 is MAX, the network this test is about.
  ASSERT_NE(inter["Network"], 2);
  const Json first = run.appSetting("ApplovoinInterestitialUnitID");
  const Json second = run.appSetting("ApplovoinInterestitialUnitIDWithoutAdmob");
  const auto shows = run.adCalls("max", "show");
  // Exactly two shows in the whole run, so the second ad did not start a third.
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0]["unit"], first);
  EXPECT_EQ(shows[1]["unit"], second);
  EXPECT_EQ(Frame(shows[0]), Frame(Input(run, "back", 0)));
  // The double ad follows the first one's close event in the same frame, no gate between.
  const auto closed = FirstLog(run, "Quillora: InterHandleAdClosed event received");
  const auto doubling = FirstLog(run, "Quillora: Showing Double Ads. For GamePlay");
  ASSERT_TRUE(closed);
  ASSERT_TRUE(doubling);
  EXPECT_EQ(Frame(*doubling), Frame(*closed));
  EXPECT_EQ(Frame(shows[1]), Frame(*closed));
  EXPECT_FALSE(FirstLog(run, "Quillora: Cannot Show Ads because of time.", T(*closed)));
  // The second unit's close loads again and starts no further ad.
  const auto secondClose = Unit(run.adCalls("max", "userClose"), second);
  ASSERT_EQ(secondClose.size(), 1u);
  // The second unit's close is followed by a load of the first unit, one frame later.
  const auto reload = FirstFrom(Unit(run.adCalls("max", "load"), first), T(secondClose[0]));
  ASSERT_TRUE(reload);
  EXPECT_EQ(Frame(*reload), Frame(secondClose[0]) + 1);
}

TEST(AdScenarios, FailedMaxInterstitialLoadsBackOffUpToSixtyFourSeconds) {
  const ScenarioRun run = ScenarioRun::Play("ads-max-backoff.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json unit = run.appSetting("ApplovoinInterestitialUnitID");
  // The unit must never fill, so that every load fails and the delays keep growing.
  ASSERT_FALSE(
      run.scenario()["networks"]["max"]["units"][unit.get<std::string>()]["fill"].get<bool>());
  const auto failures = run.where("log", "text", "Quillora: Max Inter Ad Load Failed 1");
  const auto loads = Unit(Format(run.adCalls("max", "load"), "interstitial"), unit);
  std::vector<double> delays;
  for (const auto& failure : failures) {
    // The step past the failure is larger than FirstFrom's allowance, so a load at the same
    // instant is not taken for the retry. A failure near the end of the run may have no retry and
    // then adds no delay.
    if (auto next = FirstFrom(loads, T(failure) + 1e-6)) {
      // Rounded to whole frames to remove floating-point noise: with frames of 0.02 s, 1.9999 s
      // becomes 100 frames, or 2 s.
      delays.push_back(std::round((T(*next) - T(failure)) / run.frameSeconds()) *
                       run.frameSeconds());
    }
  }
  // The delay doubles with each failure and stops at 64: the sixth waits 2^6 = 64 s, and so does
  // the seventh instead of 128 s. A longer run may add further delays, which are not checked.
  const std::vector<double> wanted = {2, 4, 8, 16, 32, 64, 64};
  ASSERT_GE(delays.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_NEAR(delays[i], wanted[i], run.frameSeconds() + 1e-6) << "failure " << i + 1;
  }
}

TEST(AdScenarios, AReturnSoonAfterAnInterstitialIsPausedAndOneSixteenSecondsLaterIsAllowed) {
  const ScenarioRun run = ScenarioRun::Play("ads-return-paused.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto interClose = run.adCalls("admob", "userClose");
  ASSERT_FALSE(interClose.empty());
  // The first close has to be the interstitial's, since the pause under test is measured from the
  // release that follows it.
  ASSERT_EQ(interClose[0]["format"], "interstitial");
  const auto release = FirstLog(run, kRelease, T(interClose[0]));
  ASSERT_TRUE(release);

  // The focus actions alternate between leaving and returning, so counted from zero the returns
  // are numbers 1 and 3.
  const Json firstReturn = Input(run, "focus", 1);
  const Json secondReturn = Input(run, "focus", 3);
  EXPECT_LT(GameSeconds(run, *release, firstReturn), kPauseSeconds);
  const auto paused = FirstLog(run, kPauseLine, T(firstReturn));
  ASSERT_TRUE(paused);
  EXPECT_EQ(T(*paused), T(firstReturn));
  const auto tried = FirstLog(run, "Quillora: Show OpenAds on State Changed.", T(firstReturn));
  ASSERT_TRUE(tried);
  // The search starts at the first return, so finding the second one's line first proves that
  // nothing was tried in between.
  EXPECT_EQ(T(*tried), T(secondReturn)) << "the paused return tried no app-open ad";

  // The pause lifts 15 s of game time after the release; the background does not count.
  const auto lifted = FirstLog(run, "Quillora: Temporary OpenAds Paused Disabled", T(*release));
  ASSERT_TRUE(lifted);
  EXPECT_NEAR(GameSeconds(run, *release, *lifted), kPauseSeconds, run.frameSeconds() + 1e-6);
  // More than 15 s of real time must have passed, because part of it was spent in the background.
  // Were both clocks equal here, the scenario could not tell which of them the pause uses.
  EXPECT_GT(T(*lifted) - T(*release), kPauseSeconds);

  // The release came before the first return, so 16 s of game time after that return the 15 s
  // pause is surely over.
  EXPECT_NEAR(GameSeconds(run, firstReturn, secondReturn), 16, run.frameSeconds() + 1e-6);
  EXPECT_FALSE(FirstLog(run, kPauseLine, T(*lifted)));
  EXPECT_TRUE(FirstLog(run, "Quillora: Showing OpenAd on State Changed.", T(secondReturn)));
  const auto openShow = FirstFrom(Format(run.adCalls("admob", "show"), "appOpen"), T(secondReturn));
  ASSERT_TRUE(openShow);
  EXPECT_NEAR(T(*openShow) - T(secondReturn), 0.2, 2 * run.frameSeconds());
}

TEST(AdScenarios, TheMenuBannerIsHiddenForAnAppOpenAdAndBroughtBackWhenItCloses) {
  const ScenarioRun run = ScenarioRun::Play("ads-banner-open-ad.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json banner = run.appSetting("AdmobBannerID");
  const auto created = Unit(Format(run.adCalls("admob", "createBannerView"), "banner"), banner);
  ASSERT_FALSE(created.empty());
  const Json back = Input(run, "focus", 1);
  const auto show = FirstFrom(Format(run.adCalls("admob", "show"), "appOpen"), T(back));
  ASSERT_TRUE(show);
  const auto hidden = FirstFrom(Unit(run.adCalls("admob", "destroy"), banner), T(back));
  ASSERT_TRUE(hidden);
  // The banner's view is destroyed and not just covered, and that has to happen before the ad
  // appears. Bringing it back therefore takes a new view.
  EXPECT_LT(T(*hidden), T(*show));
  const auto close = FirstFrom(Format(run.adCalls("admob", "userClose"), "appOpen"), T(*show));
  ASSERT_TRUE(close);
  // `created` also holds the view made for the menu earlier; the search from the close skips it.
  const auto again = FirstFrom(created, T(*close));
  ASSERT_TRUE(again);
  EXPECT_EQ(Frame(*again), Frame(*close) + 1);
  // Asked again through the banner gate with the placeholder of its last request.
  std::vector<Json> requests;
  for (const auto& r : Events(run, "AdRequest")) {
    if (r["params"]["AdFormat"] == "Banner") requests.push_back(r);
  }
  // One request for the menu's banner and one after the ad; a third would mean that the banner was
  // asked for more than once on the way back.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(Frame(requests[1]), Frame(*again));
  EXPECT_EQ(requests[1]["params"]["Placeholder"], requests[0]["params"]["Placeholder"]);
}

// Runs each rewarded test once per scenario file. The network is not a parameter of its own: SetUp
// looks it up in the configuration under the placeholder that the scenario's first action names.
class RewardedOnEachNetwork : public ::testing::TestWithParam<const char*> {
 protected:
  // Plays the case's scenario, whose first action asks for a rewarded video.
  void SetUp() override {
    run_.emplace(ScenarioRun::Play(GetParam()));
    placeholder_ = run_->scenario()["actions"][0]["placeHolderName"];
    network_ = Network(run_->adsConfig()[placeholder_.get<std::string>()]["RV"]["Network"]);
  }
  // Empty until SetUp has played the scenario, which happens before each test body.
  std::optional<ScenarioRun> run_;
  Json placeholder_;
  std::string network_;
};

TEST_P(RewardedOnEachNetwork, GrantsTheRewardWhenTheAdCloses) {
  const ScenarioRun& run = *run_;
  ASSERT_EQ(run.exitStatus(), 0);
  const std::string& network = network_;
  const auto shows = Format(run.adCalls(network, "show"), "rewarded");
  ASSERT_EQ(shows.size(), 1u);
  const auto close = Format(run.adCalls(network, "userClose"), "rewarded");
  ASSERT_EQ(close.size(), 1u);
  const auto granted =
      run.where("log", "text", "gunsim: call showRewardedVideoAds: rewardedAdCompleted");
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_GT(T(granted[0]), T(close[0]));
  // The reward comes in the frame after the close, not while the ad is showing.
  EXPECT_EQ(Frame(granted[0]), Frame(close[0]) + 1);
  // A finished ad must lead to one callback only, so the failure callback may not appear beside
  // the reward.
  EXPECT_TRUE(run.where("log", "text", "gunsim: call showRewardedVideoAds: rewardedFailedCallback")
                  .empty());
}

// The payment reaches attribution and the analytics report in the order each network's
// handler has: AppLovin MAX hands it to attribution first, Google AdMob reports it first.
TEST_P(RewardedOnEachNetwork, HandsThePaymentOnInItsNetworksOrder) {
  const ScenarioRun& run = *run_;
  ASSERT_EQ(run.exitStatus(), 0);
  const Json& placeholder = placeholder_;
  const std::string& network = network_;
  // Positions in the trace, not times: both records belong to the same frame, so only their order
  // in the list can tell which came first.
  std::optional<std::size_t> report;
  std::optional<std::size_t> attribution;
  const auto& records = run.records();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& r = records[i];
    if (!report && r["type"] == "analytics" && r["service"] == "firebase" &&
        r["name"] == "AdPaid" && r["params"]["Placeholder"] == placeholder) {
      report = i;
    }
  }
  ASSERT_TRUE(report);
  const Json frame = records[*report]["frame"];
  // Starts again from the beginning, because on MAX the attribution record lies before the report.
  // The search is limited to the report's frame and keeps the last match in it.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& r = records[i];
    if (r["frame"] == frame && r["type"] == "appsflyer" && r["call"] == "logAdRevenue") {
      attribution = i;
    }
  }
  ASSERT_TRUE(attribution);
  if (network == "max") {
    EXPECT_LT(*attribution, *report);
  } else {
    EXPECT_GT(*attribution, *report);
  }
}

// Both tests above run for each file listed here. A scenario added to the list must begin with an
// action that names a rewarded placeholder, since SetUp reads it from the first action.
INSTANTIATE_TEST_SUITE_P(AdScenarios, RewardedOnEachNetwork,
                         ::testing::Values("ads-rewarded-max.json", "ads-rewarded-admob.json"));

TEST(AdScenarios, AnInterstitialAskedForBeforeInitQuilloraQuitsTheApp) {
  const ScenarioRun run = ScenarioRun::Play("ads-inter-before-init.json");
  // The app quits in an orderly way, so the run still ends with status 0.
  ASSERT_EQ(run.exitStatus(), 0);
  const Json call = Input(run, "call", 0);
  const auto sdkLine = FirstLog(
      run, "Quillora: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!");
  ASSERT_TRUE(sdkLine);
  EXPECT_EQ(Frame(*sdkLine), Frame(call));
  ASSERT_FALSE(run.records().empty());
  const Json& last = run.records().back();
  // The quit must be the last record, in the same frame as the call and before the scenario's
  // planned end; otherwise it could be the normal end of the run.
  EXPECT_EQ(last["type"], "quit");
  EXPECT_EQ(Frame(last), Frame(call));
  EXPECT_LT(T(last), run.scenario()["runFor"].get<double>());
  // This line appears once initQuillora has run, and then the call would not have come before it.
  EXPECT_FALSE(FirstLog(run, "SDK VERSION: Quilloras_4.3")) << "initQuillora ran first";
}

}  // namespace
