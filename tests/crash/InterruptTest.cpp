// Ctrl-C or a polite kill stops `gunsim run` between frames: its temporary data directory goes,
// the trace holds whole records only, and the process ends by the signal it got.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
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
    const fs::path errors = work / "stderr.txt";

    const pid_t pid = fork();
    if (pid == 0) {
      setenv("TMPDIR", (work / "tmp").c_str(), 1);
      const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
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
    const double lastTime = nlohmann::json::parse(last, nullptr, false).value("t", 86400.0);
    EXPECT_LT(lastTime, 86400);
    // It says so, with the device time it reached: no earlier than its last record.
    const std::string said = test_support::FileText(errors);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        said, m, std::regex("gunsim: interrupted at ([0-9.e+]+) s of device time\n")))
        << said;
    EXPECT_GE(std::stod(m[1].str()), lastTime);
    EXPECT_LT(std::stod(m[1].str()), 86400);
  }
}

}  // namespace
