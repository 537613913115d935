// `gunsim play` hands over to the window executable beside it, and only that one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class PlayProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gunsim-play-program-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs `PROGRAM play --no-such-option` with `path` as PATH: only the window program reads
  // play's own options, and refuses this one with exit 2 and its usage. The exit status;
  // the output in out_.
  int playBadOption(const fs::path& program, const std::string& path) {
    return run("PATH='" + path + "' '" + program.string() + "' play --no-such-option");
  }

  // The shared libraries the dynamic linker loads for `program`, as ldd lists them.
  std::string loadedLibraries(const fs::path& program) {
    run("LD_TRACE_LOADED_OBJECTS=1 '" + program.string() + "'");
    return out_;
  }

  int run(const std::string& command) {
    const fs::path log = dir_ / "out.log";
    const std::string redirected = command + " > '" + log.string() + "' 2>&1";
    const int status = std::system(redirected.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    out_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  std::string out_;
};

TEST_F(PlayProgramTest, RunsTheWindowProgramBesideItWithTheSameArguments) {
  ASSERT_EQ(playBadOption(GUNSIM_PROGRAM, "/usr/bin:/bin"), 2) << out_;
  EXPECT_NE(out_.find("--no-such-option"), std::string::npos) << out_;
  EXPECT_NE(out_.find("gunsim play [--scenario FILE]"), std::string::npos) << out_;
}

TEST_F(PlayProgramTest, HelpPrintsThePlayUsage) {
  for (const char* help : {"--help", "-h"}) {
    ASSERT_EQ(run("'" + std::string(GUNSIM_PROGRAM) + "' play " + help), 0) << help << out_;
    EXPECT_NE(out_.find("gunsim play [--scenario FILE]"), std::string::npos) << help << out_;
    EXPECT_NE(out_.find("--exit-after T"), std::string::npos) << help << out_;
  }
}

// A gunsim without its window program says so and fails, even with one on PATH.
TEST_F(PlayProgramTest, WithoutTheWindowProgramBesideItFailsAndNeverSearchesPath) {
  const fs::path alone = dir_ / "alone";
  const fs::path onPath = dir_ / "on-path";
  fs::create_directories(alone);
  fs::create_directories(onPath);
  fs::copy_file(GUNSIM_PROGRAM, alone / "gunsim");
  {
    std::ofstream impostor(onPath / "gunsim-play");
    impostor << "#!/bin/sh\necho impostor\nexit 0\n";
  }
  fs::permissions(onPath / "gunsim-play", fs::perms::owner_all);
  ASSERT_EQ(playBadOption(alone / "gunsim", onPath.string() + ":/usr/bin:/bin"), 1) << out_;
  EXPECT_NE(out_.find((alone / "gunsim-play").string()), std::string::npos) << out_;
  EXPECT_EQ(out_.find("impostor"), std::string::npos) << out_;
}

// The headless program leaves the display, sound and font stack to the window program, and
// libcurl with its TLS stack to the first web request.
TEST_F(PlayProgramTest, TheHeadlessProgramLinksNeitherTheWindowNorTheWebLibraries) {
  const std::string headless = loadedLibraries(GUNSIM_PROGRAM);
  ASSERT_NE(headless.find("libc.so"), std::string::npos) << headless;
  for (const char* library : {"libSDL2", "libcurl", "libssl", "libgnutls", "libX11"}) {
    EXPECT_EQ(headless.find(library), std::string::npos) << library << " in\n" << headless;
  }
  const fs::path window = fs::path(GUNSIM_PROGRAM).parent_path() / "gunsim-play";
  EXPECT_NE(loadedLibraries(window).find("libSDL2"), std::string::npos) << out_;
}

}  // namespace
