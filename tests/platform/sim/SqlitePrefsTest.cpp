#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/sim/SimLogger.h"
#include "platform/sim/SqlitePrefs.h"
#include "platform/sim/Trace.h"
#include "tests/platform/sim/TempDir.h"

namespace {

namespace fs = std::filesystem;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  TempDir dir;
  sim::Trace trace;
  sim::SimLogger log{trace};
};

TEST_F(SqlitePrefsTest, TypedValuesSurviveReopen) {
  {
    sim::SqlitePrefs prefs(dir.path(), log);
    prefs.setInt("SDKsessionNumber", 3);
    prefs.setFloat("userLevelLTV", 0.125f);
    prefs.setString("CountryName", "Norway");
    prefs.setString("quote'); DROP TABLE prefs;--", "kept as a key");
    prefs.setInt("gone", 1);
    prefs.deleteKey("gone");
  }
  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_EQ(prefs.getInt("SDKsessionNumber"), 3);
  EXPECT_FLOAT_EQ(prefs.getFloat("userLevelLTV"), 0.125f);
  EXPECT_EQ(prefs.getString("CountryName"), "Norway");
  EXPECT_EQ(prefs.getString("quote'); DROP TABLE prefs;--"), "kept as a key");
  EXPECT_FALSE(prefs.hasKey("gone"));
  // Another type than the stored one answers the fallback.
  EXPECT_EQ(prefs.getInt("CountryName", -7), -7);
}

TEST_F(SqlitePrefsTest, WriteSurvivesKillRightAfterIt) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    sim::Trace childTrace;
    sim::SimLogger childLog(childTrace);
    sim::SqlitePrefs prefs(dir.path(), childLog);
    prefs.setInt("SDKsessionNumber", 41);
    prefs.setInt("SDKsessionNumber", 42);
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_EQ(prefs.getInt("SDKsessionNumber"), 42);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePrefsTest, GarbageFileIsMovedAsideAndAppStartsEmpty) {
  {
    std::ofstream garbage(dir.path() / sim::SqlitePrefs::kFileName, std::ios::binary);
    garbage << "this is not a settings file, just some bytes \x01\x02\x03";
  }
  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_TRUE(prefs.isOpen());
  EXPECT_FALSE(prefs.hasKey("SDKsessionNumber"));
  EXPECT_TRUE(log.contains("moved it aside to prefs.sqlite.corrupt-1", "warning"));
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt-1"));

  prefs.setInt("SDKsessionNumber", 1);
  sim::SqlitePrefs reopened(dir.path(), log);
  EXPECT_EQ(reopened.getInt("SDKsessionNumber"), 1);
}

TEST_F(SqlitePrefsTest, SecondGarbageFileDoesNotOverwriteTheFirst) {
  for (int round = 0; round < 2; ++round) {
    {
      std::ofstream garbage(dir.path() / sim::SqlitePrefs::kFileName,
                            std::ios::binary | std::ios::trunc);
      garbage << "garbage round " << round << std::string(600, 'x');
    }
    sim::SqlitePrefs prefs(dir.path(), log);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt-1"));
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite.corrupt-2"));
}

TEST_F(SqlitePrefsTest, EveryWriteIsTraced) {
  sim::SqlitePrefs prefs(dir.path(), log, &trace);
  prefs.setInt("BackgroundID", 2);
  prefs.setString("CountryName", "Chile");
  ASSERT_EQ(trace.count("prefs"), 2u);
  EXPECT_EQ(trace.records()[0].line(),
            R"({"frame":0,"t":0.0000,"type":"prefs","key":"BackgroundID","value":2})");
}

}  // namespace
