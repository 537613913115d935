// Ctrl-C or a polite kill stops `gunsim run` between frames: its temporary data directory goes,
// the trace holds whole records only, and the process ends by the signal it got.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {

TEST(Interrupt, ARunStopsCleanlyAndEndsByTheSignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path work = fs::path(CRASH_WORK_DIR) / ("interrupt-" + std::to_string(signal));
    fs::remove_all(work);
    fs::create_directories(work / "tmp");
    const fs::path scenario = work / "day.json";
    std::ofstream(scenario) << R"({"runFor": 86400})";
    const fs::path trace = work / "trace.jsonl";

    const pid_t pid = fork();
    if (pid == 0) {
      setenv("TMPDIR", (work / "tmp").c_str(), 1);
      execl(GUNSIM_EXE, GUNSIM_EXE, "run", scenario.c_str(), "--trace", trace.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Stopped once it is playing (its temporary data directory is there by then), long before
    // the day is over.
    std::error_code ec;
    for (int i = 0; i < 500 && (fs::file_size(trace, ec) == 0 || ec); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(fs::is_empty(work / "tmp"));
    ASSERT_EQ(kill(pid, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_TRUE(fs::is_empty(work / "tmp"));
    std::istringstream lines(test_support::FileText(trace));
    int records = 0;
    std::string last;
    for (std::string line; std::getline(lines, line); ++records) {
      EXPECT_TRUE(nlohmann::json::accept(line)) << "record " << records << ": " << line;
      last = line;
    }
    ASSERT_GT(records, 0);
    // Stopped early, not played to the end.
    EXPECT_LT(nlohmann::json::parse(last, nullptr, false).value("t", 86400.0), 86400);
  }
}

}  // namespace
