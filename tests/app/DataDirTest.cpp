// A data directory serves one launch at a time, and only with stored files that are the app's
// own plain files: anything else in their place is refused before the launch touches it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataDir.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/support/FileText.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, StoredFilesThatAreNotPlainFilesAreRefusedAndLeft) {
  const char* names[] = {
      "prefs.sqlite",     "prefs.sqlite-journal",        "prefs.sqlite-wal",
      "prefs.sqlite-shm", "firebase_remote_config.json", "firebase_remote_config.json.tmp",
      ".gunsim-lock"};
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

// A launch that never came takes away exactly the folders its open made, however the name is
// spelt, and nothing that was there before.
TEST(DataDir, OnlyTheFoldersMadeForALaunchThatNeverCameAreTakenAway) {
  struct Case {
    const char* given;                // under the base folder
    std::vector<const char*> before;  // folders there already
    std::vector<const char*> gone;    // made by the open, gone after
    std::vector<const char*> stay;
  };
  const Case cases[] = {
      {"new/data", {}, {"new"}, {}},
      {"na/nb/", {}, {"na"}, {}},
      {"new/../keep", {"keep"}, {"new"}, {"keep"}},
      {"c/n/../../E/sub", {"c", "E"}, {"c/n", "E/sub"}, {"c", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    TempDir base;
    for (const char* d : c.before) fs::create_directories(base.path() / d);
    {
      std::string error;
      auto dir = DataDir::open(base.path() / c.given, error);
      ASSERT_TRUE(dir) << error;
    }
    for (const char* d : c.gone) EXPECT_FALSE(fs::exists(base.path() / d)) << d;
    for (const char* d : c.stay) EXPECT_TRUE(fs::is_directory(base.path() / d)) << d;
  }
  // One a launch used stays.
  TempDir base;
  {
    std::string error;
    auto dir = DataDir::open(base.path() / "used", error);
    ASSERT_TRUE(dir) << error;
    std::ofstream(dir->path() / "prefs.sqlite") << "settings";
  }
  EXPECT_TRUE(fs::exists(base.path() / "used" / "prefs.sqlite"));
}

// A launch refused because another holds the directory takes nothing away: not the folder, not
// the other's lock.
TEST(DataDir, ARefusedLaunchLeavesTheHoldersDirectoryAndLock) {
  TempDir base;
  const fs::path fresh = base.path() / "fresh";
  std::string error;
  auto holder = DataDir::open(fresh, error);
  ASSERT_TRUE(holder) << error;
  EXPECT_FALSE(DataDir::open(fresh, error));
  EXPECT_TRUE(fs::exists(fresh / DataDir::kLockFileName));
  EXPECT_FALSE(DataDir::open(fresh, error)) << "still held";
}

}  // namespace
}  // namespace app
