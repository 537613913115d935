/*
 * Tests the `config check` command through two entrances: the full command line via `Cli::main`,
 * and `ConfigCheckCommand::execute` called directly with a chosen input stream. Both fixture
 * helpers empty the shared `out` and `err` before running, so assertions see the latest run alone
 * and must come before the next one. The expected status is 0 for no errors, even with warnings, 1
 * for a document with errors, and 2 when the arguments, the input or the report output cannot be
 * used.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/config/ConfigCheck.h"
#include "app/config/ConfigCheckCommand.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const std::string kShipped = std::string(GUNSIM_ASSETS_DIR) + "/Resources/AdsConfig.json";

class ConfigCheckCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Test name plus process id keeps tests running in parallel processes out of each other's
    // directories.
    scratch_ = fs::temp_directory_path() /
               ("gunsim-config-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    // Process ids get reused, so a directory left by a run that ended before `TearDown` may still
    // be here.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  std::string write(const std::string& text) {
    const fs::path file = scratch_ / "AdsConfig.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. Binary mode keeps the bytes exactly as given.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

  // Takes what follows `gunsim config check`. The `argv` entries point into the strings of `args`,
  // so the prefix has to be inserted before the pointers are collected; a later insertion could
  // leave them dangling.
  int cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"gunsim", "config", "check"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    out.str("");
    err.str("");
    return Cli::main(static_cast<int>(argv.size()), argv.data(), GUNSIM_ASSETS_DIR, out, err);
  }

  // Skips argument parsing: the file name "-" makes the command read the stream passed in. `cap`
  // can be lowered so that the size limit is testable with a short text.
  int stdinRun(const std::string& text, bool json, std::size_t cap = DocumentInput::kDefaultCap) {
    std::istringstream in(text);
    out.str("");
    err.str("");
    ConfigCheckCommand::Request request;
    request.file = "-";
    request.json = json;
    request.cap = cap;
    return ConfigCheckCommand::execute(request, in, out, err);
  }

  fs::path scratch_;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(ConfigCheckCommandTest, TheShippedConfigurationHasNoErrors) {
  EXPECT_EQ(cli({kShipped}), 0) << out.str();
  EXPECT_NE(out.str().find(": 0 errors"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Network flags"), std::string::npos);
  EXPECT_TRUE(err.str().empty());

  // Repeats the check on the library function itself with the same bytes, so the command's status
  // and the report object must agree.
  std::ifstream in(kShipped, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const ConfigReport report = ConfigCheck::check(text.str());
  EXPECT_TRUE(report.accepted);
  EXPECT_EQ(report.errors(), 0);
}

TEST_F(ConfigCheckCommandTest, ABrokenFileIsStatusOne) {
  const std::string file = write(R"({"Menu": {"Inter": {"Network": "2"}}})");
  EXPECT_EQ(cli({file}), 1);
  EXPECT_NE(out.str().find(file + ": error: Menu.Inter.Network: expected a whole number"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("The app's reader refuses this document"), std::string::npos);
}

TEST_F(ConfigCheckCommandTest, WarningsAloneAreStatusZero) {
  // The misspelt key is deliberate: an unknown name gives a warning, which leaves the status at 0.
  EXPECT_EQ(cli({write(R"({"Menu": {"Inter": {"Netwrok": 2}}})")}), 0);
  EXPECT_NE(out.str().find("warning: Menu.Inter.Netwrok"), std::string::npos) << out.str();
}

TEST_F(ConfigCheckCommandTest, UnusableArgumentsAreStatusTwo) {
  EXPECT_EQ(cli({(scratch_ / "missing.json").string()}), 2);
  EXPECT_NE(err.str().find("missing.json: cannot be opened"), std::string::npos) << err.str();
  EXPECT_EQ(cli({scratch_.string()}), 2);
  EXPECT_NE(err.str().find("is a directory"), std::string::npos) << err.str();
  EXPECT_EQ(cli({}), 2);
  EXPECT_NE(err.str().find("FILE is required"), std::string::npos) << err.str();
  EXPECT_EQ(cli({kShipped, "--jsno"}), 2);
  EXPECT_NE(err.str().find("--jsno"), std::string::npos) << err.str();
  EXPECT_EQ(cli({kShipped, kShipped}), 2);
  EXPECT_EQ(cli({kShipped, "--json=maybe"}), 2);
  // Covers just the last `cli` call, since each call empties `out` first.
  EXPECT_TRUE(out.str().empty());
  // A tool of `config` that does not exist.
  const char* chek[] = {"gunsim", "config", "chek", kShipped.c_str()};
  // `cli` always inserts `check`, so this call builds its own argument array and must clear `err`
  // by hand; otherwise text from the previous run could satisfy the check below.
  err.str("");
  EXPECT_EQ(Cli::main(4, chek, GUNSIM_ASSETS_DIR, out, err), 2);
  EXPECT_FALSE(err.str().empty());
}

// A report that could not be written (a full disk, a closed pipe) is no "no errors".
TEST_F(ConfigCheckCommandTest, AReportThatCannotBeWrittenIsNoSuccess) {
  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "text");
    std::ifstream document(kShipped);
    std::ostringstream failing;
    // With badbit set, each write to the stream fails, which stands for a full disk without
    // needing one.
    failing.setstate(std::ios::badbit);
    ConfigCheckCommand::Request request;
    request.file = kShipped;
    request.json = json;
    err.str("");
    EXPECT_EQ(ConfigCheckCommand::execute(request, document, failing, err), 2);
    EXPECT_NE(err.str().find("writing the report failed"), std::string::npos) << err.str();
  }
}

TEST_F(ConfigCheckCommandTest, ReadsStandardInput) {
  EXPECT_EQ(stdinRun("[]", false), 1);
  EXPECT_NE(out.str().find("standard input: error: not an object"), std::string::npos) << out.str();
  EXPECT_EQ(stdinRun("{}", false), 0);
}

TEST_F(ConfigCheckCommandTest, InputBeyondTheCapIsRefusedUnread) {
  // 100 spaces and "{}" make 102 bytes against a cap of 64. Leading spaces are valid JSON, so size
  // is the sole reason to refuse.
  EXPECT_EQ(stdinRun(std::string(100, ' ') + "{}", false, 64), 2);
  EXPECT_NE(err.str().find("larger than"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
  // 62 + 2 = 64 bytes, exactly the cap, which is still accepted.
  EXPECT_EQ(stdinRun(std::string(62, ' ') + "{}", false, 64), 0);
}

// An object of very many members is not checked one by one (that would take hours); whether
// the app's reader takes the document is still said.
TEST_F(ConfigCheckCommandTest, AnObjectOfTooManyMembersIsRefusedButTheReadersAnswerGiven) {
  // Builds one `Default` object with distinct keys, so no duplicates lower the count: `members(2,
  // "1")` gives {"Default": {"k0": 1, "k1": 1}}.
  const auto members = [](int count, const char* value) {
    std::string text = "{\"Default\": {";
    for (int i = 0; i < count; ++i) {
      text += (i == 0 ? "\"k" : ", \"k") + std::to_string(i) + "\": " + value;
    }
    return text + "}}";
  };
  // 2000 members is the last accepted size; 2001 below is the first refused.
  EXPECT_EQ(stdinRun(members(2000, "1"), false), 0);
  EXPECT_EQ(out.str().find("too many"), std::string::npos);

  EXPECT_EQ(stdinRun(members(2001, "1"), false), 1);
  EXPECT_NE(out.str().find("error: an object has more than 2000 members"), std::string::npos)
      << out.str().substr(0, 300);
  EXPECT_NE(out.str().find("The app's reader takes this document"), std::string::npos);
  // Beside a record the reader refuses, the answer is the refusal.
  EXPECT_EQ(
      stdinRun(R"({"Menu": {"Inter": {"Network": "2"}}, )" + members(2001, "1").substr(1), false),
      1);
  // `substr(1)` dropped the opening brace of the generated text, so its `Default` record follows
  // `Menu` inside one object.
  EXPECT_NE(out.str().find("The app's reader refuses this document"), std::string::npos);
}

// The same findings in both forms, for a document with errors and one with warnings only.
// The document's own names reach the terminal with their control characters escaped.
TEST_F(ConfigCheckCommandTest, ControlCharactersOfTheDocumentAreEscapedInTheText) {
  cli({write(R"({"Configs": {"Config": {"EnableLogs": true}},
                 "Gun\u001b[2Jplay\u0007": {"Inter": {"Network": 1}}, "\u009b31mRED\u007f": 1,
                 "Shop\nerror: fake finding": 2})")});
  const std::string text = out.str();
  EXPECT_NE(text.find("Gun\\u001b[2Jplay\\u0007"), std::string::npos) << text;
  EXPECT_NE(text.find("\\u009b31mRED\\u007f"), std::string::npos) << text;
  EXPECT_NE(text.find("Shop\\u000aerror: fake finding"), std::string::npos) << text;
  // An unescaped newline would let a name begin a line that reads like a finding of its own.
  EXPECT_EQ(text.find("\nerror: fake finding"), std::string::npos) << text;
  for (const char raw : {'\x1b', '\x07', '\x7f'}) EXPECT_EQ(text.find(raw), std::string::npos);
  // U+009B is two bytes in UTF-8, C2 9B, so it is searched for as a pair and not in the
  // single-byte loop above.
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
}

TEST_F(ConfigCheckCommandTest, JsonCarriesTheSameFindingsAsTheText) {
  for (const std::string doc :
       {R"({"Menu": {"Inter": {"Enabled": 1, "Netwrok": 2}}, "Shop": {"Name": []}})",
        R"({"Default": {"Inter": {"DoubleAds": true, "Network": 2}},
            "Menu": {"RV": {"Network": 1}}})"}) {
    SCOPED_TRACE(doc);
    const int textStatus = stdinRun(doc, false);
    // Copied now because the JSON run empties `out`.
    const std::string text = out.str();
    const int jsonStatus = stdinRun(doc, true);
    EXPECT_EQ(textStatus, jsonStatus);
    const auto json = nlohmann::json::parse(out.str());
    const auto& findings = json.at("findings");
    // Without findings the loop below would compare nothing and still pass.
    ASSERT_GT(findings.size(), 0u);
    int errors = 0;
    for (const auto& f : findings) {
      const std::string severity = f.at("severity");
      errors += severity == "error" ? 1 : 0;
      const std::string path = f.at("path");
      // Rebuilds the text form of a JSON finding. A warning at Menu.Inter.Netwrok becomes
      // "standard input: warning: Menu.Inter.Netwrok: ", the message and a newline; an empty path
      // drops out with its colon. The newline ties the match to the end of the message.
      const std::string line = "standard input: " + severity + ": " +
                               (path.empty() ? "" : path + ": ") +
                               f.at("message").get<std::string>() + "\n";
      EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(json.at("errors"), errors);
    EXPECT_EQ(json.at("warnings"), static_cast<int>(findings.size()) - errors);
    EXPECT_EQ(json.at("accepted"), errors == 0);
    // `derived` is null as soon as there is one error, so readers of the JSON must test it before
    // looking inside.
    EXPECT_EQ(json.at("derived").is_null(), errors > 0);
    EXPECT_EQ(jsonStatus, errors > 0 ? 1 : 0);
  }
}

TEST_F(ConfigCheckCommandTest, JsonOfTheShippedFileCarriesWhatTheAppDerives) {
  EXPECT_EQ(cli({kShipped, "--json"}), 0);
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json.at("errors"), 0);
  const auto& derived = json.at("derived");
  // This count and those below are tied to the shipped file and to what is derived from it; a
  // change to either may need new numbers here.
  EXPECT_EQ(derived.at("flags").size(), 7u);
  EXPECT_TRUE(derived.at("launch").at("triggered").get<bool>());
  // Fourteen placeholders with two formats each, and four game-wide formats.
  EXPECT_EQ(derived.at("formats").size(), 32u);
  EXPECT_EQ(derived.at("configs").size(), 17u);
  // The value must stay a JSON boolean, not become the string "true".
  EXPECT_TRUE(derived.at("configs").at(0).at("value").is_boolean());
}

}  // namespace
}  // namespace app
