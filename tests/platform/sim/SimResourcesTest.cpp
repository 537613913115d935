#include <gtest/gtest.h>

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
  for (const char* path :
       {"../secret", "Weapon_3/../../secret", "/etc/passwd", "link", "..\\secret"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(resources.loadText(path), std::nullopt);
    EXPECT_TRUE(
        log.contains(std::string("refused path outside the resources folder: ") + path, "error"));
  }
}

TEST_F(SimResourcesTest, OverrideReplacesTheFile) {
  sim::SimResources resources(dir.path() / "Resources", log);
  resources.overrideText("Weapon_3/Weapon_A", "replaced");
  EXPECT_EQ(resources.loadText("Weapon_3/Weapon_A"), "replaced");
}

}  // namespace
