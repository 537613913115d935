/*
 * Checks how the play command's arguments are read and when the command refuses to start. Parse
 * gives either options or an error text, and the tests look for the telling part of that text.
 * PlayCommand::execute is called with string streams, so its status and messages can be read
 * without a process of its own. The last two tests work on real files in the temporary folder and
 * look at what is refused and what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/play/PlayArguments.h"
#include "app/play/PlayCommand.h"
#include "platform/sim/SqlitePrefs.h"

namespace {

using app::PlayArguments;

// --screenshot takes a time and a file and may come more than once. Here 3 is given before 1.5,
// and the options must list 1.5 first.
TEST(PlayArgumentsTest, TakesEveryOptionAndOrdersTheScreenshotsByTime) {
  const auto r = PlayArguments::Parse({"--scenario", "s.json", "--screenshot", "3", "late.png",
                                       "--screenshot", "1.5", "early.png", "--exit-after", "4",
                                       "--landscape", "--fixed-fps", "30", "--data-dir", "kept"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->scenario, "s.json");
  // Stops here on a wrong count, since the lines below index the list.
  ASSERT_EQ(r.options->screenshots.size(), 2u);
  EXPECT_EQ(r.options->screenshots[0].file, "early.png");
  EXPECT_DOUBLE_EQ(r.options->screenshots[0].at, 1.5);
  EXPECT_EQ(r.options->screenshots[1].file, "late.png");
  EXPECT_EQ(r.options->exitAfter, 4.0);
  EXPECT_TRUE(r.options->landscape);
  EXPECT_EQ(r.options->fixedFps, 30);
  EXPECT_EQ(r.options->dataDir, "kept");
  EXPECT_FALSE(PlayArguments::Parse({}).options->dataDir) << "a session's settings in memory";
}

TEST(PlayArgumentsTest, BadScreenshotArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // `mentions` is a part of the expected message, mostly the bad value in quotes, so the rest of
  // the wording may change. "nan" and "2s" are there because common number parsers take the first
  // as a number and read the 2 of the second.
  for (const Case& c : std::vector<Case>{
           {{"--screenshot", "1"}, "--screenshot needs"},
           {{"--screenshot", "soon", "a.png"}, "'soon'"},
           {{"--screenshot", "-1", "a.png"}, "'-1'"},
           {{"--screenshot", "nan", "a.png"}, "'nan'"},
           {{"--screenshot", "1", "/no/such/folder/a.png"}, "folder does not exist"},
           {{"--exit-after"}, "--exit-after needs"},
           {{"--exit-after", "2s"}, "'2s'"},
           {{"--fixed-fps", "0"}, "'0'"},
           {{"--data-dir"}, "--data-dir needs"},
           {{"--data-dir", ""}, "the DIR is empty"},
           {{"--scenario", ""}, "--scenario: the FILE is empty"},
           {{"--window"}, "unknown argument '--window'"},
           {{"--data-dir", "a", "--data-dir", "b"}, "--data-dir is given twice"},
           {{"--scenario", "a.json", "--landscape", "--scenario", "b.json"},
            "--scenario is given twice"},
           {{"--exit-after", "1", "--exit-after", "2"}, "--exit-after is given twice"},
           {{"--fixed-fps", "30", "--fixed-fps", "60"}, "--fixed-fps is given twice"},
       }) {
    // A refused line must leave the options empty and also say why.
    const auto r = PlayArguments::Parse(c.args);
    EXPECT_FALSE(r.options) << c.mentions;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(PlayArgumentsTest, UnusableArgumentsOrScenarioEndWithStatusTwoBeforeAnyWindow) {
  std::ostringstream out, err;
  EXPECT_EQ(app::PlayCommand::execute({"--screenshot", "x", "a.png"}, GUNSIM_ASSETS_DIR, out, err),
            app::PlayCommand::kUnusable);
  EXPECT_NE(err.str().find("'x'"), std::string::npos);
  // Empties the stream, so that the next check can't be met by the first call's message.
  err.str("");
  EXPECT_EQ(app::PlayCommand::execute({"--scenario", "/no/such/scenario.json"}, GUNSIM_ASSETS_DIR,
                                      out, err),
            app::PlayCommand::kUnusable);
  EXPECT_NE(err.str().find("scenario.json"), std::string::npos) << err.str();
}

// Refused before a window opens: nothing the session reads or keeps is written over.
TEST(PlayArgumentsTest, AScreenshotOverTheScenarioOrAStoredFileIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "play-clash";
  // A folder left by an earlier run would bring its old files into this one.
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path scenario = dir / "s.json";
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // command looks at the file.
  std::ofstream(scenario) << "{}";
  const fs::path settings = dir / "data" / sim::SqlitePrefs::kFileName;
  std::ofstream(settings) << "kept";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case aims the screenshot at a file the session itself uses: first the scenario it reads,
  // then the settings file in its data directory.
  for (const Case& c : std::vector<Case>{
           {{"--scenario", scenario.string(), "--screenshot", "1", scenario.string()},
            "the screenshot would overwrite the scenario"},
           {{"--data-dir", (dir / "data").string(), "--screenshot", "1", settings.string()},
            "the screenshot would overwrite a stored file of the data directory"}}) {
    std::ostringstream out, err;
    // The status is 1 here, not the kUnusable of the test above: these arguments can be read, but
    // the session is refused.
    EXPECT_EQ(app::PlayCommand::execute(c.args, GUNSIM_ASSETS_DIR, out, err), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
  // Both files must still hold their first text, which shows that the refusal came before any
  // write to them.
  std::ifstream in(settings);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  std::ifstream kept(scenario);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{}");
}

TEST(PlayArgumentsTest, ADataDirThatCannotBeMadeIsRefusedBeforeAnyWindow) {
  namespace fs = std::filesystem;
  // A plain file stands where the data directory should go, so no directory can be made at that
  // path.
  const fs::path file = fs::path(testing::TempDir()) / "play-data-is-a-file";
  std::ofstream(file) << "x";
  std::ostringstream out, err;
  EXPECT_EQ(app::PlayCommand::execute({"--data-dir", file.string()}, GUNSIM_ASSETS_DIR, out, err),
            1);
  EXPECT_NE(err.str().find(file.string()), std::string::npos) << err.str();
}

}  // namespace
