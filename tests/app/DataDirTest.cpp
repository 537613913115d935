// A data directory serves one launch at a time, and only with stored files that are the app's
// own plain files: anything else in their place is refused before the launch touches it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataDir.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/support/FileText.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, StoredFilesThatAreNotPlainFilesAreRefusedAndLeft) {
  const char* names[] = {
      "prefs.sqlite",     "prefs.sqlite-journal",        "prefs.sqlite-wal",
      "prefs.sqlite-shm", "firebase_remote_config.json", "firebase_remote_config.json.tmp"};
  struct Kind {
    const char* what;
    void (*place)(const fs::path& at, const fs::path& outside);
    const char* found;
  };
  const Kind kinds[] = {
      {"a link to a file elsewhere",
       [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); },
       "found a link"},
      {"a pipe",
       [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       "found a pipe, socket or device"},
      {"a directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
       "found a directory"},
  };
  TempDir elsewhere;
  const fs::path outside = elsewhere.path() / "notes.txt";
  std::ofstream(outside) << "the user's notes";
  for (const char* name : names) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(name) + " is " + kind.what);
      TempDir dir;
      kind.place(dir.path() / name, outside);
      std::string error;
      EXPECT_FALSE(DataDir::open(dir.path(), error));
      EXPECT_EQ(error.rfind((dir.path() / name).string() + ": expected a plain file", 0), 0u)
          << error;
      EXPECT_NE(error.find(kind.found), std::string::npos) << error;
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / name))) << "left as it is";
    }
  }
  EXPECT_EQ(test_support::FileText(outside), "the user's notes");
}

TEST(DataDir, OneLaunchAtATime) {
  TempDir dir;
  std::string error;
  {
    auto first = DataDir::open(dir.path(), error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(DataDir::open(dir.path(), error));
    EXPECT_EQ(error,
              dir.path().string() + ": the data directory is in use by another gunsim run or play");
    DataDir moved(std::move(*first));  // the lock goes with the directory
    EXPECT_FALSE(DataDir::open(dir.path(), error));
  }
  EXPECT_TRUE(DataDir::open(dir.path(), error)) << "free again once the launch is over";
}

}  // namespace
}  // namespace app
