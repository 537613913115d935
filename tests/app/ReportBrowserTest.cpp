/*
 * Runs the command line in-process to write a report page, has a headless browser execute the
 * page's script, and compares the dumped DOM with the data embedded in the page. The fixture owns
 * a scratch folder for the page, the trace, the browser profiles and a log, and it skips the test
 * when no browser is installed. The page must exist before the browser starts. A second launch
 * takes a screenshot, which goes to the build folder so that it outlives the scratch folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/RunCommand.h"
#include "tests/support/FileText.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Makes one shell word of any text. Within single quotes the shell takes every character literally
// except the quote itself, so a quote closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The value of attribute `name` of the element with id `id`, as the browser serialised it.
std::string Attribute(const std::string& dom, const std::string& id, const std::string& name) {
  const auto at = dom.find("id=\"" + id + "\"");
  if (at == std::string::npos) return "";
  // The id may stand after other attributes, so the tag is cut from the nearest '<' before it to
  // the next '>' after it.
  const auto start = dom.rfind('<', at);
  const auto end = dom.find('>', at);
  const std::string tag = dom.substr(start, end - start);
  const auto value = tag.find(name + "=\"");
  if (value == std::string::npos) return "";
  // Steps over the name, the equals sign and the opening quote: data-drawn has 10 characters, so
  // its value starts 12 after the match.
  const auto from = value + name.size() + 2;
  return tag.substr(from, tag.find('"', from) - from);
}

// The page's timeline data: what the script had to draw.
nlohmann::json Items(const std::string& page) {
  const std::string open = "id=\"report-items\">";
  const auto start = page.find(open) + open.size();
  // The data ends at the first closing script tag after the marker, which holds as long as the
  // JSON has no literal closing tag in it.
  return nlohmann::json::parse(page.substr(start, page.find("</script>", start) - start));
}

// The build folder: the test runs from <build>/tests/app/.
fs::path BuildDir() {
  return fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
}

class ReportInBrowser : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from here and the test body does not run, but TearDown still does, with
    // scratch_ left empty.
    if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh --tests installs it)";
    }
    scratch_ = fs::temp_directory_path() / ("gunsim-report-browser-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  // Headless, offline, with a profile of its own; the sandbox needs a user that is not root.
  int chromium(const std::string& profile, const std::string& what, const fs::path& page,
               const fs::path& output) {
    std::string command =
        "timeout 120 chromium --headless --disable-gpu --disable-quic "
        "--no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync";
    if (geteuid() == 0) command += " --no-sandbox";
    command += " --user-data-dir=" + Quoted((scratch_ / profile).string()) + " " + what + " " +
               Quoted("file://" + page.string());
    // Errors are appended, so both launches share one log that a failed assertion can print. An
    // empty output path leaves the browser's standard output where it was.
    command += (output.empty() ? "" : " >" + Quoted(output.string())) + " 2>>" +
               Quoted((scratch_ / "chromium.log").string());
    return std::system(command.c_str());
  }

  fs::path scratch_;
};

TEST_F(ReportInBrowser, DrawsEveryMarkOfTheTimelineAndKeepsAScreenshot) {
  const fs::path page = scratch_ / "report.html";
  const std::string scenario =
      (fs::path(GUNSIM_SOURCE_DIR) / "tests" / "scenarios" / "burst.json").string();
  std::vector<std::string> args = {
      "gunsim",   "run",        scenario, "--trace", (scratch_ / "t.jsonl").string(),
      "--report", page.string()};
  std::vector<const char*> argv;
  // The pointers lead into the strings of args, so args must be complete before this loop and stay
  // unchanged until Cli::main returns.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ASSERT_EQ(Cli::main(static_cast<int>(argv.size()), argv.data(), GUNSIM_ASSETS_DIR, out, err),
            RunCommand::kCompleted)
      << err.str();

  const fs::path dom = scratch_ / "dom.html";
  ASSERT_EQ(chromium("profile-dom", "--dump-dom", page, dom), 0)
      << test_support::FileText(scratch_ / "chromium.log");
  const std::string drawn = test_support::FileText(dom);
  ASSERT_NE(drawn.find("id=\"timeline-svg\""), std::string::npos) << "the script drew nothing";

  const nlohmann::json items = Items(test_support::FileText(page));
  // A row is a group and a lane together, so one lane name under two groups counts twice. The
  // lanes set holds bare names and leaves out the ltv group, whose row is not looked up by
  // data-lane below.
  std::set<std::string> rows;
  std::set<std::string> lanes;
  for (const auto& item : items) {
    rows.insert(item[0].get<std::string>() + "/" + item[1].get<std::string>());
    if (item[0] != "ltv") lanes.insert(item[1].get<std::string>());
  }
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(Attribute(drawn, "timeline-status", "data-drawn"), std::to_string(items.size()));
  // Moments of one row on one pixel share a mark whose hover names them all.
  EXPECT_NE(drawn.find(" at this moment:"), std::string::npos);
  EXPECT_EQ(Attribute(drawn, "timeline-status", "data-lanes"), std::to_string(rows.size()));
  for (const auto& lane : lanes) {
    EXPECT_NE(drawn.find("data-lane=\"" + lane + "\""), std::string::npos) << lane;
  }

  const fs::path screenshot = BuildDir() / "report.png";
  // A picture kept from an earlier run would otherwise satisfy the signature check even if this
  // launch wrote none.
  fs::remove(screenshot);
  ASSERT_EQ(chromium("profile-shot",
                     "--screenshot=" + Quoted(screenshot.string()) + " --window-size=1280,2000",
                     page, {}),
            0)
      << test_support::FileText(scratch_ / "chromium.log");
  const std::string png = test_support::FileText(screenshot);
  // Compares the eight bytes that open every PNG file. This shows that an image was written, not
  // what it depicts.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace app
