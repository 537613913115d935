/*
 * Drives the in-app update flow against a simulated store. A test launches the app with chosen
 * store options, starts the check, lets simulated seconds pass with Run, then reads the facade's
 * log lines, the appUpdate trace records, the app-open ad pause and the quit flag. The path under
 * test runs from check to start, download and completion, and ends in a restart or a logged error.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ReviewFixture.h"

namespace {

class UpdateFlowTest : public ReviewFixture {
 protected:
  // Called once per case inside the loops below, which then expect exactly one matching line, so
  // each launch has to begin with a fresh record.
  void LaunchWith(sim::SimAppUpdateOptions options) {
    Setup setup;
    setup.update = options;
    Launch(setup);
  }
  // Sets only what the check reports; availability, download time and the answers keep the
  // simulator's defaults.
  static sim::SimAppUpdateOptions Offered(int staleness, int priority) {
    sim::SimAppUpdateOptions o;
    o.stalenessDays = staleness;
    o.priority = priority;
    return o;
  }
  // The frame of the first facade log line `text`, or -1.
  std::int64_t FrameOfLine(const std::string& text) {
    for (const auto& r : engine().trace().ofType("log")) {
      if (r["text"] == "Quillora: " + text) return r.frame;
    }
    return -1;
  }
  // The frame of the first appUpdate record for this call, or -1 if the store has not answered it.
  std::int64_t FrameOfAnswer(const std::string& call) {
    for (const auto& r : engine().trace().ofType("appUpdate")) {
      if (r["call"] == call) return r.frame;
    }
    return -1;
  }
};

TEST_F(UpdateFlowTest, CheckDownloadsInstallsAndRestarts) {
  LaunchWith(Offered(4, 2));
  update().startCheckingForAnUpdate();
  EXPECT_NE(update().UpdateCheckCoroutine, 0u);
  // One second covers the check and the start of the update but not its completion, so the log
  // holds exactly these three lines.
  Run(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "App Update Check is Successful.Starting Update Logic with Staneless "
                         "Days: 4 and Priroty: 2",
                         "App Update Started.", "Temporary OpenAds Paused Enabled"}));
  ASSERT_TRUE(update().appUpdateOptions.has_value());
  EXPECT_EQ(update().appUpdateOptions->type, platform::AppUpdateType::Flexible);
  EXPECT_FALSE(update().appUpdateOptions->allowAssetPackDeletion);
  EXPECT_TRUE(facade().pauseOpenAds);
  Run(10);
  EXPECT_EQ(CountLine("App Update Finished."), 1u);
  EXPECT_EQ(CountLine("Call sent to Enable Temporary OpenAds Paused"), 1u);
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(engine().trace().count("quit"), 1u);
  // The restart must show both as the store's answer and as a single quit of the engine.
  EXPECT_EQ(engine().trace().count(
                "appUpdate", [](const sim::TraceRecord& r) { return r["result"] == "restart"; }),
            1u);
  EXPECT_EQ(CountLine("Update Failed with Error: "), 0u);
}

TEST_F(UpdateFlowTest, EverySuccessfulCheckStartsTheUpdateWhateverItOffers) {
  struct Case {
    std::optional<int> staleness;
    int priority;
    bool available;
    const char* logged;
  };
  // The prefix ends in a space and a missing staleness prints as nothing, so that case reads
  // "Days:", two spaces, then "and Priroty: 0". The cases with available set to false must start
  // the update just the same.
  const std::string prefix =
      "App Update Check is Successful.Starting Update Logic with Staneless Days: ";
  for (const Case& c :
       {Case{4, 2, true, "4 and Priroty: 2"}, Case{std::nullopt, 0, true, " and Priroty: 0"},
        Case{0, 5, true, "0 and Priroty: 5"}, Case{std::nullopt, 0, false, " and Priroty: 0"},
        Case{30, 1, false, "30 and Priroty: 1"}}) {
    SCOPED_TRACE(c.logged);
    sim::SimAppUpdateOptions o;
    o.stalenessDays = c.staleness;
    o.priority = c.priority;
    o.available = c.available;
    LaunchWith(o);
    update().startCheckingForAnUpdate();
    Run(1);
    EXPECT_EQ(CountLine(prefix + c.logged), 1u);
    EXPECT_EQ(CountLine("App Update Started."), 1u);
    EXPECT_EQ(StoreAnswers("appUpdate", "getAppUpdateInfo"), 1u);
  }
}

TEST_F(UpdateFlowTest, AFailedCheckIsLoggedByNameAndEndsTheUpdate) {
  // The error text goes into the log unchanged, so a name with a space in it is tried too.
  for (const std::string error : {"InstallUnavailable", "ApiNotAvailable", "Network Error"}) {
    SCOPED_TRACE(error);
    sim::SimAppUpdateOptions o;
    o.check = error;
    LaunchWith(o);
    update().startCheckingForAnUpdate();
    Run(10);
    EXPECT_EQ(CountLine("App Update Check Failed with Error: " + error), 1u);
    EXPECT_EQ(CountLine("App Update Started."), 0u);
    EXPECT_EQ(StoreAnswers("appUpdate", "startUpdate"), 0u);
    EXPECT_FALSE(update().appUpdateInfoResult.has_value());
    EXPECT_FALSE(facade().pauseOpenAds);
    EXPECT_FALSE(engine().quitRequested());
  }
}

TEST_F(UpdateFlowTest, AFailedCompletionIsLoggedAndTheAppRunsOn) {
  struct Case {
    bool available;
    const char* complete;
    const char* logged;
  };
  // In the last case the store would answer "success", but with no update available nothing was
  // downloaded, and completion fails with UpdateNotDownloaded instead.
  for (const Case& c : {Case{true, "InstallFailed", "InstallFailed"},
                        Case{true, "DownloadNotPresent", "DownloadNotPresent"},
                        Case{false, "success", "UpdateNotDownloaded"}}) {
    SCOPED_TRACE(c.logged);
    sim::SimAppUpdateOptions o;
    o.available = c.available;
    o.complete = c.complete;
    LaunchWith(o);
    update().startCheckingForAnUpdate();
    Run(10);
    // This line marks the end of the download step, so it is logged even when the completion then
    // fails.
    EXPECT_EQ(CountLine("App Update Finished."), 1u);
    EXPECT_EQ(CountLine(std::string("Update Failed with Error: ") + c.logged), 1u);
    EXPECT_FALSE(engine().quitRequested());
    // The completion released the pause: it lifts 15 s after that.
    Run(15);
    EXPECT_FALSE(facade().pauseOpenAds);
  }
}

TEST_F(UpdateFlowTest, TheDownloadIsTestedEveryFrame) {
  // 0.5 and 7.25 are not whole seconds, so a flow that looked at the download once a second would
  // log the finish some frames after the store's answer.
  for (const double download : {0.5, 2.0, 7.25}) {
    SCOPED_TRACE(download);
    sim::SimAppUpdateOptions o;
    o.downloadSeconds = download;
    // A failed completion keeps the app running, so the pause can still be read afterwards.
    o.complete = "InstallFailed";
    LaunchWith(o);
    update().startCheckingForAnUpdate();
    Run(1 + download);
    const auto answered = FrameOfAnswer("startUpdate");
    // Without this check, a missing answer and a missing log line would both be -1 and compare as
    // equal.
    ASSERT_GE(answered, 0);
    EXPECT_EQ(FrameOfLine("App Update Finished."), answered);
    EXPECT_TRUE(facade().pauseOpenAds);
  }
}

TEST_F(UpdateFlowTest, TheAppOpenPauseHoldsWhileDownloading) {
  sim::SimAppUpdateOptions o;
  o.downloadSeconds = 20;
  LaunchWith(o);
  update().startCheckingForAnUpdate();
  Run(1);
  // Losing and regaining focus is what would bring up an app-open ad; the pause must turn it away
  // with a log line.
  engine().setFocus(false);
  Run(1);
  engine().setFocus(true);
  EXPECT_EQ(CountLine("Cannot Show Open Ads because they are Temporarily Disabled."), 1u);
  // This brings the run to 18 s, short of the 20 s download but past the 15 s after which a
  // released pause lifts. A release at the start of the download would show here.
  Run(16);
  EXPECT_TRUE(facade().pauseOpenAds);
  EXPECT_EQ(CountLine("App Update Finished."), 0u);
}

TEST_F(UpdateFlowTest, ARunChecksOnce) {
  LaunchWith(Offered(1, 1));
  update().startCheckingForAnUpdate();
  // The second call comes before any frame has run and the third after the check was answered;
  // neither may create another client.
  update().startCheckingForAnUpdate();
  Run(1);
  update().startCheckingForAnUpdate();
  Run(1);
  EXPECT_EQ(updateService().clientsCreated(), 1);
  EXPECT_EQ(StoreAnswers("appUpdate", "getAppUpdateInfo"), 1u);
  EXPECT_EQ(CountLine("App Update Started."), 1u);
}

TEST_F(UpdateFlowTest, WithoutAServiceTheCheckFailsByName) {
  Launch();
  update().setAppUpdateService(nullptr);
  update().startCheckingForAnUpdate();
  // The failure is logged within the call itself, as no Run comes before this check.
  EXPECT_EQ(Lines(), std::vector<std::string>{
                         "App Update Check Failed with Error: AppUpdateServiceMissing"});
}

}  // namespace
