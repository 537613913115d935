// The monetisation layer's start-up as the traces of whole runs show it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ScenarioRun.h"

namespace {

using Json = ScenarioRun::Json;

constexpr const char* kNotReady = "Quillora: Firebase is not Ready to use for Analytics.";
constexpr const char* kLogsOff = "Quillora: All Logs are Disabled";

std::size_t Count(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

std::vector<std::string> EventNames(const ScenarioRun& run) {
  std::vector<std::string> names;
  for (const auto& r : run.where("analytics", "service", "firebase")) {
    names.push_back(r["name"].get<std::string>());
  }
  return names;
}

double FirstLogTime(const ScenarioRun& run, const std::string& text) {
  for (const auto& r : run.where("log", "text", text)) return r["t"].get<double>();
  return -1;
}

TEST(LayerScenarios, TwoLaunchesOfOneInstallationAreSessionsOneAndTwo) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("gunsim-sessions-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::vector<int> sessions;
  for (int launch = 0; launch < 2; ++launch) {
    const ScenarioRun run = ScenarioRun::Play("sessions.json", dir.string());
    ASSERT_EQ(run.exitStatus(), 0);
    for (const auto& r : run.where("prefs", "key", "SDKsessionNumber")) {
      sessions.push_back(r["value"].get<int>());
    }
  }
  std::filesystem::remove_all(dir);
  EXPECT_EQ(sessions, (std::vector<int>{1, 2}));
}

TEST(LayerScenarios, StartUpWritesTheVersionAndDropsTheEarlySdkInfoRequest) {
  const ScenarioRun run = ScenarioRun::Play("sessions.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto version = run.where("log", "text", "SDK VERSION: Quilloras_4.3");
  ASSERT_EQ(version.size(), 1u);
  // initQuillora asks for "SDKInfo" before Firebase is up: dropped with the not-ready line of
  // the same frame, never sent later (there is no queue).
  const auto notReady = run.where("log", "text", kNotReady);
  ASSERT_FALSE(notReady.empty());
  EXPECT_EQ(notReady.front()["frame"], version.front()["frame"]);
  const auto names = EventNames(run);
  EXPECT_EQ(std::count(names.begin(), names.end(), "SDKInfo"), 0);
  // The menu arrives through the fetch and its first event does reach Firebase.
  EXPECT_EQ(run.where("scene", "event", "activated").size(), 2u);
  EXPECT_GE(std::count(names.begin(), names.end(), "MainMenu"), 1);
}

struct RemoteCase {
  const char* scenario;
  bool applied;
};

class RemoteAdsConfig : public ::testing::TestWithParam<RemoteCase> {};

// A remote document that switches the layer's log off: 50 characters are ignored, 51 applied.
TEST_P(RemoteAdsConfig, ReplacesTheLocalOneOnlyWhenLongerThanFiftyCharacters) {
  const RemoteCase c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  const auto lines = run.logLines();
  EXPECT_EQ(Count(lines, kLogsOff), c.applied ? 1u : 0u);
  // The gun choice after the fetch still logs through the layer only while its log is on.
  const bool layerLineAfterFetch =
      std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Quillora: FBEvent Loged: Gun_Selected", 0) == 0;
      });
  EXPECT_EQ(layerLineAfterFetch, !c.applied);
  // The events themselves are sent either way.
  const auto names = EventNames(run);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Gun_SelectedDesert Eagle"), 1);
}

INSTANTIATE_TEST_SUITE_P(Threshold, RemoteAdsConfig,
                         ::testing::Values(RemoteCase{"remote-adsconfig-50.json", false},
                                           RemoteCase{"remote-adsconfig-51.json", true}));

struct CountryCase {
  const char* scenario;
  const char* openAdAndBannerNetwork;
};

class CountryRule : public ::testing::TestWithParam<CountryCase> {};

// A device stored as being in Russia, with the shipped document that puts the app-open ad and
// the banner on Google AdMob: a fetch with the switch on moves both to AppLovin MAX; the switch
// off, or the local document alone (Firebase unavailable), leaves them where they are.
TEST_P(CountryRule, MovesTheAppOpenAdAndTheBannerOnlyAfterAFetchWithTheSwitchOn) {
  const CountryCase c = GetParam();
  const ScenarioRun run = ScenarioRun::Play(c.scenario);
  ASSERT_EQ(run.exitStatus(), 0);
  const Json shipped = run.adsConfig();
  ASSERT_EQ(shipped["OpenAds"]["OpenAd"]["Network"], 2);
  ASSERT_EQ(shipped["BannerAds"]["SimpleBanner"]["Network"], 2);
  for (const char* format : {"appOpen", "banner"}) {
    std::vector<std::string> networks;
    for (const auto& r : run.where("ad", "format", format)) {
      const std::string call = r["call"].get<std::string>();
      if (call == "show" || call == "showView" || call == "createView" ||
          call == "createBannerView") {
        networks.push_back(r["network"].get<std::string>());
      }
    }
    ASSERT_FALSE(networks.empty()) << format;
    EXPECT_TRUE(std::all_of(networks.begin(), networks.end(), [&c](const std::string& n) {
      return n == c.openAdAndBannerNetwork;
    })) << format;
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, CountryRule,
                         ::testing::Values(CountryCase{"country-rule.json", "max"},
                                           CountryCase{"country-rule-off.json", "admob"},
                                           CountryCase{"country-rule-local-only.json", "admob"}));

// Offline with the check on, a gun choice brings up the no-internet dialog over the game: only
// its own buttons can be reached, so nothing behind it is tapped or fired.
TEST(LayerScenarios, TheNoInternetDialogCoversTheGame) {
  const ScenarioRun run = ScenarioRun::Play("no-internet-dialog-covers.json");
  ASSERT_EQ(run.exitStatus(), 0);
  std::vector<std::string> inputs;
  for (const auto& r : run.where("input", "type", "input")) {
    inputs.push_back(r["do"].get<std::string>() + " " + r["result"].get<std::string>());
  }
  EXPECT_EQ(inputs,
            (std::vector<std::string>{"online done", "tapGun done", "noInternetRetry done",
                                      "back hidden", "tapGun hidden", "pointerDown hidden"}));
  EXPECT_TRUE(run.where("sound", "event", "play").empty());
}

TEST(LayerScenarios, FailedFetchStillAppliesConfigsAndStoresTheInternetCheck) {
  const ScenarioRun run = ScenarioRun::Play("fetch-failure.json");
  ASSERT_EQ(run.exitStatus(), 0);
  const auto stored = run.where("prefs", "key", "EnableNoInternetCheck");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["value"], 0);  // the shipped configuration's value
  const auto lines = run.logLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Quillora: FirebaseFetchData:Complete: EnableLogs:True", 0) == 0;
  }));
  EXPECT_EQ(run.where("scene", "event", "activated").size(), 2u);
}

TEST(LayerScenarios, MissingFirebaseDependenciesSkipEveryEventWithItsNotReadyLine) {
  const ScenarioRun run = ScenarioRun::Play("firebase-missing.json");
  ASSERT_EQ(run.exitStatus(), 0);
  EXPECT_TRUE(EventNames(run).empty());
  // The menu's two "MainMenu" reports and the gun choice's two events, each dropped.
  EXPECT_GE(Count(run.logLines(), kNotReady), 4u);
  EXPECT_EQ(run.where("scene", "event", "activated").size(), 2u);
  // The gun screen works without the layer's analytics.
  EXPECT_FALSE(run.where("input", "result", "done").empty());
}

TEST(LayerScenarios, OfflineWithTheCheckOnHoldsTheDialogAtATenthOfGameSpeedUntilARetryWorks) {
  const ScenarioRun run = ScenarioRun::Play("offline-check.json");
  ASSERT_EQ(run.exitStatus(), 0);
  std::vector<std::string> retries;
  for (const auto& r : run.where("input", "do", "noInternetRetry")) {
    retries.push_back(r["result"].get<std::string>());
  }
  // Offline: the dialog is up and stays up; online: the retry closes it.
  EXPECT_EQ(retries, (std::vector<std::string>{"done", "done", "hidden"}));
  const auto names = EventNames(run);
  EXPECT_GE(std::count(names.begin(), names.end(), "NoInternetConnection"), 1);
  // The five-second backup counts game time: at a tenth of the speed until the retry at 6 s it
  // is far later than the 5.4 s of a normal launch.
  EXPECT_GT(FirstLogTime(run, "Firebase Not initialized timely, overriding Firebase."), 9.0);
}

TEST(LayerScenarios, BackgroundPanelAndTrackingStatusThroughTheRunnersActions) {
  const ScenarioRun run = ScenarioRun::Play("backgrounds-and-att.json");
  ASSERT_EQ(run.exitStatus(), 0);
  // A background button is out of reach until its panel is open; then its choice is stored.
  EXPECT_EQ(run.inputResults("selectBackground"), (std::vector<std::string>{"hidden", "done"}));
  EXPECT_EQ(run.inputResults("openBackgrounds"), std::vector<std::string>{"done"});
  const auto stored = run.where("prefs", "key", "BackgroundID");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["value"], 2);
  EXPECT_EQ(stored[0]["t"], 10.0);
  const auto names = EventNames(run);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Open_Backgrounds"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Select_Background2"), 1);

  // Every status is answered with the line; only one other than 100 starts Firebase again.
  EXPECT_EQ(run.inputResults("attStatus"), (std::vector<std::string>{"done", "done"}));
  EXPECT_EQ(run.where("log", "text", "Quillora: ByeBrew Initiated...").size(), 2u);
  std::vector<double> ready;
  for (const auto& r : run.where("log", "text", "Quillora: Firebase is ready")) {
    ready.push_back(r["t"].get<double>());
  }
  ASSERT_EQ(ready.size(), 2u) << "the launch's and the one status 3 started";
  EXPECT_LT(ready[0], 11.0);
  EXPECT_GT(ready[1], 11.5);
  EXPECT_LT(ready[1], 12.0);

  // With no dialog up its quit button is not there to press, and the run goes on.
  EXPECT_EQ(run.inputResults("noInternetQuit"), std::vector<std::string>{"hidden"});
  EXPECT_TRUE(run.where("quit", "type", "quit").empty());
}

TEST(LayerScenarios, TheNoInternetDialogsQuitButtonEndsTheApp) {
  const ScenarioRun run = ScenarioRun::Play("no-internet-quit.json");
  ASSERT_EQ(run.exitStatus(), 0);
  EXPECT_EQ(run.inputResults("noInternetQuit"), std::vector<std::string>{"done"});
  const auto names = EventNames(run);
  EXPECT_EQ(std::count(names.begin(), names.end(), "AppQuitNoInternet"), 1);
  const auto quit = run.where("quit", "type", "quit");
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_EQ(quit[0]["t"], 6.0);
  EXPECT_EQ(quit[0], run.records().back()) << "nothing after the quit";
  EXPECT_TRUE(run.where("input", "do", "tapGun").empty()) << "the app was gone by then";
}

}  // namespace
