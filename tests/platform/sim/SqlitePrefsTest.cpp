/*
 * Checks a settings store kept in an SQLite file: what survives a reopen or a kill, what happens
 * to a damaged file, and how lost writes are reported. Most tests fill or damage the file in an
 * inner scope, so that the first user of it is gone, then open a store on the same folder and look
 * at its values, its log lines and the files left behind. Some open a raw SQLite connection next
 * to the store to plant values or hold locks that the store's own methods cannot produce.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>

#include "platform/sim/SimLogger.h"
#include "platform/sim/SqlitePrefs.h"
#include "platform/sim/Trace.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared before the logger, which is built on it.
  sim::Trace trace;
  sim::SimLogger log{trace};
};

TEST_F(SqlitePrefsTest, TypedValuesSurviveReopen) {
  {
    sim::SqlitePrefs prefs(dir.path(), log);
    prefs.setInt("SDKsessionNumber", 3);
    prefs.setFloat("userLevelLTV", 0.125f);
    prefs.setString("CountryName", "Norway");
    // The quote would end an SQL literal if keys were pasted into the statement; reading the value
    // back below shows that the key is handled as data.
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
    // SIGKILL cannot be caught, so no destructor runs and nothing still buffered in the process is
    // written. The 42 has to have left the process by the time setInt returned.
    raise(SIGKILL);
    // Keeps a child that got past the signal from running on into the rest of the test; its normal
    // exit would then fail the WIFSIGNALED check.
    _exit(0);
  }
  int status = 0;
  // Waiting also makes sure that the child and its file locks are gone before the store is opened
  // here.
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

  // The store that moved the garbage aside is usable itself: its write goes to the fresh file,
  // where a second store finds it.
  prefs.setInt("SDKsessionNumber", 1);
  sim::SqlitePrefs reopened(dir.path(), log);
  EXPECT_EQ(reopened.getInt("SDKsessionNumber"), 1);
}

// A database whose pages are damaged (its header still sound) is as unusable as garbage.
// A number its kind cannot hold is left out with a warning, not wrapped or made infinite.
TEST_F(SqlitePrefsTest, AStoredNumberOutOfItsRangeIsIgnored) {
  {
    sim::SqlitePrefs prefs(dir.path(), log);
    prefs.setInt("SDKsessionNumber", 3);
    prefs.setInt("low", 3);
    prefs.setFloat("userLevelLTV", 0.5f);
    prefs.setFloat("kept", 0.25f);
    // The edges of each kind stay.
    prefs.setInt("highest", std::numeric_limits<std::int32_t>::max());
    prefs.setInt("lowest", std::numeric_limits<std::int32_t>::min());
    prefs.setFloat("largest", std::numeric_limits<float>::max());
    prefs.setFloat("most negative", -std::numeric_limits<float>::max());
  }
  // A raw connection, because setInt and setFloat take values already in range and could not store
  // these.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / sim::SqlitePrefs::kFileName).c_str(), &db), SQLITE_OK);
  // 8589934593 is 2 * 2^32 + 1, so cut to 32 bits it would read as a plausible 1. -2147483649 is
  // one below the lowest int32 and would wrap to 2147483647. 1e300 is far above the largest float,
  // about 3.4e38, and would turn infinite.
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE prefs SET value = 8589934593 WHERE key = 'SDKsessionNumber';"
                         "UPDATE prefs SET value = -2147483649 WHERE key = 'low';"
                         "UPDATE prefs SET value = 1e300 WHERE key = 'userLevelLTV';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_FALSE(prefs.hasKey("SDKsessionNumber"));
  EXPECT_FALSE(prefs.hasKey("low"));
  EXPECT_FALSE(prefs.hasKey("userLevelLTV"));
  EXPECT_FLOAT_EQ(prefs.getFloat("kept"), 0.25f);
  EXPECT_EQ(prefs.getInt("highest"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(prefs.getInt("lowest"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(prefs.getFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_EQ(prefs.getFloat("most negative"), -std::numeric_limits<float>::max());
  for (const char* key : {"SDKsessionNumber", "low", "userLevelLTV"}) {
    EXPECT_TRUE(log.contains(
        "Prefs: the stored value of " + std::string(key) + " is out of range; ignored", "warning"))
        << key;
  }
}

TEST_F(SqlitePrefsTest, ADatabaseWithDamagedPagesIsMovedAside) {
  {
    sim::SqlitePrefs prefs(dir.path(), log);
    for (int i = 0; i < 300; ++i) prefs.setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  const fs::path file = dir.path() / sim::SqlitePrefs::kFileName;
  // More than 12288 bytes, so the block overwritten below lies within the file and not past its
  // end. The rows must be in the main file by now, not only in its journal.
  ASSERT_GT(fs::file_size(file), 3 * 4096u);
  {
    // Opening with both in and out keeps the bytes already there; out alone would empty the file.
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    // Bytes 8192 to 12287 are overwritten; the header at the start stays, so the file still looks
    // like a database.
    bytes.seekp(2 * 4096);
    bytes << std::string(4096, '\x5a');
  }
  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_TRUE(prefs.isOpen());
  // Setting the damaged file aside does not count as a lost write, since the fresh file takes new
  // ones.
  EXPECT_FALSE(prefs.lostWrites());
  EXPECT_FALSE(prefs.hasKey("key0"));
  EXPECT_TRUE(log.contains("moved it aside to prefs.sqlite.corrupt-1", "warning"));
}

TEST_F(SqlitePrefsTest, SecondGarbageFileDoesNotOverwriteTheFirst) {
  // In the second round the garbage replaces the fresh database left by the first, so the number 1
  // is already taken when the file is moved.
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

// A damaged file's journal goes aside with it, never replayed into the fresh file; a journal
// left aside earlier keeps its number taken.
TEST_F(SqlitePrefsTest, ADamagedFilesJournalGoesAsideWithIt) {
  const fs::path file = dir.path() / sim::SqlitePrefs::kFileName;
  const std::string journal = "the damaged file's own write-ahead log";
  const std::string strayJournal = "a journal moved aside by an earlier launch";
  std::ofstream(file, std::ios::binary) << "not a settings file" << std::string(600, 'x');
  std::ofstream(fs::path(file.string() + "-wal"), std::ios::binary) << journal;
  // Only the journal of number 1 exists, without a database beside it. Looking for a free database
  // name alone would pick 1 and overwrite this journal.
  std::ofstream(fs::path(file.string() + ".corrupt-1-wal"), std::ios::binary) << strayJournal;

  sim::SqlitePrefs prefs(dir.path(), log);
  EXPECT_TRUE(prefs.isOpen());
  EXPECT_TRUE(log.contains("moved it aside to prefs.sqlite.corrupt-2", "warning"));
  EXPECT_EQ(test_support::FileText(file.string() + ".corrupt-2-wal"), journal);
  EXPECT_EQ(test_support::FileText(file.string() + ".corrupt-1-wal"), strayJournal);
  EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
  // The open store may have a journal of its own under this name, so the content is compared and
  // not the file's absence.
  EXPECT_NE(test_support::FileText(file.string() + "-wal"), journal);
  prefs.setInt("SDKsessionNumber", 1);
  EXPECT_EQ(sim::SqlitePrefs(dir.path(), log).getInt("SDKsessionNumber"), 1);
}

// A sound file that cannot be used now is no damaged file: it stays as it is, with what it
// holds, and the run knows its settings are not kept.
TEST_F(SqlitePrefsTest, ASoundFileThatCannotBeUsedNowIsLeftAsItIs) {
  const fs::path file = dir.path() / sim::SqlitePrefs::kFileName;
  const fs::path journal = fs::path(file.string() + "-wal");
  {
    sim::SqlitePrefs prefs(dir.path(), log);
    prefs.setInt("SDKsessionNumber", 4);
  }
  struct Case {
    const char* why;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  // Kept outside the cases, because one lambda opens the connection and the other closes it.
  sqlite3* holder = nullptr;
  const Case cases[] = {
      {"its journal's place is taken by a directory", [&] { fs::create_directory(journal); },
       [&] { fs::remove(journal); }},
      {"another process holds it locked",
       [&] {
         ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
         // Leaving write-ahead logging first matters: in that mode readers carry on beside an
         // exclusive transaction, while with a rollback journal they are locked out too.
         ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr,
                                nullptr, nullptr),
                   SQLITE_OK);
       },
       [&] {
         sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(holder);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    c.block();
    {
      sim::SqlitePrefs prefs(dir.path(), log);
      EXPECT_TRUE(prefs.lostWrites());
      EXPECT_FALSE(prefs.hasKey("SDKsessionNumber"));
      EXPECT_TRUE(log.contains("it is left as it is", "error"));
    }
    // The block must be lifted before the reopen below, which shows that the 4 was there all
    // along.
    c.unblock();
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite.corrupt-1"));
    sim::SqlitePrefs reopened(dir.path(), log);
    EXPECT_FALSE(reopened.lostWrites());
    EXPECT_EQ(reopened.getInt("SDKsessionNumber"), 4);
  }
}

TEST_F(SqlitePrefsTest, AWriteThatFailsIsKnown) {
  sim::SqlitePrefs prefs(dir.path(), log);
  prefs.setInt("SDKsessionNumber", 1);
  EXPECT_FALSE(prefs.lostWrites());
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(prefs.file().c_str(), &holder), SQLITE_OK);
  // Takes the write lock only after the store has opened, so its opening succeeds and just the two
  // writes below fail.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.setInt("SDKsessionNumber", 2);
  prefs.setInt("BackgroundID", 3);
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(prefs.lostWrites());
  EXPECT_TRUE(log.contains("Prefs: could not write SDKsessionNumber", "error"));
  // rfind with position 0 can match only at the start, so this is a prefix test. BackgroundID
  // fails as well, but later, and must not replace the first loss.
  EXPECT_EQ(prefs.firstLoss().rfind("Prefs: could not write SDKsessionNumber: ", 0), 0u)
      << "the first of the launch's losses: " << prefs.firstLoss();
  EXPECT_EQ(prefs.getInt("SDKsessionNumber"), 2);  // the run goes on with it
}

TEST_F(SqlitePrefsTest, EveryWriteIsTraced) {
  sim::SqlitePrefs prefs(dir.path(), log, &trace);
  prefs.setInt("BackgroundID", 2);
  prefs.setString("CountryName", "Chile");
  // Stops the test here if a record is missing, since the next check indexes into the list.
  ASSERT_EQ(trace.count("prefs"), 2u);
  EXPECT_EQ(trace.records()[0].line(),
            R"({"frame":0,"t":0.0000,"type":"prefs","key":"BackgroundID","value":2})");
}

}  // namespace
