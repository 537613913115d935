// The failure matrix: one scenario per failing service or bad input. In every row the app
// reaches the main menu (or the no-internet dialog first, where the check says so), the gun
// fires, no ad is shown that the configuration forbids, and the run ends normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scenarios/ScenarioRun.h"

namespace {

using Json = ScenarioRun::Json;
namespace fs = std::filesystem;

// What holds in every row, read from the trace.
void ExpectTheAppCarriesOn(const ScenarioRun& run) {
  ASSERT_EQ(run.exitStatus(), 0);
  for (const auto& r : run.records()) EXPECT_NE(r["type"], "quit") << "the app quit";
  const auto scenes = run.where("scene", "name", "MainMenu");
  bool menu = false;
  for (const auto& s : scenes) menu = menu || s["event"] == "activated";
  EXPECT_TRUE(menu) << "the main menu never came up";

  // The gun fires once the finger is down on it.
  const double down = run.actionTimes("pointerDown").back();
  int shots = 0;
  for (const auto& r : run.where("sound", "event", "play")) {
    shots +=
        r["t"].get<double>() >= down && r["source"].get<std::string>().rfind("Weapon_", 0) == 0;
  }
  EXPECT_GT(shots, 0) << "the gun did not fire";

  // The configuration (shipped or the row's) forbids medium rectangles, and app-open ads
  // before the second session; each interstitial needs a request (a gun chosen or back).
  const Json config = run.adsConfig();
  ASSERT_FALSE(config["BannerAds"]["MedRect"]["Enabled"].get<bool>());
  ASSERT_GT(config["OpenAds"]["OpenAd"]["LaunchOpenAdSessionNumber"].get<int>(), 1);
  std::size_t interstitials = 0;
  for (const auto& network : {"admob", "max"}) {
    // AdMob full-screen shows and banner views; MAX shows, banner and medium-rectangle views.
    for (const auto& call : {"show", "createBannerView", "createView", "showView"}) {
      for (const auto& r : run.adCalls(network, call)) {
        EXPECT_NE(r["format"], "mrec") << r.dump();
        EXPECT_NE(r["format"], "appOpen") << r.dump();
        interstitials += r["format"] == "interstitial";
      }
    }
  }
  EXPECT_LE(interstitials, run.actionTimes("tapGun").size() + run.actionTimes("back").size());
}

std::size_t FullScreenShows(const ScenarioRun& run) {
  return run.adCalls("admob", "show").size() + run.adCalls("max", "show").size();
}

bool Logged(const ScenarioRun& run, const std::string& prefix) {
  for (const auto& line : run.logLines()) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

TEST(FailureMatrix, ConsentError) {
  const ScenarioRun run = ScenarioRun::Play("consent-error.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_TRUE(Logged(run, "Quillora: Error in OnConsentInfoUpdated "));
}

TEST(FailureMatrix, ConsentThatForbidsAds) {
  const ScenarioRun run = ScenarioRun::Play("consent-forbids-ads.json");
  ExpectTheAppCarriesOn(run);
  // Nothing starts the networks without consent, and nothing asks them for an ad: not the
  // gates, not the returns to the app.
  EXPECT_TRUE(run.adCalls("admob", "initialize").empty());
  EXPECT_TRUE(run.adCalls("max", "initialize").empty());
  EXPECT_TRUE(run.adCalls("admob", "load").empty());
  EXPECT_TRUE(run.adCalls("max", "load").empty());
  ASSERT_EQ(run.actionTimes("focus").size(), 4u);
  EXPECT_TRUE(Logged(run, "Quillora: Ads are not allowed by the user's consent."));
}

TEST(FailureMatrix, FirebaseDependenciesMissing) {
  const ScenarioRun run = ScenarioRun::Play("firebase-missing.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_TRUE(Logged(run, "Could not resolve all Firebase dependencies: UnavailableOther"));
}

TEST(FailureMatrix, FetchFailure) {
  const ScenarioRun run = ScenarioRun::Play("fetch-failure.json");
  ExpectTheAppCarriesOn(run);
  // The server's document would switch the layer's log off; a failed fetch serves nothing.
  EXPECT_FALSE(Logged(run, "Quillora: All Logs are Disabled"));
  EXPECT_TRUE(Logged(run, "Quillora: FirebaseFetchData:Complete:"));
}

TEST(FailureMatrix, ActivationFailure) {
  const ScenarioRun run = ScenarioRun::Play("activation-failure.json");
  ExpectTheAppCarriesOn(run);
  // No remote value applies, so the local document's settings stand, its switch for logging
  // ad requests among them.
  ASSERT_TRUE(run.adsConfig()["Configs"]["Config"]["LogAdRequests"].get<bool>());
  EXPECT_FALSE(Logged(run, "Quillora: Not logging ADREQUESTS to FB"));
  EXPECT_FALSE(run.where("analytics", "name", "AdRequest").empty());
}

TEST(FailureMatrix, EveryUnitWithoutFill) {
  const ScenarioRun run = ScenarioRun::Play("no-fill.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_EQ(FullScreenShows(run), 0u);
}

TEST(FailureMatrix, NoNetworkEverAnswersItsInitialisation) {
  const ScenarioRun run = ScenarioRun::Play("networks-never-start.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_FALSE(Logged(run, "Quillora: Max SDK Initted."));
}

TEST(FailureMatrix, OfflineWithTheCheckOnThenBackOnline) {
  const ScenarioRun run = ScenarioRun::Play("offline-check-on.json");
  ExpectTheAppCarriesOn(run);
  std::vector<std::string> retries;
  for (const auto& r : run.where("input", "do", "noInternetRetry")) {
    retries.push_back(r["result"].get<std::string>());
  }
  // The dialog holds while offline; the first retry online closes it.
  EXPECT_EQ(retries, (std::vector<std::string>{"done", "done", "hidden"}));
}

TEST(FailureMatrix, OfflineWithTheCheckOff) {
  const ScenarioRun run = ScenarioRun::Play("offline-check-off.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_TRUE(Logged(run, "Quillora: No Internet Dialog is Disabled."));
}

TEST(FailureMatrix, RemoteAdsConfigThatIsNotJson) {
  const ScenarioRun run = ScenarioRun::Play("remote-adsconfig-not-json.json");
  ExpectTheAppCarriesOn(run);
  // The shipped configuration stays: its AdMob banner still comes up.
  EXPECT_FALSE(run.adCalls("admob", "createBannerView").empty());
}

// With no configuration anywhere, the start-up finds nothing to start: no ad at all, but the
// player still leaves the splash.
TEST(FailureMatrix, ShippedAdsConfigThatIsNotJsonAndNoRemoteOne) {
  const ScenarioRun run = ScenarioRun::Play("local-adsconfig-not-json.json");
  ExpectTheAppCarriesOn(run);
  EXPECT_TRUE(Logged(run,
                     "Quillora: Exception Helper Message: StartOpenAdLogic: OpenAds Json "
                     "Object is Null. Check JSON"));
  EXPECT_EQ(FullScreenShows(run), 0u);
  EXPECT_TRUE(run.adCalls("admob", "createBannerView").empty());
  EXPECT_TRUE(run.adCalls("max", "createView").empty());
}

TEST(FailureMatrix, StoredSettingsFileThatIsGarbage) {
  const fs::path dir = fs::temp_directory_path() / ("gunsim-garbage-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite", std::ios::binary) << "this is no database\x01\x02\x03";
  const ScenarioRun run = ScenarioRun::Play("garbage-settings.json", dir.string());
  ExpectTheAppCarriesOn(run);
  bool movedAside = false;
  for (const auto& r : run.where("log", "level", "warning")) {
    movedAside =
        movedAside || r["text"].get<std::string>().find("moved it aside") != std::string::npos;
  }
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.corrupt-1"));
  // The app starts over with defaults: this is session 1.
  const auto sessions = run.where("prefs", "key", "SDKsessionNumber");
  ASSERT_FALSE(sessions.empty());
  EXPECT_EQ(sessions.front()["value"], 1);
  fs::remove_all(dir);
}

}  // namespace
