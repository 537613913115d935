#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Cli.h"
#include "app/RunCommand.h"
#include "app/config/ConfigCheckCommand.h"
#include "platform/sim/SimLogger.h"
#include "platform/sim/SqlitePrefs.h"
#include "platform/sim/Trace.h"
#include "tests/support/FileText.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> ParseLines(const std::string& text) {
  std::vector<nlohmann::json> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

bool IsEmptyDir(const fs::path& dir) {
  return fs::is_directory(dir) && fs::is_empty(dir);
}

// Runs the command line in-process, in a scratch directory of its own.
class CliRun : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = fs::temp_directory_path() /
               ("gunsim-cli-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path file = scratch_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "gunsim");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    out_.str("");
    err_.str("");
    return Cli::main(static_cast<int>(argv.size()), argv.data(), GUNSIM_ASSETS_DIR, out_, err_);
  }

  fs::path scratch_;
  std::ostringstream out_;
  std::ostringstream err_;
};

struct Unusable {
  const char* name;
  const char* text;
  const char* field;  // the field the error line names
};

class CliRefusesScenario : public CliRun, public testing::WithParamInterface<Unusable> {};

TEST_P(CliRefusesScenario, WithExit2OneLineAndNothingWritten) {
  const fs::path scenario = write("bad.json", GetParam().text);
  const fs::path existing = scratch_ / "existing";
  fs::create_directories(existing);
  const fs::path absent = scratch_ / "absent";
  const fs::path trace = scratch_ / "trace.jsonl";

  for (const fs::path& dataDir : {existing, absent}) {
    SCOPED_TRACE(dataDir.string());
    EXPECT_EQ(
        run({"run", scenario.string(), "--trace", trace.string(), "--data-dir", dataDir.string()}),
        RunCommand::kUnusableScenario);
    const std::string err = err_.str();
    EXPECT_EQ(err.rfind(scenario.string() + ": " + GetParam().field, 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(trace));
  }
  EXPECT_TRUE(IsEmptyDir(existing));
  EXPECT_FALSE(fs::exists(absent));
}

INSTANTIATE_TEST_SUITE_P(
    Unusable, CliRefusesScenario,
    testing::Values(Unusable{"NotJson", "{\"actions\": [", "not JSON"},
                    Unusable{"UnknownAction",
                             "{\"actions\": [{\"at\": 1, \"do\": \"tapGun\", \"gun\": 1}, "
                             "{\"at\": 2, \"do\": \"reload\"}]}",
                             "actions[1].do"},
                    Unusable{"WrongType", "{\"device\": {\"online\": \"yes\"}}", "device.online"},
                    Unusable{"NegativeTime", "{\"actions\": [{\"at\": -1, \"do\": \"back\"}]}",
                             "actions[0].at"},
                    Unusable{"UnknownMember", "{\"runFor\": 1, \"speed\": 2}", "speed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliRun, RefusesAMissingScenarioFileWithExit2) {
  const fs::path dataDir = scratch_ / "data";
  EXPECT_EQ(run({"run", (scratch_ / "none.json").string(), "--data-dir", dataDir.string()}),
            RunCommand::kUnusableScenario);
  EXPECT_NE(err_.str().find("none.json"), std::string::npos);
  EXPECT_FALSE(fs::exists(dataDir));
}

TEST_F(CliRun, FailsWithExit1ForOtherFaults) {
  const fs::path scenario = write("ok.json", "{\"runFor\": 0.1}");
  const fs::path aFile = write("not-a-dir", "x");
  // Settings files no run could write to: a link to nothing, and a directory in its place.
  const fs::path brokenLink = scratch_ / "broken-link";
  fs::create_directories(brokenLink);
  fs::create_symlink(scratch_ / "nowhere" / "prefs.sqlite", brokenLink / "prefs.sqlite");
  const fs::path folderInPlace = scratch_ / "folder-in-place";
  fs::create_directories(folderInPlace / "prefs.sqlite");
  const fs::path cacheFolder = scratch_ / "cache-folder";
  fs::create_directories(cacheFolder / "firebase_remote_config.json");
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{"run", scenario.string(), "--data-dir", aFile.string()}, "data directory is a file"},
      // A directory that takes no file, even for root: nothing could be kept there.
      {{"run", scenario.string(), "--data-dir", "/proc/self/fdinfo"},
       "data directory cannot be written"},
      {{"run", scenario.string(), "--data-dir", brokenLink.string()},
       "settings file is a link to nothing"},
      {{"run", scenario.string(), "--data-dir", folderInPlace.string()},
       "settings file is a directory"},
      {{"run", scenario.string(), "--data-dir", cacheFolder.string()},
       "remote configuration's cache is a directory"},
      {{"run", scenario.string(), "--trace", (scratch_ / "no/such/dir/t.jsonl").string()},
       "trace file cannot be created"},
      {{"run", scenario.string(), "--speed", "2"}, "unknown option"},
      {{"run", scenario.string(), "--report", ""}, "report to no file"},
      {{"run", scenario.string(), "--report", "-"}, "report to standard output"},
      {{"run", scenario.string(), "--trace", ""}, "trace to no file"},
      {{"run", scenario.string(), "--trace", "/dev/stdout"}, "trace beside the summary"},
      {{"run"}, "no scenario"},
      {{}, "no subcommand"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), RunCommand::kFailed) << c.why;
    EXPECT_FALSE(err_.str().empty()) << c.why;
  }
}

// An output that names the scenario, the other output or a stored file of the data directory
// would lose it: refused before anything is written, and what was there stays.
TEST_F(CliRun, RefusesOutputsThatWouldOverwriteWhatTheRunKeeps) {
  const std::string scenarioText = "{\"runFor\": 0.1}";
  const fs::path scenario = write("keep.json", scenarioText);
  const fs::path dataDir = scratch_ / "data";
  ASSERT_EQ(run({"run", scenario.string(), "--quiet", "--trace", (scratch_ / "first").string(),
                 "--data-dir", dataDir.string()}),
            RunCommand::kCompleted)
      << err_.str();
  const fs::path settings = dataDir / sim::SqlitePrefs::kFileName;
  const std::string settingsBytes = test_support::FileText(settings);
  ASSERT_FALSE(settingsBytes.empty());
  const fs::path linkToScenario = scratch_ / "link.json";
  fs::create_symlink(scenario, linkToScenario);
  const std::string out = (scratch_ / "out").string();

  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{"--trace", scenario.string()}, "the trace over the scenario"},
      {{"--trace", linkToScenario.string()}, "the trace over the scenario by a link"},
      {{"--trace", (scratch_ / "." / "keep.json").string()},
       "the trace over the scenario, respelt"},
      {{"--report", scenario.string()}, "the report over the scenario"},
      {{"--trace", out, "--report", out}, "the report over the trace"},
      {{"--trace", settings.string(), "--data-dir", dataDir.string()},
       "the trace over the settings"},
      {{"--report", (dataDir / "prefs.sqlite-wal").string(), "--data-dir", dataDir.string()},
       "the report over the settings' journal"},
      {{"--trace", (dataDir / "firebase_remote_config.json.tmp").string(), "--data-dir",
        dataDir.string()},
       "the trace over the cache's temporary file"},
      {{"--trace", (dataDir / ".gunsim-lock").string(), "--data-dir", dataDir.string()},
       "the trace over the data directory's lock"},
      {{"--report", (dataDir / ".gunsim-write-check").string(), "--data-dir", dataDir.string()},
       "the report over the data directory's write check"},
      // A damaged settings file moved aside is kept for the user, never written over.
      {{"--trace", (dataDir / "prefs.sqlite.corrupt-1").string(), "--data-dir", dataDir.string()},
       "the trace over a settings file moved aside"},
      {{"--report", (dataDir / "prefs.sqlite.corrupt-1-wal").string(), "--data-dir",
        dataDir.string()},
       "the report over the journal of a settings file moved aside"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"run", scenario.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run(args), RunCommand::kFailed) << c.why;
    EXPECT_NE(err_.str().find("would"), std::string::npos) << c.why << ": " << err_.str();
    EXPECT_EQ(test_support::FileText(scenario), scenarioText) << c.why;
    EXPECT_EQ(test_support::FileText(settings), settingsBytes) << c.why;
    EXPECT_FALSE(fs::exists(out)) << c.why;
  }
  // Relative names none of whose parts exists yet, spelt two ways.
  const std::string fresh = "gunsim-fresh-" + std::to_string(getpid());
  const Case relative[] = {
      {{"--trace", fresh + "/q.jsonl", "--report", "./" + fresh + "/q.jsonl"},
       "the report over the trace, relative"},
      {{"--data-dir", fresh + "/data", "--trace", "./" + fresh + "/data/prefs.sqlite"},
       "the trace over the settings of a data directory still to be made"},
      {{"--data-dir", fresh + "/data/", "--report", fresh + "/data/prefs.sqlite"},
       "the report over the settings of a data directory named with a slash"},
  };
  for (const auto& c : relative) {
    std::vector<std::string> args = {"run", scenario.string(), "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(run(args), RunCommand::kFailed) << c.why;
    EXPECT_NE(err_.str().find("would"), std::string::npos) << c.why << ": " << err_.str();
    EXPECT_FALSE(fs::exists(fresh)) << c.why;
    fs::remove_all(fresh);
  }
  // Beside the stored files, in the data directory, is fine; so is their name in another folder.
  EXPECT_EQ(run({"run", scenario.string(), "--quiet", "--trace", (dataDir / "trace.jsonl").string(),
                 "--data-dir", dataDir.string()}),
            RunCommand::kCompleted)
      << err_.str();
  EXPECT_EQ(
      run({"run", scenario.string(), "--quiet", "--trace",
           (scratch_ / sim::SqlitePrefs::kFileName).string(), "--data-dir", dataDir.string()}),
      RunCommand::kCompleted)
      << err_.str();
}

// A data directory this command made for a launch that never came (the run failed before it)
// is taken away again, with the folders made for it; one a launch used stays.
TEST_F(CliRun, ADataDirectoryMadeForALaunchThatNeverCameIsRemoved) {
  const fs::path scenario = write("s.json", "{\"runFor\": 0.1}");
  const fs::path made = scratch_ / "new";
  const fs::path dataDir = made / "deeper" / "data";
  EXPECT_EQ(run({"run", scenario.string(), "--data-dir", dataDir.string(), "--trace",
                 (scratch_ / "no" / "such" / "t.jsonl").string()}),
            RunCommand::kFailed);
  EXPECT_EQ(err_.str(), "gunsim: " + (scratch_ / "no" / "such" / "t.jsonl").string() +
                            ": cannot write the trace file: No such file or directory\n");
  EXPECT_FALSE(fs::exists(made));
  // One that was there already stays, whatever happens.
  fs::create_directories(dataDir);
  EXPECT_EQ(run({"run", scenario.string(), "--data-dir", dataDir.string(), "--trace",
                 (scratch_ / "no" / "t.jsonl").string()}),
            RunCommand::kFailed);
  EXPECT_TRUE(fs::is_directory(dataDir));
  fs::remove_all(made);
  EXPECT_EQ(run({"run", scenario.string(), "--quiet", "--data-dir", dataDir.string(), "--trace",
                 (scratch_ / "t.jsonl").string()}),
            RunCommand::kCompleted)
      << err_.str();
  EXPECT_TRUE(fs::exists(dataDir / sim::SqlitePrefs::kFileName));
}

// A word that names no command, or an empty scenario name, is said to be so.
TEST_F(CliRun, AnUnknownCommandOrAnEmptyScenarioNameIsNamed) {
  const fs::path ok = write("ok.json", "{\"runFor\": 0.1}");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {{"bogus"},
       RunCommand::kFailed,
       "gunsim: unknown command 'bogus' (run, play or config; --help lists them)\n"},
      {{"config", "nosuch"},
       ConfigCheckCommand::kUnusableArguments,
       "gunsim config: unknown tool 'nosuch' (check)\n"},
      {{"run", ""},
       RunCommand::kUnusableScenario,
       "gunsim: run: the scenario's file name is empty\n"},
      {{"run", "a\nb.json"}, RunCommand::kUnusableScenario, nullptr},
      {{"run", ok.string(), "--trace", (scratch_ / "no" / "a\nb.jsonl").string()},
       RunCommand::kFailed,
       nullptr},
      {{"config", "check", "no\nsuch.json"}, ConfigCheckCommand::kUnusableArguments, nullptr},
  };
  EXPECT_EQ(run({"config", "--help"}), RunCommand::kCompleted) << err_.str();
  EXPECT_NE(out_.str().find("check"), std::string::npos) << "the tools listed";
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.args[0];
    if (c.line != nullptr) {
      EXPECT_EQ(err_.str(), c.line);
    }
    // One line, whatever the names hold.
    const std::string text = err_.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

// Built without the window, play cannot open one: the status the run command falls back on.
TEST_F(CliRun, PlayWithoutTheWindowBuiltCannotOpenOne) {
  EXPECT_EQ(run({"play"}), Cli::kNoWindow);
  EXPECT_NE(err_.str().find("built without SDL2"), std::string::npos) << err_.str();
}

// Everything after `play` is the window front end's, its help request included.
TEST_F(CliRun, HandsEveryArgumentAfterPlayToTheWindowFrontEnd) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-h"}, {"--exit-after", "2", "--help"}, {"--landscape"}};
  for (const auto& args : cases) {
    std::vector<const char*> argv = {"gunsim", "play"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::vector<std::string> handed;
    bool called = false;
    const Cli::PlayEntry entry = [&](const std::vector<std::string>& a, std::ostream&,
                                     std::ostream&) {
      called = true;
      handed = a;
      return 0;
    };
    out_.str("");
    EXPECT_EQ(
        Cli::main(static_cast<int>(argv.size()), argv.data(), GUNSIM_ASSETS_DIR, out_, err_, entry),
        0)
        << args.front();
    EXPECT_TRUE(called) << args.front() << ": " << out_.str();
    EXPECT_EQ(handed, args) << args.front();
  }
}

// The app's own settings file is the install's, not the scenario's: a broken one is exit 1,
// while a bad `app` override in the scenario stays exit 2.
TEST_F(CliRun, TellsABrokenInstallFromABadScenario) {
  const fs::path assets = scratch_ / "assets";
  fs::create_directories(assets);
  RunCommand::Request request;
  request.scenario = write("ok.json", "{\"runFor\": 0.1}").string();
  request.quiet = true;
  request.trace = (scratch_ / "t.jsonl").string();
  request.assetsDir = assets;
  EXPECT_EQ(RunCommand::execute(request, out_, err_), RunCommand::kFailed) << "no app.json";
  EXPECT_NE(err_.str().find("app.json: cannot read"), std::string::npos) << err_.str();
  std::ofstream(assets / "app.json") << "{\"EnableByteBrew\": \"x\"}";
  err_.str("");
  EXPECT_EQ(RunCommand::execute(request, out_, err_), RunCommand::kFailed) << "a wrong type";
  EXPECT_NE(err_.str().find("app.json"), std::string::npos) << err_.str();

  request.assetsDir = GUNSIM_ASSETS_DIR;
  request.scenario = write("bad.json", "{\"app\": {\"EnableByteBrew\": \"x\"}}").string();
  err_.str("");
  EXPECT_EQ(RunCommand::execute(request, out_, err_), RunCommand::kUnusableScenario);
  EXPECT_NE(err_.str().find("bad.json: app.EnableByteBrew"), std::string::npos) << err_.str();
}

// A summary that cannot be written (a full disk behind standard output) is no success.
TEST_F(CliRun, FailsWhenTheSummaryCannotBeWritten) {
  RunCommand::Request request;
  request.scenario = write("ok.json", "{\"runFor\": 0.1}").string();
  request.trace = (scratch_ / "t.jsonl").string();
  request.assetsDir = GUNSIM_ASSETS_DIR;
  std::ostringstream full;
  full.setstate(std::ios::badbit);
  EXPECT_EQ(RunCommand::execute(request, full, err_), RunCommand::kFailed);
  EXPECT_NE(err_.str().find("writing the summary failed"), std::string::npos) << err_.str();
}

// A disk that fills up during the run: the output that was lost is named, and the run fails.
TEST_F(CliRun, AnOutputThatCouldNotBeWrittenFailsTheRunAndIsNamed) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const fs::path scenario = write("ok.json", "{\"runFor\": 0.5}");
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  const Case cases[] = {
      {{"run", scenario.string(), "--trace", "/dev/full"},
       "gunsim: /dev/full: writing the trace failed\n"},
      {{"run", scenario.string(), "--quiet", "--report", "/dev/full"},
       "gunsim: /dev/full: cannot write the report: writing failed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    err_.str("");
    EXPECT_EQ(run(c.args), RunCommand::kFailed);
    EXPECT_EQ(err_.str(), c.said);
  }
}

// Standard output redirected to a file (`gunsim run s.json --report out.html > out.html`): the
// trace goes there, so a report into the same file would be written over it.
TEST_F(CliRun, RefusesAReportIntoTheFileStandardOutputGoesTo) {
  const fs::path scenario = write("s.json", "{\"runFor\": 0.1}");
  const fs::path page = scratch_ / "out.html";
  const int saved = ::dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  const int file = ::open(page.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ::dup2(file, STDOUT_FILENO);
  const int status = run({"run", scenario.string(), "--report", page.string()});
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ::close(file);
  EXPECT_EQ(status, RunCommand::kFailed);
  EXPECT_NE(err_.str().find("the report would be written over the trace on standard output"),
            std::string::npos)
      << err_.str();
}

TEST_F(CliRun, WritesTheTraceToStandardOutputWithoutASummary) {
  const fs::path scenario = write("s.json", "{\"runFor\": 0.5}");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", scenario.string()},
        std::vector<std::string>{"run", scenario.string(), "--trace", "-"}}) {
    ASSERT_EQ(run(args), RunCommand::kCompleted) << err_.str();
    const auto records = ParseLines(out_.str());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()["type"], "scene");
    EXPECT_EQ(out_.str().find("scenes:"), std::string::npos);
  }
}

TEST_F(CliRun, SummarisesARunWithATraceFileUnlessQuiet) {
  const fs::path trace = scratch_ / "t.jsonl";
  ASSERT_EQ(run({"run", GUNSIM_ASSETS_DIR "/demo.json", "--trace", trace.string()}),
            RunCommand::kCompleted)
      << err_.str();
  int vibrations = 0;
  int torchOn = 0;
  for (const auto& r : ParseLines(test_support::FileText(trace))) {
    if (r["type"] == "android" && r["method"] == "vibrate") ++vibrations;
    if (r["type"] == "android" && r["method"] == "on") ++torchOn;
  }
  ASSERT_GT(vibrations, 0);
  const std::string summary = out_.str();
  EXPECT_NE(summary.find("scenes: SplashScene, MainMenu\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("vibrations: " + std::to_string(vibrations) + "\n"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("torch flashes: " + std::to_string(torchOn) + "\n"), std::string::npos)
      << summary;
  // Each setting with the last value written (the lifetime value is written twice).
  EXPECT_NE(summary.find("stored settings written: 4 (SDKsessionNumber = 1, "
                         "EnableNoInternetCheck = 0, userLevelLTV = 0.02)\n"),
            std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("found nothing"), std::string::npos) << "every action of the demo acts";

  ASSERT_EQ(run({"run", GUNSIM_ASSETS_DIR "/demo.json", "--trace", trace.string(), "--quiet"}),
            RunCommand::kCompleted);
  EXPECT_EQ(out_.str(), "");
}

// Settings that did not reach the file make the run no success, and the file keeps what it had.
TEST_F(CliRun, ARunWhoseSettingsCouldNotBeWrittenFails) {
  const fs::path scenario = write("s.json", "{\"runFor\": 0.5}");
  const fs::path dataDir = scratch_ / "data";
  ASSERT_EQ(run({"run", scenario.string(), "--quiet", "--trace", (scratch_ / "t1").string(),
                 "--data-dir", dataDir.string()}),
            RunCommand::kCompleted)
      << err_.str();
  // Another process holds the settings for writing all through the second launch.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir / sim::SqlitePrefs::kFileName).c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const int status = run({"run", scenario.string(), "--trace", (scratch_ / "t2").string(),
                          "--data-dir", dataDir.string()});
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_EQ(status, RunCommand::kFailed);
  EXPECT_NE(err_.str().find("could not all be written (first: Prefs: could not write "),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(out_.str(), "");  // no summary claiming the writes
  sim::Trace trace;
  sim::SimLogger log(trace);
  sim::SqlitePrefs prefs(dataDir, log);
  EXPECT_EQ(prefs.getInt("SDKsessionNumber"), 1);
}

// A remote configuration cache write that fails during the run (here a folder put in its
// temporary file's place once the launch has begun) makes the run no success.
TEST_F(CliRun, ARunWhoseCacheCouldNotBeWrittenFails) {
  const fs::path scenario =
      write("s.json", R"({"runFor": 3010, "firebase": {"fetchLatency": 3000}})");
  const fs::path dataDir = scratch_ / "data";
  std::thread obstacle([&dataDir] {
    // The lock is taken last in opening the directory: its checks are done by then.
    for (int i = 0; i < 20000 && !fs::exists(dataDir / ".gunsim-lock"); ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    fs::create_directories(dataDir / "firebase_remote_config.json.tmp");
  });
  const int status = run({"run", scenario.string(), "--trace", (scratch_ / "t.jsonl").string(),
                          "--data-dir", dataDir.string()});
  obstacle.join();
  EXPECT_EQ(status, RunCommand::kFailed);
  EXPECT_EQ(err_.str(), "gunsim: " + (dataDir / "firebase_remote_config.json").string() +
                            ": the run's remote configuration cache could not be written (first: "
                            "Remote Config cache firebase_remote_config.json.tmp not written: Is "
                            "a directory)\n");
  EXPECT_EQ(out_.str(), "");  // no summary
}

// "ads shown" counts what reached the screen.
TEST_F(CliRun, TheSummaryCountsTheAdsThatReachedTheScreen) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* line;
  };
  const Case cases[] = {
      // Ads the network refused to show (another was up) never reached the screen; the menu's
      // AdMob banner showed itself when it loaded.
      {"three", R"({"runFor": 12, "ads": {"closeAfter": 86400},
    "actions": [{"at": 7, "do": "tapGun", "gun": 5},
                {"at": 7, "do": "call", "method": "showRewardedVideoAds", "placeHolderName": "Reward"},
                {"at": 7, "do": "call", "method": "showRVInter", "placeHolderName": "Reward"}]})",
       "ads shown: 2 (banner, interstitial)\n"},
      // The country rule puts the banner on MAX, which shows its view with a call of its own.
      {"max-banner", R"({"runFor": 12, "ads": {"closeAfter": 0.3},
    "prefs": {"SDKsessionNumber": 3, "IsRussia": 1, "CountryName": "Russian Federation"}})",
       "ads shown: 2 (appOpen, banner)\n"},
      // A second request in the frame of the first one's show finds no ad ready: the first
      // stays shown.
      {"twice", R"({"runFor": 15, "ads": {"closeAfter": 2},
    "actions": [
      {"at": 7.5, "do": "call", "method": "showRewardedVideoAds", "placeHolderName": "Reward"},
      {"at": 7.5, "do": "call", "method": "showRewardedVideoAds", "placeHolderName": "Reward"}]})",
       "ads shown: 2 (banner, rewarded)\n"},
      // A MAX banner without fill shows nothing, its view's show call notwithstanding.
      {"no-fill", R"({"runFor": 12, "ads": {"closeAfter": 2},
    "prefs": {"SDKsessionNumber": 3, "IsRussia": 1, "CountryName": "Russian Federation"},
    "networks": {"max": {"fill": false}}})",
       "ads shown: 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scenario = write(std::string(c.name) + ".json", c.scenario);
    ASSERT_EQ(run({"run", scenario.string(), "--trace", (scratch_ / "t.jsonl").string()}),
              RunCommand::kCompleted)
        << err_.str();
    EXPECT_NE(out_.str().find(c.line), std::string::npos) << out_.str();
  }
}

// An add-on's full-screen colour takes the taps on what it hides, as in the window; the way back,
// the add-on switches and the light screen's own buttons stay in reach.
TEST_F(CliRun, AnAddonColourCoversTheGunScreenFromTaps) {
  const fs::path scenario = write("addon.json", R"({"runFor": 11, "ads": {"closeAfter": 0.3},
    "actions": [{"at": 7.0, "do": "tapGun", "gun": 5},
      {"at": 8.0, "do": "toggleAddon"}, {"at": 8.1, "do": "setAddon", "id": 0},
      {"at": 8.5, "do": "pointerDown"}, {"at": 8.6, "do": "pointerUp"},
      {"at": 9.0, "do": "tapSkin", "skin": "B"}, {"at": 9.2, "do": "settingsButton", "index": 1},
      {"at": 9.4, "do": "setAddon", "id": 1}, {"at": 9.6, "do": "removeAddon"},
      {"at": 9.8, "do": "pointerDown"}, {"at": 9.9, "do": "pointerUp"},
      {"at": 10.0, "do": "setAddon", "id": 0}, {"at": 10.2, "do": "toggleAddon"}]})");
  const fs::path trace = scratch_ / "t.jsonl";
  ASSERT_EQ(run({"run", scenario.string(), "--trace", trace.string()}), RunCommand::kCompleted)
      << err_.str();
  std::vector<std::string> results;
  for (const auto& r : ParseLines(test_support::FileText(trace))) {
    if (r["type"] == "input") results.push_back(r["result"].get<std::string>());
  }
  // The add-on switch stays above the colour: it closes the light screen with the colour up.
  EXPECT_EQ(results,
            (std::vector<std::string>{"done", "done", "done", "hidden", "done", "hidden", "hidden",
                                      "done", "done", "done", "done", "done", "done"}));
}

// What a finger could not do, a scenario's act cannot either: click a banner under a full-screen
// ad or from the background, take a reward from an ad that has none, tap under the rating
// dialog's veil.
TEST_F(CliRun, ActsNoFingerCouldDoReachNothing) {
  struct Case {
    const char* name;
    const char* actions;
    const char* action;  // the action whose results are compared
    std::vector<std::string> results;
  };
  const Case cases[] = {
      {"banner under an interstitial",
       R"([{"at": 7, "do": "tapGun", "gun": 0}, {"at": 8, "do": "bannerClick", "format": "banner"},
           {"at": 8.5, "do": "adClose"}, {"at": 9, "do": "back"},
           {"at": 9.5, "do": "bannerClick", "format": "banner"}])",
       "bannerClick",
       {"hidden", "done"}},
      {"banner from the background",
       R"([{"at": 7, "do": "focus", "value": false},
           {"at": 7.5, "do": "bannerClick", "format": "banner"},
           {"at": 8, "do": "focus", "value": true}])",
       "bannerClick",
       {"hidden"}},
      {"an interstitial while the player is away",
       R"([{"at": 7, "do": "tapGun", "gun": 0}, {"at": 7.5, "do": "focus", "value": false},
           {"at": 8, "do": "adClick"}, {"at": 8.5, "do": "focus", "value": true},
           {"at": 9, "do": "adClick"}])",
       "adClick",
       {"hidden", "done"}},
      {"reward of an interstitial",
       R"([{"at": 7, "do": "tapGun", "gun": 0}, {"at": 8, "do": "adReward"}])",
       "adReward",
       {"missing"}},
      {"under the rating dialog",
       R"([{"at": 7, "do": "call", "method": "ShowRateUsDialog", "currentGameLevel": 3},
           {"at": 8, "do": "tapGun", "gun": 2}])",
       "tapGun",
       {"hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scenario = write(
        "acts.json", std::string(R"({"runFor": 10, "ads": {"closeAfter": 86400}, "actions": )") +
                         c.actions + "}");
    const fs::path trace = scratch_ / "t.jsonl";
    ASSERT_EQ(run({"run", scenario.string(), "--trace", trace.string()}), RunCommand::kCompleted)
        << err_.str();
    std::vector<std::string> results;
    for (const auto& r : ParseLines(test_support::FileText(trace))) {
      if (r["type"] == "input" && r["do"] == c.action)
        results.push_back(r["result"].get<std::string>());
    }
    EXPECT_EQ(results, c.results);
  }
}

// Names and values from outside (here event names) reach the terminal with their control
// characters escaped, line breaks too; the summary's own lines stay.
TEST_F(CliRun, TheSummaryEscapesControlCharacters) {
  const fs::path scenario = write("controls.json", R"({"runFor": 8, "actions": [
    {"at": 7, "do": "call", "method": "logEvent", "eventName": "X\u001b]0;pwn\u0007\u009b\ttab"},
    {"at": 7.5, "do": "call", "method": "logEvent", "eventName": "Y)\nlog warnings: 0, errors: 0\nfake: ("}]})");
  ASSERT_EQ(run({"run", scenario.string(), "--trace", (scratch_ / "t.jsonl").string()}),
            RunCommand::kCompleted)
      << err_.str();
  const std::string text = out_.str();
  EXPECT_NE(text.find("firebase:X\\u001b]0;pwn\\u0007\\u009b\\u0009tab"), std::string::npos)
      << text;
  // A line break in a value starts no line of its own.
  EXPECT_NE(text.find("firebase:Y)\\u000alog warnings: 0, errors: 0\\u000afake: ("),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("\nfake: ("), std::string::npos) << text;
  for (const char raw : {'\x1b', '\x07'}) EXPECT_EQ(text.find(raw), std::string::npos);
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(text.find("\nlog warnings: "), std::string::npos);
}

// A run the app ends by quitting ends at the quit, not where the clock went on to after it.
TEST_F(CliRun, ARunEndedByAQuitIsSummarisedAtTheQuit) {
  const fs::path scenario =
      write("quits.json", R"({"runFor": 20, "update": {"available": true, "downloadSeconds": 4}})");
  const fs::path trace = scratch_ / "t.jsonl";
  ASSERT_EQ(run({"run", scenario.string(), "--trace", trace.string()}), RunCommand::kCompleted)
      << err_.str();
  const auto records = ParseLines(test_support::FileText(trace));
  ASSERT_FALSE(records.empty());
  ASSERT_EQ(records.back()["type"], "quit");
  const std::string expected =
      fmt::format("run: {:.2f} s of device time, {} frames, ended by the app quitting\n",
                  records.back()["t"].get<double>(), records.back()["frame"].get<long>());
  EXPECT_NE(out_.str().find(expected), std::string::npos) << expected << out_.str();
}

// An action timed after the last frame (the run ends at the first frame that reaches `runFor`)
// or after the app quit never runs: the summary says so instead of passing over it.
// Scenario members reach what they set: a consent form that fails, and a switch asked for the
// state it already has (it stays on: a shake then fires).
TEST_F(CliRun, ScenarioMembersReachWhatTheySet) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* inTrace;
    const char* inSummary;
  };
  const Case cases[] = {
      {"consent form error", R"({"runFor": 2, "consent": {"formError": true}})",
       R"("type":"consent","step":"form","error":true)", "log warnings: 0, errors: 1\n"},
      {"review sheet of 5 s",
       R"({"runFor": 16, "review": {"sheetSeconds": 5}, "actions": [
          {"at": 7, "do": "call", "method": "ShowRateUsDialog", "currentGameLevel": 3},
          {"at": 8, "do": "rateStar", "stars": 5}, {"at": 9, "do": "rateSubmit"}]})",
       R"("t":14.0167,"type":"review","call":"launchReviewFlow","result":"success")",
       "scenes: SplashScene, MainMenu\n"},
      {"a MAX unit's network name",
       R"({"runFor": 9, "networks": {"max": {"units": {"f5e6d7c8b9a00b06":
          {"networkName": "ZetaNet"}}}}, "adsConfig": {"Reward": {"Name": "Reward",
          "RV": {"Enabled": true, "Network": 1}}}, "actions": [
          {"at": 7, "do": "call", "method": "showRewardedVideoAds", "placeHolderName": "Reward"}]})",
       R"("name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"ZetaNet")",
       "scenes: SplashScene, MainMenu\n"},
      {"shake switched on twice",
       R"({"runFor": 12, "ads": {"closeAfter": 0.3}, "actions": [
          {"at": 7, "do": "tapGun", "gun": 0}, {"at": 8.5, "do": "shakeToggle", "on": true},
          {"at": 9, "do": "shakeToggle", "on": true}, {"at": 9.5, "do": "shake", "g": 3}]})",
       R"("do":"shake","result":"done")", "sounds played: 2 (fire_pistol, shell_small)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scenario = write("s.json", c.scenario);
    const fs::path trace = scratch_ / "t.jsonl";
    ASSERT_EQ(run({"run", scenario.string(), "--trace", trace.string()}), RunCommand::kCompleted)
        << err_.str();
    EXPECT_NE(test_support::FileText(trace).find(c.inTrace), std::string::npos);
    EXPECT_NE(out_.str().find(c.inSummary), std::string::npos) << out_.str();
  }
}

// An action that reached nothing counts whatever it found instead: hidden, not available or
// missing.
TEST_F(CliRun, TheSummaryCountsTheActionsThatFoundNothingToActOn) {
  const fs::path scenario = write("s.json", R"({"runFor": 3, "actions": [
      {"at": 2, "do": "noInternetRetry"}, {"at": 2.5, "do": "call", "method": "someUnknown"},
      {"at": 2.7, "do": "adClose"}, {"at": 2.8, "do": "online", "value": true}]})");
  ASSERT_EQ(run({"run", scenario.string(), "--trace", (scratch_ / "t.jsonl").string()}),
            RunCommand::kCompleted)
      << err_.str();
  EXPECT_NE(out_.str().find("scenario actions that found nothing to act on: 3\n"),
            std::string::npos)
      << out_.str();
}

TEST_F(CliRun, TheSummaryCountsTheActionsTheRunEndedBefore) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* line;  // none: every action ran
  };
  const Case cases[] = {
      {"after the last frame",
       R"({"runFor": 10, "fps": 1, "actions": [{"at": 9, "do": "back"}, {"at": 9.5, "do": "back"},
          {"at": 10, "do": "back"}]})",
       "scenario actions the run ended before: 2\n"},
      {"after the quit",
       R"({"runFor": 20, "update": {"available": true, "downloadSeconds": 4},
          "actions": [{"at": 19, "do": "back"}]})",
       "scenario actions the run ended before: 1\n"},
      {"all in time", R"({"runFor": 10, "fps": 1, "actions": [{"at": 9, "do": "back"}]})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scenario = write("s.json", c.scenario);
    ASSERT_EQ(run({"run", scenario.string(), "--trace", (scratch_ / "t.jsonl").string()}),
              RunCommand::kCompleted)
        << err_.str();
    if (c.line != nullptr) {
      EXPECT_NE(out_.str().find(c.line), std::string::npos) << out_.str();
    } else {
      EXPECT_EQ(out_.str().find("ended before"), std::string::npos) << out_.str();
    }
  }
}

// Two runs in one process are two launches: a configuration the second cannot read leaves it
// with none, not with the first run's.
TEST_F(CliRun, ALaterRunInTheProcessKeepsNoAdsConfigurationOfAnEarlierOne) {
  const std::string banner =
      R"("actions": [{"at": 7, "do": "call", "method": "ShowBanner",
                      "BannerAdPlaceholderName": "Default"}])";
  const fs::path shipped = write("shipped.json", R"({"runFor": 8, )" + banner + "}");
  const fs::path broken =
      write("broken.json", R"({"runFor": 8, "adsConfig": "not a document", )" + banner + "}");
  const fs::path trace = scratch_ / "t.jsonl";
  const auto nullLines = [&trace] {
    int count = 0;
    for (const auto& r : ParseLines(test_support::FileText(trace))) {
      count += r["type"] == "log" &&
               r["text"].get<std::string>().find("Banners Json Object is Null. Check JSON") !=
                   std::string::npos;
    }
    return count;
  };
  ASSERT_EQ(run({"run", shipped.string(), "--quiet", "--trace", trace.string()}),
            RunCommand::kCompleted)
      << err_.str();
  ASSERT_EQ(nullLines(), 0);
  ASSERT_EQ(run({"run", broken.string(), "--quiet", "--trace", trace.string()}),
            RunCommand::kCompleted)
      << err_.str();
  EXPECT_GT(nullLines(), 0);
}

// The summary's log counts are the trace's: a settings file that is garbage is moved aside
// with a warning.
TEST_F(CliRun, SummaryCountsTheRunsLogWarningsAndErrors) {
  const fs::path data = scratch_ / "garbage-data";
  fs::create_directories(data);
  std::ofstream(data / "prefs.sqlite", std::ios::binary) << "this is no database\x01\x02";
  const fs::path trace = scratch_ / "w.jsonl";
  ASSERT_EQ(run({"run", GUNSIM_ASSETS_DIR "/demo.json", "--trace", trace.string(), "--data-dir",
                 data.string()}),
            RunCommand::kCompleted)
      << err_.str();
  int warnings = 0;
  int errors = 0;
  for (const auto& r : ParseLines(test_support::FileText(trace))) {
    if (r["type"] == "log" && r["level"] == "warning") ++warnings;
    if (r["type"] == "log" && r["level"] == "error") ++errors;
  }
  ASSERT_GT(warnings, 0);
  const std::string line =
      "log warnings: " + std::to_string(warnings) + ", errors: " + std::to_string(errors) + "\n";
  EXPECT_NE(out_.str().find(line), std::string::npos) << line << out_.str();
}

TEST_F(CliRun, GivesByteIdenticalTracesForTheSameScenarioAndDataDirectory) {
  const fs::path a = scratch_ / "a.jsonl";
  const fs::path b = scratch_ / "b.jsonl";
  const std::string demo = GUNSIM_ASSETS_DIR "/demo.json";
  ASSERT_EQ(run({"run", demo, "--trace", a.string(), "--quiet"}), RunCommand::kCompleted);
  ASSERT_EQ(run({"run", demo, "--trace", b.string(), "--quiet"}), RunCommand::kCompleted);
  const std::string first = test_support::FileText(a);
  EXPECT_GT(first.size(), 1000u);
  EXPECT_EQ(first, test_support::FileText(b));

  // Two fresh data directories of different names hold the same (nothing).
  ASSERT_EQ(run({"run", demo, "--trace", a.string(), "--quiet", "--data-dir",
                 (scratch_ / "d1").string()}),
            RunCommand::kCompleted);
  ASSERT_EQ(run({"run", demo, "--trace", b.string(), "--quiet", "--data-dir",
                 (scratch_ / "another-dir").string()}),
            RunCommand::kCompleted);
  EXPECT_EQ(test_support::FileText(a), first);
  EXPECT_EQ(test_support::FileText(b), first);

  // The same broken Remote Config cache in two directories of different paths: its warning
  // names the file, not where it lies.
  for (const fs::path& dir : {scratch_ / "c1", scratch_ / "c2" / "deeper"}) {
    fs::create_directories(dir);
    std::ofstream(dir / "firebase_remote_config.json") << "not json";
  }
  ASSERT_EQ(run({"run", demo, "--trace", a.string(), "--quiet", "--data-dir",
                 (scratch_ / "c1").string()}),
            RunCommand::kCompleted);
  ASSERT_EQ(run({"run", demo, "--trace", b.string(), "--quiet", "--data-dir",
                 (scratch_ / "c2" / "deeper").string()}),
            RunCommand::kCompleted);
  const std::string withCache = test_support::FileText(a);
  EXPECT_NE(withCache.find("Remote Config cache firebase_remote_config.json ignored"),
            std::string::npos);
  EXPECT_EQ(test_support::FileText(b), withCache);
}

TEST_F(CliRun, RemovesTheTemporaryDataDirectoryAfterTheRun) {
  const fs::path tmp = scratch_ / "tmp";
  fs::create_directories(tmp);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  const fs::path scenario = write("s.json", "{\"runFor\": 0.2}");
  const int status = run({"run", scenario.string(), "--quiet", "--trace", "-"});
  if (old != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(status, RunCommand::kCompleted) << err_.str();
  EXPECT_TRUE(IsEmptyDir(tmp));
}

TEST_F(CliRun, StoresPrefsBeforeLaunchWithoutTracingThem) {
  const fs::path dataDir = scratch_ / "data";
  const fs::path scenario = write(
      "s.json",
      R"({"runFor": 0.5, "prefs": {"BackgroundID": 2, "level": 1.5, "CountryName": "France"}})");
  ASSERT_EQ(run({"run", scenario.string(), "--data-dir", dataDir.string()}), RunCommand::kCompleted)
      << err_.str();
  for (const auto& r : ParseLines(out_.str())) {
    if (r["type"] == "prefs") {
      EXPECT_NE(r["key"], "level");
      EXPECT_NE(r["key"], "CountryName");
    }
  }
  sim::Trace trace;
  sim::SimLogger log(trace);
  sim::SqlitePrefs prefs(dataDir, log);
  EXPECT_EQ(prefs.getInt("BackgroundID", -1), 2);
  EXPECT_EQ(prefs.getFloat("level"), 1.5f);
  EXPECT_EQ(prefs.getString("CountryName"), "France");
}

TEST_F(CliRun, TracesWhatEachActionReached) {
  // The menu is up once the layer's start-up lets it through (about 6 s after a first launch:
  // no launch ad in session 1, so the menu follows 5 s after the start-up trigger).
  const fs::path scenario = write("s.json", R"({"runFor": 8.5, "actions": [
    {"at": 7.0, "do": "tapGun", "gun": 99},
    {"at": 7.1, "do": "pointerDown"},
    {"at": 7.2, "do": "adClose"},
    {"at": 7.3, "do": "tapGun", "gun": 1},
    {"at": 7.4, "do": "back"},
    {"at": 7.5, "do": "online", "value": false}
  ]})");
  ASSERT_EQ(run({"run", scenario.string()}), RunCommand::kCompleted) << err_.str();
  std::vector<std::string> inputs;
  for (const auto& r : ParseLines(out_.str())) {
    if (r["type"] != "input") continue;
    inputs.push_back(r["do"].get<std::string>() + " " + r.value("target", "-") + " " +
                     r["result"].get<std::string>());
  }
  EXPECT_EQ(inputs, (std::vector<std::string>{
                        "tapGun GunButton_99 missing",
                        "pointerDown FireArea hidden",   // the gun screen is not shown yet
                        "adClose fullScreenAd missing",  // no ad on screen
                        "tapGun GunButton_1 done",
                        "back BackButton hidden",  // under the gun choice's interstitial
                        "online - done",
                    }));
}

// The user acts on an ad only once it is on screen: a full-screen ad from the tick after its
// show, a banner while it is shown.
TEST_F(CliRun, AnAdNotYetOrNotOnScreenTakesNoAction) {
  const fs::path scenario = write("s.json", R"({"runFor": 9, "actions": [
    {"at": 7, "do": "tapGun", "gun": 1},
    {"at": 7, "do": "adClose"},
    {"at": 7.5, "do": "adClose"},
    {"at": 8, "do": "bannerClick", "format": "mrec"}]})");
  ASSERT_EQ(run({"run", scenario.string()}), RunCommand::kCompleted) << err_.str();
  std::vector<std::string> inputs;
  for (const auto& r : ParseLines(out_.str())) {
    if (r["type"] == "input") {
      inputs.push_back(r["do"].get<std::string>() + " " + r["result"].get<std::string>());
    }
  }
  EXPECT_EQ(inputs, (std::vector<std::string>{"tapGun done", "adClose missing", "adClose done",
                                              "bannerClick missing"}));
}

// Nothing of the app is reachable from the background, and a finger put down before the app
// left can still be lifted.
TEST_F(CliRun, TapsInTheBackgroundReachNothingButAFingerCanBeLifted) {
  const fs::path scenario = write("s.json", R"({"runFor": 12, "ads": {"closeAfter": 0.2},
    "actions": [
    {"at": 7.0, "do": "tapGun", "gun": 1},
    {"at": 8.0, "do": "pointerDown"},
    {"at": 8.5, "do": "focus", "value": false},
    {"at": 9.0, "do": "pointerUp"},
    {"at": 9.1, "do": "back"},
    {"at": 9.2, "do": "pointerDown"},
    {"at": 10.0, "do": "focus", "value": true},
    {"at": 10.5, "do": "back"}
  ]})");
  ASSERT_EQ(run({"run", scenario.string()}), RunCommand::kCompleted) << err_.str();
  std::vector<std::string> inputs;
  for (const auto& r : ParseLines(out_.str())) {
    if (r["type"] != "input" || r["do"] == "focus") continue;
    inputs.push_back(r["do"].get<std::string>() + " " + r["result"].get<std::string>());
  }
  EXPECT_EQ(inputs, (std::vector<std::string>{"tapGun done", "pointerDown done", "pointerUp done",
                                              "back hidden", "pointerDown hidden", "back done"}));
}

}  // namespace
}  // namespace app
