/*
 * Checks how texts are looked up under a resources folder: by path without an extension, confined
 * to that folder, with an override set in memory answering instead of the file. The fixture lays
 * out a fresh temporary tree for each test, and each test builds its own reader on it. The
 * fixture's logger tells the two empty answers apart: a refused path leaves an error line, a
 * missing text leaves none.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/sim/SimLogger.h"
#include "platform/sim/SimResources.h"
#include "platform/sim/Trace.h"
#include "tests/platform/sim/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SimResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() / "Resources" / "Weapon_3");
    std::ofstream(dir.path() / "Resources" / "Weapon_3" / "Weapon_A.json") << "{\"a\":1}";
    std::ofstream(dir.path() / "secret.txt") << "outside";
    // The link lies inside the folder and its target outside, so a check of the spelling alone
    // would let "link" through; the path has to be resolved first.
    fs::create_symlink(dir.path() / "secret.txt", dir.path() / "Resources" / "link.txt");
  }
  TempDir dir;
  sim::Trace trace;
  sim::SimLogger log{trace};
};

TEST_F(SimResourcesTest, ReadsByPathWithoutExtension) {
  sim::SimResources resources(dir.path() / "Resources", log);
  EXPECT_EQ(resources.loadText("Weapon_3/Weapon_A"), "{\"a\":1}");
  EXPECT_EQ(resources.loadText("Weapon_3/Weapon_Z"), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SimResourcesTest, PathsLeavingTheFolderAreRefusedAndLogged) {
  sim::SimResources resources(dir.path() / "Resources", log);
  // "Weapon_3/../../secret" goes one level down and two up, so it ends beside the folder, where
  // secret.txt lies.
  for (const char* path :
       {"../secret", "Weapon_3/../../secret", "/etc/passwd", "link", "..\\secret"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(resources.loadText(path), std::nullopt);
    EXPECT_TRUE(
        log.contains(std::string("refused path outside the resources folder: ") + path, "error"));
  }
}

// A folder, a fifo and a link to a folder outside are not texts: the next spelling or none,
// without waiting on the fifo.
TEST_F(SimResourcesTest, OnlyRegularFilesInsideAreRead) {
  fs::create_directories(dir.path() / "Resources" / "folder.json");
  std::ofstream(dir.path() / "Resources" / "folder.txt") << "text";
  // Nothing opens this fifo for writing, so a plain blocking open for reading would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir.path() / "Resources" / "pipe.json").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "elsewhere");
  std::ofstream(dir.path() / "elsewhere" / "inner.json") << "outside";
  fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "Resources" / "linked");
  sim::SimResources resources(dir.path() / "Resources", log);
  EXPECT_EQ(resources.loadText("folder"), "text");
  EXPECT_EQ(resources.loadText("pipe"), std::nullopt);
  EXPECT_EQ(resources.loadText("linked/inner"), std::nullopt);
  EXPECT_TRUE(log.contains("refused path outside the resources folder: linked/inner", "error"));
}

TEST_F(SimResourcesTest, OverrideReplacesTheFile) {
  sim::SimResources resources(dir.path() / "Resources", log);
  resources.overrideText("Weapon_3/Weapon_A", "replaced");
  EXPECT_EQ(resources.loadText("Weapon_3/Weapon_A"), "replaced");
}

}  // namespace
