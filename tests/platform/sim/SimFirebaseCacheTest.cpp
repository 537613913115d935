// The cache file is the app's own, written as a plain file in the data directory: what else is
// found in its place is neither followed, waited on, removed nor read without end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sim/SimFirebaseCache.h"
#include "platform/sim/SimLogger.h"
#include "platform/sim/Trace.h"
#include "tests/platform/sim/TempDir.h"
#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;

// The cache under test lives in dir_, while elsewhere_ holds what a link may point at, so a write
// that follows the link shows up as a changed file there. log_ is built from trace_, so trace_ has
// to stay declared above it.
class SimFirebaseCacheTest : public testing::Test {
 protected:
  fs::path file() const { return dir_.path() / sim::SimFirebaseCache::kFileName; }
  // The suffix is appended to the whole name, giving firebase_remote_config.json.tmp. This must
  // match the name save() writes to first, or the obstacles placed here would block nothing.
  fs::path temp() const { return file().string() + ".tmp"; }
  sim::SimFirebaseCacheContents someContents() const {
    sim::SimFirebaseCacheContents c;
    c.fetchTimeMillis = 5;
    c.active = {{"Var1", "remote"}};
    return c;
  }

  TempDir dir_;
  TempDir elsewhere_;
  sim::Trace trace_;
  sim::SimLogger log_{trace_};
};

TEST_F(SimFirebaseCacheTest, AWriteOverSomethingThatIsNotAPlainFileFailsAndLeavesIt) {
  const fs::path outside = elsewhere_.path() / "notes.txt";
  // The lambdas capture nothing, so they convert to plain function pointers. is_symlink looks at
  // the link itself, so a link replaced by a real file would be noticed.
  struct Case {
    const char* what;
    void (*place)(const fs::path& temp, const fs::path& outside);
    bool (*stillThere)(const fs::path& temp);
  };
  const Case cases[] = {
      {"a link to a file outside",
       [](const fs::path& t, const fs::path& o) { fs::create_symlink(o, t); },
       [](const fs::path& t) { return fs::is_symlink(t); }},
      {"a pipe (no reader: it would wait for ever)",
       [](const fs::path& t, const fs::path&) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); },
       [](const fs::path& t) { return fs::is_fifo(t); }},
      {"an empty directory", [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
       [](const fs::path& t) { return fs::is_directory(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so the later comparison starts from known text even if an
    // earlier case had damaged it.
    std::ofstream(outside) << "the user's notes";
    c.place(temp(), outside);
    // A new object per case: lostWrites() is remembered per cache, as the fresh one after the loop
    // shows by starting without a loss.
    sim::SimFirebaseCache cache(dir_.path(), log_);
    EXPECT_FALSE(cache.save(someContents()));
    EXPECT_TRUE(cache.lostWrites());
    EXPECT_TRUE(c.stillThere(temp()));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(test_support::FileText(outside), "the user's notes");
    EXPECT_TRUE(log_.contains("Remote Config cache firebase_remote_config.json.tmp not written",
                              "warning"));
    // Removes the link, not its target, and also works on a pipe or an empty directory. The name
    // must be free again, since create_symlink, mkfifo and the final save all need it.
    fs::remove(temp());
  }
  sim::SimFirebaseCache cache(dir_.path(), log_);
  EXPECT_TRUE(cache.save(someContents()));
  EXPECT_FALSE(cache.lostWrites());
  EXPECT_EQ(cache.load().active, someContents().active);
  // Of several losses, the first is the one told.
  fs::create_directory(temp());
  EXPECT_FALSE(cache.save(someContents()));
  fs::remove(temp());
  fs::create_symlink(outside, temp());
  EXPECT_FALSE(cache.save(someContents()));
  // The directory came first and the link second, so the reason kept is the directory's, although
  // the later save failed too.
  EXPECT_EQ(cache.firstLoss(),
            "Remote Config cache firebase_remote_config.json.tmp not written: Is a directory");
}

TEST_F(SimFirebaseCacheTest, ACacheThatIsALinkOrTooLargeIsIgnoredUnread) {
  sim::SimFirebaseCache writer(elsewhere_.path(), log_);
  ASSERT_TRUE(writer.save(someContents()));
  // The link leads to a valid cache with one active value, so an empty result can come only from
  // refusing the link, not from broken content.
  fs::create_symlink(elsewhere_.path() / sim::SimFirebaseCache::kFileName, file());
  sim::SimFirebaseCache cache(dir_.path(), log_);
  EXPECT_TRUE(cache.load().active.empty());
  EXPECT_TRUE(log_.contains("ignored: not a plain file", "warning"));

  fs::remove(file());
  {
    // The inner block closes the stream, so all bytes are on disk before load(). The value alone
    // is kMaxBytes long and the JSON around it is well formed, which leaves size as the one reason
    // to refuse it.
    std::ofstream big(file(), std::ios::binary);
    big << R"({"fetchTimeMillis": 5, "fetched": {}, "active": {"Var1": ")"
        << std::string(sim::SimFirebaseCache::kMaxBytes, 'x') << "\"}}";
  }
  EXPECT_TRUE(cache.load().active.empty());
  EXPECT_TRUE(log_.contains("ignored: larger than", "warning"));
}

// A write that fails part-way (the disk full, here a file size limit) leaves no temporary file
// and keeps the cache that was there.
TEST_F(SimFirebaseCacheTest, AWriteThatFailsPartWayLeavesNoTemporaryFile) {
  sim::SimFirebaseCache cache(dir_.path(), log_);
  ASSERT_TRUE(cache.save(someContents()));
  const std::string before = test_support::FileText(file());
  sim::SimFirebaseCacheContents bigger = someContents();
  // With 4096 characters in one value the text is far above the 100 byte limit set below, so the
  // write starts and then fails.
  bigger.active["Var2"] = std::string(4096, 'v');

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that save()
  // can handle.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Just the soft limit is lowered, because a lowered hard limit could not be raised again without
  // privileges.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is restored: the limit holds for the whole
  // process, so test output to a file could hit it too.
  const bool written = cache.save(bigger);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(temp()));
  EXPECT_EQ(test_support::FileText(file()), before);
}

// Up to the limit itself a cache is read.
TEST_F(SimFirebaseCacheTest, ACacheOfExactlyTheLimitIsRead) {
  std::string text = R"({"fetchTimeMillis": 5, "fetched": {}, "active": {"Var1": "remote"}})";
  // Trailing spaces are legal after a JSON document, so padding reaches the exact size without
  // changing the content.
  text.resize(sim::SimFirebaseCache::kMaxBytes, ' ');
  std::ofstream(file(), std::ios::binary) << text;
  ASSERT_EQ(fs::file_size(file()), sim::SimFirebaseCache::kMaxBytes);
  sim::SimFirebaseCache cache(dir_.path(), log_);
  EXPECT_EQ(cache.load().active.at("Var1"), "remote");
}

// A fetch time that is no whole number is a broken cache: ignored with a warning, never cut.
TEST_F(SimFirebaseCacheTest, AFetchTimeThatIsNoWholeNumberIsIgnored) {
  // A fraction, a number far beyond 64 bits and a string holding digits: three ways to miss an
  // integer.
  for (const char* time : {"1.5", "1e30", "\"5\""}) {
    SCOPED_TRACE(time);
    std::ofstream(file(), std::ios::binary | std::ios::trunc)
        << R"({"fetchTimeMillis": )" << time << R"(, "fetched": {}, "active": {"Var1": "x"}})";
    sim::SimFirebaseCache cache(dir_.path(), log_);
    const auto loaded = cache.load();
    EXPECT_FALSE(loaded.fetchTimeMillis.has_value());
    // Var1 is valid here, yet it is dropped as well: a bad fetch time rejects the whole file.
    EXPECT_TRUE(loaded.active.empty());
    EXPECT_TRUE(log_.contains("\"fetchTimeMillis\" is not an int", "warning"));
  }
}

}  // namespace
