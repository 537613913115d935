// The outside services around the layer (lifetime value, the second analytics service,
// attribution, rating, review, update and the daily reminder) as the traces of whole runs show
// them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioRun.h"

namespace {

using Json = ScenarioRun::Json;
using Names = std::vector<std::string>;

// Trace times are compared exactly when two records must fall in the same step, and within
// `frameSeconds()` when a delay is being measured.
double TimeOf(const Json& r) {
  return r["t"].get<double>();
}

// `analytics` records of `service`, named `name` when one is given.
std::vector<Json> ServiceEvents(const ScenarioRun& run, const std::string& service,
                                const std::string& name = "") {
  std::vector<Json> out;
  for (const auto& r : run.where("analytics", "service", service)) {
    if (name.empty() || r["name"] == name) out.push_back(r);
  }
  return out;
}

// Names of the events of `service` among `names`, in the order sent.
Names EventsAmong(const ScenarioRun& run, const std::string& service, const Names& names) {
  // Repeats are kept, so comparing the result with a literal list checks the order and also that
  // nothing was sent twice.
  Names out;
  for (const auto& r : ServiceEvents(run, service)) {
    const auto name = r["name"].get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end()) out.push_back(name);
  }
  return out;
}

// Returns a count rather than a yes or no, so an expectation of 1 fails on a repeated line as well
// as on an absent one.
std::size_t LogCount(const ScenarioRun& run, const std::string& text) {
  return run.where("log", "text", text).size();
}

// Log texts that start with `prefix`, in order.
Names LogsStartingWith(const ScenarioRun& run, const std::string& prefix) {
  Names out;
  for (const auto& line : run.logLines()) {
    // `rfind` with position 0 can only match at the start of the line, so a line that holds the
    // prefix further on is left out.
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  }
  return out;
}

// `{call, result}` of every record of `type` ("review", "appUpdate"), in order.
std::vector<std::pair<std::string, std::string>> StoreCalls(const ScenarioRun& run,
                                                            const std::string& type) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& r : run.records()) {
    // The default lets a record that has no result keep its place in the sequence instead of being
    // skipped or failing the read.
    if (r["type"] == type) out.emplace_back(r["call"], r.value("result", ""));
  }
  return out;
}

// A data directory of its own for the launches of one installation.
class Installation {
 public:
  // The process id keeps test processes that run side by side apart. Within one process the name
  // alone tells installations apart, so two live objects with the same name would share, and
  // delete, one directory.
  explicit Installation(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("gunsim-" + name + "-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left, so the first launch really is
    // a new install. A path that does not exist is not an error here.
    std::filesystem::remove_all(dir_);
  }
  ~Installation() { std::filesystem::remove_all(dir_); }
  // Every call hands over the same directory, which is how values stored by one launch are found
  // by the next. A test that needs only one launch can call `ScenarioRun::Play` directly.
  ScenarioRun launch(const std::string& scenario) const {
    return ScenarioRun::Play(scenario, dir_.string());
  }

 private:
  std::filesystem::path dir_;
};

// Used both as a filter and as the expected sequence: the order here, from 50 down to 10, is the
// order in which one large payment must send them.
const Names kThresholdEvents = {"AdLTV_OneDay_Top50Percent", "AdLTV_OneDay_Top40Percent",
                                "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top20Percent",
                                "AdLTV_OneDay_Top10Percent"};

// What the stored float and the single-precision revenue of a MAX payment add up to.
double Widened(double value) {
  // Rounds to float and back. 0.05 becomes about 0.0500000007, so a plain double 0.05 would fail
  // the exact comparisons below.
  return static_cast<double>(static_cast<float>(value));
}

// Read from the scenario, so the expected totals follow the file when its revenue changes. The key
// is the ad unit and must match the one in the scenario.
double RewardedRevenue(const ScenarioRun& run) {
  return run.scenario()["networks"]["max"]["units"]["f5e6d7c8b9a00b06"]["revenue"];
}

// The launches must run in this order on one `Installation`: the second expectation is built from
// the value that the first launch wrote.
TEST(LifetimeValueScenarios, CrossingTopFiftySendsItOnceAndTheNextLaunchGoesOnFromTheStoredTotal) {
  const Installation install("ltv");
  const ScenarioRun first = install.launch("ltv-top50-first.json");
  ASSERT_EQ(first.exitStatus(), 0);
  const double stored = first.scenario()["prefs"]["userLevelLTV"];
  const double payment = Widened(RewardedRevenue(first));
  EXPECT_EQ(EventsAmong(first, "firebase", kThresholdEvents), Names{"AdLTV_OneDay_Top50Percent"});
  const auto top50 = ServiceEvents(first, "firebase", "AdLTV_OneDay_Top50Percent");
  ASSERT_EQ(top50.size(), 1u);
  // Each term is rounded to float by itself, but the addition is done in double and its result is
  // not rounded again. Rounding the sum could change the last digits and break the equality.
  EXPECT_EQ(top50[0]["params"]["value"].get<double>(), Widened(stored) + payment);
  EXPECT_EQ(top50[0]["params"]["Format"], "RewardedVideo");
  const auto written = first.where("prefs", "key", "userLevelLTV");
  // A single write is required because its value serves below as the starting total of the second
  // launch.
  ASSERT_EQ(written.size(), 1u);

  // No stored value in this scenario: the total comes from the first launch's float alone.
  const ScenarioRun second = install.launch("ltv-top50-next-launch.json");
  ASSERT_EQ(second.exitStatus(), 0);
  ASSERT_FALSE(second.scenario().contains("prefs"));
  // Top50 is missing from this list on purpose: a threshold sent in the first launch must not be
  // sent again after a restart.
  EXPECT_EQ(EventsAmong(second, "firebase", kThresholdEvents), Names{"AdLTV_OneDay_Top40Percent"});
  const auto top40 = ServiceEvents(second, "firebase", "AdLTV_OneDay_Top40Percent");
  ASSERT_EQ(top40.size(), 1u);
  // Taken from the first launch's trace rather than computed again, so the check covers what was
  // really stored. It is narrowed to float because that is the precision in which the total is
  // carried over.
  const double carried = Widened(written[0]["value"].get<double>());
  EXPECT_EQ(top40[0]["params"]["value"].get<double>(), carried + Widened(RewardedRevenue(second)));
}

TEST(LifetimeValueScenarios, OnePaymentOfFiveCentsOnANewInstallSendsAllFiveInOrder) {
  const ScenarioRun run = ScenarioRun::Play("ltv-all-five.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // Guards the literal 0.05 used in the expectations below; a changed scenario stops the test here
  // instead of giving confusing value mismatches.
  ASSERT_EQ(RewardedRevenue(run), 0.05);
  EXPECT_EQ(EventsAmong(run, "firebase", kThresholdEvents), kThresholdEvents);
  for (const auto& r : ServiceEvents(run, "firebase")) {
    // Selects by prefix instead of by `kThresholdEvents`, so an event of this family that is not
    // in the list would have its value and format checked too.
    if (r["name"].get<std::string>().rfind("AdLTV_OneDay_", 0) != 0) continue;
    // All five carry the same total, since one payment takes it from nothing to 0.05 in a single
    // step rather than threshold by threshold.
    EXPECT_EQ(r["params"]["value"].get<double>(), Widened(0.05)) << r["name"];
    EXPECT_EQ(r["params"]["Format"], "RewardedVideo") << r["name"];
  }
  // Five events still mean one stored update: the total is written per payment, not per threshold.
  EXPECT_EQ(run.where("prefs", "key", "userLevelLTV").size(), 1u);
}

TEST(ByteBrewScenarios, LevelCompleteCountsThePaidAdsSinceTheLevelStart) {
  const ScenarioRun run = ScenarioRun::Play("bytebrew-level-counters.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto start = ServiceEvents(run, "bytebrew", "LevelStart");
  const auto complete = ServiceEvents(run, "bytebrew", "LevelComplete");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(complete.size(), 1u);

  // What was paid in between, by format, as ByteBrew saw it.
  int inter = 0, rewarded = 0, rewardedInter = 0, before = 0;
  for (const auto& r : ServiceEvents(run, "bytebrew", "AdPaid")) {
    // The comparison is strict, so a payment at the very time of the level start counts as part of
    // the level.
    if (TimeOf(r) < TimeOf(start[0])) {
      ++before;
      continue;
    }
    const auto format = r["params"]["AdFormat"];
    // Each comparison adds 0 or 1. The spellings are those found in the trace and must stay as
    // they are, or the counters remain at zero and the assertions below stop the test.
    inter += format == "Interestitial";
    rewarded += format == "RewardedVideo";
    rewardedInter += format == "RewardedInterestitial";
  }
  // These pin down what the scenario pays, because the expected strings further down are literals
  // that hold only for this mix of ads.
  ASSERT_EQ(inter, 1);
  ASSERT_EQ(rewarded, 2);
  ASSERT_EQ(rewardedInter, 1);
  ASSERT_GE(before, 1);  // the menu banner, before the level: the start zeroes the counters

  const Json& params = complete[0]["params"];
  EXPECT_EQ(params["LevelNo"], "4");
  EXPECT_EQ(params["LevelType"], "Classic");
  EXPECT_EQ(params["InterWatched"], "1");
  // Both rewarded formats go into this one counter: 2 rewarded videos plus 1 rewarded interstitial
  // give 3. The plain interstitial is counted apart, in `InterWatched`.
  EXPECT_EQ(params["RVWatched"], "3");
  EXPECT_EQ(params["TimeTaken"], "63");  // local clock from 7 s to 70 s
  // Progression calls are records of their own beside the `LevelStart` and `LevelComplete` events,
  // so each level step has to leave both.
  const auto progression = run.where("bytebrew", "call", "progression");
  ASSERT_EQ(progression.size(), 2u);
  EXPECT_EQ(progression[0]["progression"], "started");
  EXPECT_EQ(progression[1]["progression"], "completed");
  EXPECT_EQ(progression[1]["stage"], "4");

  const auto powerUp = ServiceEvents(run, "bytebrew", "PowerUpUsed");
  ASSERT_EQ(powerUp.size(), 1u);
  // Compares the whole object, so an extra or missing parameter fails while the order of the keys
  // does not matter.
  EXPECT_EQ(powerUp[0]["params"], Json::parse(R"({"StandardPowerUpName":"PowerUp2","LevelNo":"4",
                            "LevelType":"Classic","GamePowerUpName":"Scope"})"));
}

TEST(AttributionScenarios, AMaxPaymentBeforeTheFirstFetchReachesFirebaseAndByteBrewOnly) {
  const ScenarioRun run = ScenarioRun::Play("appsflyer-before-fetch.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // The scenario's only two `call` actions are the payments, and their times serve as reference
  // points for everything that follows.
  const auto paidTimes = run.actionTimes("call");
  ASSERT_EQ(paidTimes.size(), 2u);
  const auto init = run.where("appsflyer", "call", "initSDK");
  ASSERT_EQ(init.size(), 1u);
  // The fetch, and with it the attribution start, ends between the two payments.
  ASSERT_GT(TimeOf(init[0]), paidTimes[0]);
  ASSERT_LT(TimeOf(init[0]), paidTimes[1]);

  // Keeps only payments whose platform is Max, so ads paid through another platform in the same
  // run do not disturb the comparison of times.
  const auto maxPaid = [&](const std::string& service) {
    std::vector<double> times;
    for (const auto& r : ServiceEvents(run, service, "AdPaid")) {
      if (r["params"]["AdPlatform"] == "Max") times.push_back(TimeOf(r));
    }
    return times;
  };
  // Exact equality means that each payment is reported in the step in which it was made: neither
  // service queues the early one until the fetch is over.
  EXPECT_EQ(maxPaid("firebase"), paidTimes);
  EXPECT_EQ(maxPaid("bytebrew"), paidTimes);
  std::vector<double> revenueTimes;
  for (const auto& r : run.where("appsflyer", "call", "logAdRevenue")) {
    EXPECT_EQ(r["mediationNetwork"], "applovinmax");
    revenueTimes.push_back(TimeOf(r));
  }
  // The list holds the second payment alone. The first is lost to attribution for good, not sent
  // later once the SDK has started.
  EXPECT_EQ(revenueTimes, std::vector<double>{paidTimes[1]});
  const auto dropped = run.where(
      "log", "text",
      "Quillora: Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in "
      "Scene");
  ASSERT_EQ(dropped.size(), 1u);
  // The matching time ties the message to the first payment; the count of 1 above shows that the
  // second one passed without it.
  EXPECT_EQ(TimeOf(dropped[0]), paidTimes[0]);
}

// The app's rating dialog, opened by the prompt at the configured level (3).
struct RatingCase {
  const char* scenario;
  Names answers;       // of ShowRateUsDialog, in order
  Names ratingEvents;  // Firebase events of the dialog
  bool stored;         // "userhasreviewed" written as 1
  bool googleReview;   // the store's review launched
  const char* hidden;  // an action that found the dialog closed, if any
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a parameter in its
// messages; without it a case would be printed as raw bytes.
void PrintTo(const RatingCase& c, std::ostream* os) {
  *os << c.scenario;
}

class RatingScenarios : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingScenarios, TheDialogRecordsWhatTheUserChose) {
  const RatingCase& c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  Names answers;
  for (const auto& line : LogsStartingWith(run, "gunsim: call ShowRateUsDialog: ")) {
    // The answer is the last word of the line: "gunsim: call ShowRateUsDialog: True" gives "True".
    answers.push_back(line.substr(line.rfind(' ') + 1));
  }
  EXPECT_EQ(answers, c.answers);
  EXPECT_EQ(EventsAmong(run, "firebase", {"UserRatedInGame", "GoodRatingGiven", "BadRatingGiven"}),
            c.ratingEvents);
  const auto stored = run.where("prefs", "key", "userhasreviewed");
  EXPECT_EQ(stored.size(), c.stored ? 1u : 0u);
  // The size check above does not end the test on failure, so this guard keeps the element access
  // valid when nothing was stored.
  if (!stored.empty()) {
    EXPECT_EQ(stored[0]["value"], 1);
  }
  EXPECT_EQ(run.where("review", "call", "launchReviewFlow").size(), c.googleReview ? 1u : 0u);
  if (c.hidden != nullptr) {
    const auto results = run.inputResults(c.hidden);
    // One "hidden" among the results is enough here, because the same action may also succeed at
    // another moment of the run. The exact sequence for `rateStar` is checked in
    // `ShowsOnlyAtTheExactLevel`.
    EXPECT_NE(std::find(results.begin(), results.end(), "hidden"), results.end()) << c.hidden;
  }
}

// The second answer of the first case is False because the rating is stored by then. In the last
// case nothing is stored, so all three prompts get True.
INSTANTIATE_TEST_SUITE_P(
    Paths, RatingScenarios,
    ::testing::Values(
        // Stars 5 then 4, Submit; asked again afterwards.
        RatingCase{"rating-good.json",
                   {"True", "False"},
                   {"UserRatedInGame", "GoodRatingGiven"},
                   true,
                   true,
                   nullptr},
        // Level 4 is not the level; at 3, star 3 and Submit.
        RatingCase{"rating-bad.json",
                   {"False", "True"},
                   {"UserRatedInGame", "BadRatingGiven"},
                   true,
                   false,
                   "rateStar"},
        // Not Now; then a star and the close button; the prompt still comes again.
        RatingCase{
            "rating-not-now.json", {"True", "True", "True"}, {}, false, false, "rateSubmit"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the extension is cut and the
      // dashes are dropped: "rating-not-now.json" becomes "ratingnotnow". Two scenarios that
      // differ only in dashes would clash.
      std::string name = info.param.scenario;
      name = name.substr(0, name.find('.'));
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

TEST(RatingPromptScenarios, ShowsOnlyAtTheExactLevel) {
  const ScenarioRun run = ScenarioRun::Play("rating-bad.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // The message ends with the level reached and then the configured one, so 4/3 is the call at
  // level 4.
  EXPECT_EQ(LogCount(run, "Quillora: Level Not Matched.Rating Dialog will not be shown.4/3"), 1u);
  EXPECT_EQ(LogCount(run, "Quillora: Level Matched.Trying to Show Rating Dialog"), 1u);
  // The same star is tapped twice: at level 4 there is no dialog to receive it, at level 3 there
  // is.
  EXPECT_EQ(run.inputResults("rateStar"), (Names{"hidden", "done"}));
}

TEST(RatingPromptScenarios, AStoredRatingStopsThePromptInLaterLaunches) {
  const Installation install("rating");
  const ScenarioRun rated = install.launch("rating-good.json");
  ASSERT_EQ(rated.exitStatus(), 0);
  // Without this stored flag the second launch would have no reason to refuse, so its checks would
  // prove nothing.
  ASSERT_EQ(rated.where("prefs", "key", "userhasreviewed").size(), 1u);

  const ScenarioRun later = install.launch("rating-again.json");
  ASSERT_EQ(later.exitStatus(), 0);
  EXPECT_EQ(LogCount(later, "Quillora: Cannot Show Review, Already done by User."), 1u);
  EXPECT_EQ(LogsStartingWith(later, "gunsim: call ShowRateUsDialog: "),
            Names{"gunsim: call ShowRateUsDialog: False"});
  EXPECT_EQ(later.inputResults("rateStar"), Names{"hidden"});
  // The later launch only reads the flag; refusing the prompt must not write it again.
  EXPECT_TRUE(later.where("prefs", "key", "userhasreviewed").empty());
}

// The store's review after a good rating, as prepared at start-up and launched once.
struct ReviewCase {
  const char* scenario;
  std::optional<std::string> launchResult;  // none: never launched
  const char* event;                        // Firebase event sent, if any
  const char* logLine;
};

void PrintTo(const ReviewCase& c, std::ostream* os) {
  *os << c.scenario;
}

class ReviewScenarios : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewScenarios, TheStoreAnswerDecidesWhatIsReported) {
  const ReviewCase& c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  // The store's review follows only a good rating, so each case has to get that far before its
  // outcome means anything.
  ASSERT_EQ(EventsAmong(run, "firebase", {"GoodRatingGiven"}), Names{"GoodRatingGiven"});
  const auto launches = run.where("review", "call", "launchReviewFlow");
  if (c.launchResult) {
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0]["result"], *c.launchResult);
  } else {
    EXPECT_TRUE(launches.empty());
  }
  // Both outcomes are collected together, so a case also fails if the opposite event was sent in
  // addition to the expected one.
  const Names sent =
      EventsAmong(run, "firebase", {"inAppReviewDialogShown", "inAppReviewDialogFailed"});
  // The null test comes first because building a string from a null pointer is undefined; no event
  // means an empty list.
  EXPECT_EQ(sent, c.event != nullptr ? Names{c.event} : Names{});
  EXPECT_EQ(LogCount(run, c.logLine), 1u) << c.logLine;
}

// In the last case the preparation already failed, so there is nothing to launch and neither event
// is sent. Tests are named by index, so reordering the cases renames them.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReviewScenarios,
    ::testing::Values(
        ReviewCase{"rating-good.json", "success", "inAppReviewDialogShown",
                   "Quillora: inAppReviewDialog Showing"},
        ReviewCase{"review-launch-error.json", "INTERNAL_ERROR", "inAppReviewDialogFailed",
                   "Quillora: inAppReviewDialog Error While Showing..: INTERNAL_ERROR"},
        ReviewCase{"review-flow-error.json", std::nullopt, nullptr,
                   "Quillora: inAppReviewDialog: Review Manager is Null or _playReviewInfo is "
                   "Null because it has Failed or Shown once."}),
    [](const auto& info) { return std::to_string(info.index); });

// A plain `TEST` that runs once. The parameterised tests are registered under the prefix
// `Outcomes/`, so sharing the suite name causes no conflict of fixtures.
TEST(ReviewScenarios, APreparationErrorIsLoggedWithItsName) {
  const ScenarioRun run = ScenarioRun::Play("review-flow-error.json");
  ASSERT_EQ(run.exitStatus(), 0);
  EXPECT_EQ(LogCount(run, "Quillora: inAppReviewDialog Error While Loading.: PLAY_STORE_NOT_FOUND"),
            1u);
}

// The flexible update, from the check at initialisation to its end.
struct UpdateCase {
  const char* scenario;
  std::vector<std::pair<std::string, std::string>> calls;  // appUpdate {call, result}
  Names lines;                                             // the layer's update lines
  bool restarts;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
  *os << c.scenario;
}

class UpdateScenarios : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateScenarios, RunsAsTheStoreAnswers) {
  const UpdateCase& c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  EXPECT_EQ(StoreCalls(run, "appUpdate"), c.calls);
  Names lines = LogsStartingWith(run, "Quillora: App Update ");
  // Failure lines have another prefix and are appended after the rest. The order is therefore
  // checked within each group but not between them, and a case must list its failure line last.
  for (const auto& line : LogsStartingWith(run, "Quillora: Update Failed")) lines.push_back(line);
  EXPECT_EQ(lines, c.lines);
  // `back()` on an empty vector is undefined, so this has to end the test when the run left no
  // records.
  ASSERT_FALSE(run.records().empty());
  // A restart has to be the very last record: anything traced after the quit would fail here. The
  // count below adds that there is no quit at all in the other cases.
  EXPECT_EQ(run.records().back()["type"] == "quit", c.restarts);
  EXPECT_EQ(run.where("quit", "type", "quit").size(), c.restarts ? 1u : 0u);
}

// A failed check stops after two calls. A failed completion still logs "Finished", since that line
// comes before the completion result, and then adds the failure. The gap after "Days:" in the last
// case is an empty staleness value, so both spaces belong to the text.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UpdateScenarios,
    ::testing::Values(
        UpdateCase{"update-restart.json",
                   {{"createClient", ""},
                    {"getAppUpdateInfo", "success"},
                    {"startUpdate", "success"},
                    {"completeUpdate", "restart"}},
                   {"Quillora: App Update Check is Successful.Starting Update Logic with Staneless "
                    "Days: 3 and Priroty: 2",
                    "Quillora: App Update Started.", "Quillora: App Update Finished."},
                   true},
        UpdateCase{"update-check-error.json",
                   {{"createClient", ""}, {"getAppUpdateInfo", "ERROR_API_NOT_AVAILABLE"}},
                   {"Quillora: App Update Check Failed with Error: ERROR_API_NOT_AVAILABLE"},
                   false},
        UpdateCase{"update-complete-error.json",
                   {{"createClient", ""},
                    {"getAppUpdateInfo", "success"},
                    {"startUpdate", "success"},
                    {"completeUpdate", "ERROR_INSTALL_NOT_ALLOWED"}},
                   {"Quillora: App Update Check is Successful.Starting Update Logic with Staneless "
                    "Days:  and Priroty: 0",
                    "Quillora: App Update Started.", "Quillora: App Update Finished.",
                    "Quillora: Update Failed with Error: ERROR_INSTALL_NOT_ALLOWED"},
                   false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(UpdateScenarios, TheDownloadTakesTheStoresTime) {
  const ScenarioRun run = ScenarioRun::Play("update-restart.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto started = run.where("log", "text", "Quillora: App Update Started.");
  const auto downloaded = run.where("appUpdate", "call", "startUpdate");
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(downloaded.size(), 1u);
  const double seconds = run.scenario()["update"]["downloadSeconds"];
  // The log line marks the start and the `startUpdate` record marks the end of the download, so
  // their difference is the download time, give or take one frame.
  EXPECT_NEAR(TimeOf(downloaded[0]) - TimeOf(started[0]), seconds, run.frameSeconds());
}

// The game's ad-break callback, run every `SDKAdBreakTimer` seconds of game clock once set.
struct AdBreakCase {
  const char* scenario;
  int callbacks;     // within the run
  const char* line;  // the layer's line after each run of the callback, or on the call
};

void PrintTo(const AdBreakCase& c, std::ostream* os) {
  *os << c.scenario;
}

class AdBreakScenarios : public ::testing::TestWithParam<AdBreakCase> {};

TEST_P(AdBreakScenarios, TheCallbackRunsAsTheTimerSays) {
  const AdBreakCase& c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  const auto called =
      run.where("log", "text", "gunsim: call setAdBreakCallBack: YourAdBreakFuntion");
  ASSERT_EQ(called.size(), static_cast<std::size_t>(c.callbacks));
  // The disabled case has no callbacks to measure, so its timer setting is never read.
  if (c.callbacks > 0) {
    const double timer =
        run.scenario()["firebase"]["remote"]["AdsConfig"]["Configs"]["Config"]["SDKAdBreakTimer"];
    // The first interval runs from the action that set the callback. After that each interval is
    // measured from the previous callback, so the one-frame tolerance applies to every interval
    // and does not add up over the run.
    double previous = run.actionTimes("call").at(0);
    for (const auto& r : called) {
      EXPECT_NEAR(TimeOf(r) - previous, timer, run.frameSeconds());
      previous = TimeOf(r);
    }
  }
  // With callbacks the layer's line must appear once for each of them. Without any it appears
  // once, as the answer to the call that tried to set one.
  EXPECT_EQ(LogCount(run, c.line), c.callbacks > 0 ? called.size() : 1u) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Timer, AdBreakScenarios,
    ::testing::Values(AdBreakCase{"ad-break-once.json", 1,
                                  "Quillora: AdBreak Set to Run Only Once."},
                      AdBreakCase{"ad-break-repeats.json", 3, "Quillora: AdBreak Timer Restarted."},
                      AdBreakCase{"ad-break-disabled.json", 0,
                                  "Quillora: AdBreak is Disabled..Make sure it is enabled."}),
    [](const auto& info) { return std::to_string(info.index); });

// The scenario's bytebrew and appsflyer members reach the simulated services.
TEST(ServiceMemberScenarios, AByteBrewThatNeverInitialisesFailsEveryFetchAndDropsLevelEvents) {
  const ScenarioRun run = ScenarioRun::Play("bytebrew-never-initialises.json");
  ASSERT_EQ(run.exitStatus(), 0);
  std::vector<double> retries;
  for (const auto& r : run.where("log", "text", "Quillora BB:: Remote Failed. Trying Again.")) {
    retries.push_back(TimeOf(r));
  }
  EXPECT_EQ(retries, (std::vector<double>{0, 3, 6, 9}));  // every 3 s while reachable
  // The failures come before any request is made: ByteBrew is not asked for its values while it is
  // not initialised.
  EXPECT_TRUE(run.where("bytebrew", "call", "remoteConfig").empty());
  EXPECT_EQ(LogCount(run, "Quillora: ByteBrew has issues cannot log Event."), 1u);
  EXPECT_TRUE(ServiceEvents(run, "bytebrew", "LevelStart").empty());
  // The event is dropped for ByteBrew alone; Firebase still gets its copy, so one service failing
  // does not hold back the other.
  EXPECT_EQ(ServiceEvents(run, "firebase", "LevelStart").size(), 1u);
}

TEST(ServiceMemberScenarios, ByteBrewLatenciesDecideWhenItsRemoteValuesArrive) {
  const ScenarioRun run = ScenarioRun::Play("bytebrew-slow-remote.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const Json& bytebrew = run.scenario()["bytebrew"];
  const auto requests = run.where("bytebrew", "call", "remoteConfig");
  ASSERT_EQ(requests.size(), 1u);
  // The first retry after initialisation asks; the answer takes remoteLatency.
  const double initialised = bytebrew["initLatency"];
  EXPECT_GE(TimeOf(requests[0]), initialised);
  // Retries come every 3 s, so the first one at or after initialisation is less than 3 s late.
  // With a latency of 4 s, for example, the retry at 6 s would ask, inside the window from 4 to 7.
  EXPECT_LT(TimeOf(requests[0]), initialised + 3);
  const auto answered = run.where("log", "text", "Quillora BB:: Byte Brew Update Started");
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_NEAR(TimeOf(answered[0]) - TimeOf(requests[0]), bytebrew["remoteLatency"].get<double>(),
              run.frameSeconds());
}

// All the SDK's callbacks leave records with the same call, `log`; the `method` member tells which
// callback each one came from.
std::vector<Json> AttributionLogs(const ScenarioRun& run, const std::string& method) {
  std::vector<Json> out;
  for (const auto& r : run.where("appsflyer", "call", "log")) {
    if (r["method"] == method) out.push_back(r);
  }
  return out;
}

TEST(ServiceMemberScenarios, AppsFlyerAnswersWithTheScenariosStatusAndConversionError) {
  const ScenarioRun run = ScenarioRun::Play("appsflyer-answers.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto start = run.where("appsflyer", "call", "startSDK");
  ASSERT_EQ(start.size(), 1u);
  const auto response = AttributionLogs(run, "AppsFlyerOnRequestResponse");
  ASSERT_EQ(response.size(), 1u);
  // The leading space belongs to the text. The layer puts the method name directly in front of it,
  // which gives the line expected next.
  EXPECT_EQ(response[0]["text"], " status code 503");
  EXPECT_EQ(LogCount(run, "Quillora: AppsFlyerOnRequestResponse status code 503"), 1u);
  EXPECT_NEAR(TimeOf(response[0]) - TimeOf(start[0]),
              run.scenario()["appsflyer"]["responseLatency"].get<double>(), run.frameSeconds());
  const auto failed = AttributionLogs(run, "onConversionDataFail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["text"], "timeout");
  // Success and failure exclude each other: a conversion error must not be followed by conversion
  // data.
  EXPECT_TRUE(AttributionLogs(run, "onConversionDataSuccess").empty());
}

TEST(ServiceMemberScenarios, AppsFlyerHandsOverTheScenariosConversionData) {
  const ScenarioRun run = ScenarioRun::Play("appsflyer-conversion.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto success = AttributionLogs(run, "onConversionDataSuccess");
  ASSERT_EQ(success.size(), 1u);
  // The text is parsed before the comparison, so key order and spacing in the callback's string do
  // not matter, only the values.
  EXPECT_EQ(Json::parse(success[0]["text"].get<std::string>()),
            run.scenario()["appsflyer"]["conversionData"]);
}

constexpr const char* kNotifications = "com.gunsim.notifications.NotificationCenter";
// 86,400,000 ms, used both as the delay to the first reminder and as the interval between repeats.
constexpr std::int64_t kDayMillis = 24LL * 60 * 60 * 1000;

// The one reminder of a launch: id 1234 on "DailyNotification", a day after the launch and
// every day after that.
void ExpectOneReminder(const ScenarioRun& run, std::int64_t launchMillis) {
  const auto channels = run.androidCalls(kNotifications, "registerChannel");
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0]["args"][0], "DailyNotification");
  // The old reminder outlives the process, so each launch has to cancel it before scheduling, or
  // reminders would pile up.
  EXPECT_EQ(run.androidCalls(kNotifications, "cancelAllNotifications").size(), 1u);
  const auto scheduled = run.androidCalls(kNotifications, "scheduleRepeating");
  ASSERT_EQ(scheduled.size(), 1u);
  // Arguments are checked by position: 0 is the id, 1 the channel, 4 the first firing time and 5
  // the interval. Positions 2 and 3 are left open.
  const Json& args = scheduled[0]["args"];
  EXPECT_EQ(args[0], 1234);
  EXPECT_EQ(args[1], "DailyNotification");
  // For a launch at 1767225600000 the first reminder is due at 1767312000000.
  EXPECT_EQ(args[4].get<std::int64_t>(), launchMillis + kDayMillis);
  EXPECT_EQ(args[5].get<std::int64_t>(), kDayMillis);
  EXPECT_EQ(LogCount(run, "Notification: Daily Notification Canceled."), 1u);
  EXPECT_EQ(LogCount(run, "Notification: Scheduled Success."), 1u);
}

TEST(ReminderScenarios, EveryLaunchSchedulesTheReminderOnce) {
  const Installation install("reminder");
  constexpr std::int64_t kDefaultLaunch = 1767225600000LL;  // 2026-01-01T00:00:00Z
  // Both rounds use one data directory, so the second starts from what the first stored and must
  // still schedule exactly one reminder, not zero or two.
  for (int launch = 0; launch < 2; ++launch) {
    // Adds the launch index to failure messages, which would otherwise look the same for both
    // rounds.
    SCOPED_TRACE(launch);
    const ScenarioRun run = install.launch("sessions.json");
    ASSERT_EQ(run.exitStatus(), 0);
    ExpectOneReminder(run, kDefaultLaunch);
  }
}

TEST(ReminderScenarios, TheReminderFollowsTheLatestLaunchWhateverTheTimeZone) {
  const ScenarioRun run = ScenarioRun::Play("reminder-later.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // Ties the scenario to the literal below, which is the same instant in milliseconds; changing
  // one without the other stops the test here.
  ASSERT_EQ(run.scenario()["device"]["utcStart"], "2026-01-05T10:00:00Z");
  // This launch is 381,600,000 ms, or four days and ten hours, after the default one. The first
  // reminder moves by the same amount, to 1767693600000.
  ExpectOneReminder(run, 1767607200000LL);
}

}  // namespace
