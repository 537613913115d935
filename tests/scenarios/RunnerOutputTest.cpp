// The runner's own output, through the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A reader that takes one byte of the trace and goes away, as `gunsim run ... | head -c 1`.
TEST(RunnerOutput, AReaderThatGoesAwayIsExit1AndTheTemporaryDataDirectoryIsRemoved) {
  const fs::path tmp = fs::temp_directory_path() / ("gunsim-pipe-" + std::to_string(getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  const std::string scenario = std::string(SCENARIOS_DIR) + "/single.json";
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(ends[1], STDOUT_FILENO);
    close(ends[0]);
    close(ends[1]);
    setenv("TMPDIR", tmp.c_str(), 1);
    execl(GUNSIM_EXE, GUNSIM_EXE, "run", scenario.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  char first = 0;
  EXPECT_EQ(read(ends[0], &first, 1), 1);
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
  EXPECT_TRUE(fs::is_empty(tmp)) << "a temporary data directory was left in " << tmp;
  fs::remove_all(tmp);
}

}  // namespace
