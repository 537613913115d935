// Launches `gunsim run` again and again on one data directory and kills it with SIGKILL at
// random moments: every write that returned must survive, and the settings file must open
// cleanly every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Logger.h"
#include "platform/sim/SqlitePrefs.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLaunches = 50;

// Remembers anything the store had to say while opening: a clean file says nothing.
class RecordingLog : public platform::Logger {
 public:
  void info(std::string_view) override {}
  void warning(std::string_view text) override { lines.emplace_back(text); }
  void error(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

struct Stored {
  int session = 0;
  float ltv = 0;
};

// Opens the data directory's settings as the app does and reads the two values.
Stored readStored(const fs::path& dataDir, int launch) {
  RecordingLog log;
  Stored stored;
  {
    sim::SqlitePrefs prefs(dataDir, log);
    EXPECT_TRUE(prefs.isOpen()) << "launch " << launch;
    stored.session = prefs.getInt("SDKsessionNumber", 0);
    stored.ltv = prefs.getFloat("userLevelLTV", 0);
  }
  EXPECT_TRUE(log.lines.empty()) << "launch " << launch << ": " << log.lines.front();
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << "launch " << launch << " left " << entry.path();
  }
  return stored;
}

// Starts one launch; returns its process id.
pid_t launch(const fs::path& dataDir, const fs::path& trace) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string dir = dataDir.string();
    const std::string traceFile = trace.string();
    execl(GUNSIM_EXE, GUNSIM_EXE, "run", CRASH_SCENARIO, "--data-dir", dir.c_str(), "--trace",
          traceFile.c_str(), "--quiet", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits for the launch; true when it ended by itself (status 0 expected), false when killed.
bool waitFor(pid_t pid, int launchNo) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << "launch " << launchNo;
    return false;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "launch " << launchNo;
  return true;
}

TEST(CrashSafety, SettingsSurviveSigkillAtRandomMoments) {
  const fs::path work = fs::path(CRASH_WORK_DIR) / "crash-safety";
  fs::remove_all(work);
  const fs::path dataDir = work / "data";
  fs::create_directories(dataDir);

  // One whole launch sets the range the kills are drawn from (it only steers the draws).
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitFor(launch(dataDir, work / "trace-0.jsonl"), 0));
  const auto whole = std::chrono::steady_clock::now() - begin;
  Stored previous = readStored(dataDir, 0);
  ASSERT_EQ(previous.session, 1);
  // The scenario's ads pay, so the value the kills could lose is there from the start.
  ASSERT_GT(previous.ltv, 0.0f);
  int pastSessionCount = 1;  // launches whose count is in the file
  int tracedCount = 1;       // launches whose trace shows the count written (it had returned)

  // A fresh seed each run covers new moments; GUNSIM_CRASH_SEED repeats a failing run.
  const char* fixed = std::getenv("GUNSIM_CRASH_SEED");
  const unsigned seed = fixed != nullptr ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10))
                                         : std::random_device{}();
  RecordProperty("seed", std::to_string(seed));
  std::printf("GUNSIM_CRASH_SEED=%u\n", seed);
  std::mt19937 random(seed);
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(whole) * 6 / 5;
  std::uniform_int_distribution<long> moment(0, static_cast<long>(longest.count()));
  int killed = 0;
  for (int i = 1; i <= kLaunches; ++i) {
    const fs::path trace = work / ("trace-" + std::to_string(i) + ".jsonl");
    const pid_t pid = launch(dataDir, trace);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    const bool completed = waitFor(pid, i);
    killed += completed ? 0 : 1;

    const Stored now = readStored(dataDir, i);
    const bool counted = now.session == previous.session + 1;
    EXPECT_TRUE(counted || now.session == previous.session)
        << "launch " << i << ": session " << previous.session << " -> " << now.session;
    if (completed) {
      EXPECT_TRUE(counted) << "launch " << i << " ran to its end";
    }
    // A trace line written after the count proves the write had returned.
    const std::string line =
        "\"key\":\"SDKsessionNumber\",\"value\":" + std::to_string(previous.session + 1) + "}";
    if (test_support::FileText(trace).find(line) != std::string::npos) {
      EXPECT_TRUE(counted) << "launch " << i << " traced its count, the file lost it";
      ++tracedCount;
    }
    EXPECT_GE(now.ltv, previous.ltv) << "launch " << i;
    pastSessionCount += counted ? 1 : 0;
    previous = now;
  }
  // The stored count is the launches that got past it: at least every one that traced it (a
  // kill may fall between the write and its trace line), at most every launch.
  EXPECT_EQ(previous.session, pastSessionCount);
  EXPECT_GE(pastSessionCount, tracedCount);
  EXPECT_LE(pastSessionCount, kLaunches + 1);
  std::printf("%d launches, %d killed, %d past the session count (%d traced it), LTV %g\n",
              kLaunches + 1, killed, pastSessionCount, tracedCount,
              static_cast<double>(previous.ltv));
  // The draws must have hit running launches, or nothing was tested.
  EXPECT_GT(killed, 0);
}

}  // namespace
