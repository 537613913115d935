/*
 * Launches the run command with its report option through Cli::main and checks the files, the
 * printed text and the exit status. Every test starts with an empty scratch folder; run() keeps
 * the output of the latest launch in out_ and err_, and files() lists the folder to show that
 * nothing unexpected stayed behind. The cases go from an ordinary page through replaced,
 * long-named, linked and piped targets to launches that must fail without leaving a page or a
 * trace.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Cli.h"
#include "app/RunCommand.h"
#include "app/report/HtmlText.h"
#include "platform/sim/Trace.h"
#include "tests/support/FileText.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using sim::Json;

// Scenarios are read from the source tree, so the tests do not depend on the working directory.
fs::path Shipped(const std::string& name) {
  return fs::path(GUNSIM_SOURCE_DIR) / "tests" / "scenarios" / name;
}

class ReportCommand : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests that run in parallel out of each other's
    // folder. Leftovers are removed first, because a crashed run skips TearDown and process ids
    // come round again.
    scratch_ = fs::temp_directory_path() /
               ("gunsim-report-" + std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // Takes its own copy of the arguments because it puts the program name in front. The pointers
  // are collected after that insertion, which may move the strings.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "gunsim");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    // Only the latest launch's text is kept, so a test that compares two launches must copy the
    // first one's output before the second.
    out_.str("");
    err_.str("");
    return Cli::main(static_cast<int>(argv.size()), argv.data(), GUNSIM_ASSETS_DIR, out_, err_);
  }

  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets a test compare with a literal list, which
    // must itself be in byte order.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path scratch_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Runs one scenario twice, with and without a report, and expects equal summaries and
// byte-identical traces. That relies on a run being repeatable and on the trace holding nothing
// that differs between launches, such as its own path.
TEST_F(ReportCommand, WritesThePageAndLeavesTraceSummaryAndExitStatusAsTheyWere) {
  const fs::path plain = scratch_ / "plain.jsonl";
  const fs::path traced = scratch_ / "traced.jsonl";
  const fs::path page = scratch_ / "run.html";
  const std::string scenario = Shipped("burst.json").string();

  ASSERT_EQ(run({"run", scenario, "--trace", plain.string()}), RunCommand::kCompleted);
  const std::string summary = out_.str();
  ASSERT_EQ(run({"run", scenario, "--trace", traced.string(), "--report", page.string()}),
            RunCommand::kCompleted)
      << err_.str();
  EXPECT_EQ(out_.str(), summary);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(test_support::FileText(traced), test_support::FileText(plain));
  EXPECT_EQ(files(), (std::vector<std::string>{"plain.jsonl", "run.html", "traced.jsonl"}))
      << "no temporary file left behind";

  const std::string html = test_support::FileText(page);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: even one byte before the doctype fails it.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("</html>"), std::string::npos);
  // Self-contained: nothing to load, and the page forbids loading anything.
  for (const char* load : {"<link", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(html.find(load), std::string::npos) << load;
  }
  EXPECT_NE(html.find("content=\"default-src 'none';"), std::string::npos);

  // Every event of the trace is in the table with the number of times it was sent.
  std::map<std::pair<std::string, std::string>, int> sent;
  std::istringstream lines(test_support::FileText(traced));
  for (std::string line; std::getline(lines, line);) {
    const auto record = nlohmann::json::parse(line);
    // Counts per pair of name and service, starting from zero on first sight. An event sent three
    // times to one service and once to another gives two rows, with 3 and 1.
    if (record["type"] == "analytics") ++sent[{record["name"], record["service"]}];
  }
  ASSERT_FALSE(sent.empty()) << "the scenario sends events";
  for (const auto& [key, count] : sent) {
    // The expected row is escaped with the page's own helper, so a name with a markup character in
    // it still matches.
    const std::string row = "<tr><td>" + HtmlText::escape(key.first) + "</td><td>" +
                            HtmlText::escape(key.second) + "</td><td class=\"n\">" +
                            std::to_string(count) + "</td></tr>";
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
}

TEST_F(ReportCommand, ReplacesAnExistingPageWhole) {
  const fs::path page = scratch_ / "run.html";
  // The unnamed stream closes at the end of the statement, so the old text is on disk before the
  // launch.
  std::ofstream(page) << "old page";
  ASSERT_EQ(run({"run", Shipped("single.json").string(), "--report", page.string(), "--trace",
                 (scratch_ / "t.jsonl").string(), "--quiet"}),
            RunCommand::kCompleted);
  EXPECT_EQ(test_support::FileText(page).rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(files(), (std::vector<std::string>{"run.html", "t.jsonl"}));
}

// A later launch in the same data directory goes on from the value the earlier one stored.
TEST_F(ReportCommand, ALaterLaunchsLifetimeValueLineStartsAtTheStoredValue) {
  // The data folder is the only thing passed from the first launch to the second that the second
  // can start its value from.
  const std::string data = (scratch_ / "data").string();
  // A rewarded video on MAX that pays, nothing stored by the scenario itself.
  const fs::path scenario = scratch_ / "paid.json";
  // The call comes at 8 and the run ends at 14, so the ad has to show and pay in between.
  std::ofstream(scenario) << R"({"runFor": 14,
    "networks": {"max": {"units": {"f5e6d7c8b9a00b06": {"revenue": 0.001}}}},
    "actions": [{"at": 8, "do": "call", "method": "showRewardedVideoAds",
                 "placeHolderName": "Reward"}]})";
  std::vector<Json> pages[2];
  for (int launch = 0; launch < 2; ++launch) {
    const fs::path page = scratch_ / ("run" + std::to_string(launch) + ".html");
    ASSERT_EQ(run({"run", scenario.string(), "--data-dir", data, "--report", page.string(),
                   "--trace", (scratch_ / "t.jsonl").string(), "--quiet"}),
              RunCommand::kCompleted)
        << err_.str();
    const std::string html = test_support::FileText(page);
    const std::string open = "id=\"report-items\">";
    const auto from = html.find(open) + open.size();
    // Items are arrays read by position: 2 is the kind, 3 the time and 6 the value. Their order on
    // the page is kept, so front and back are the first and last points of the line.
    for (const Json& item : Json::parse(html.substr(from, html.find("</script>", from) - from))) {
      if (item[2] == "ltv") pages[launch].push_back(item);
    }
  }
  ASSERT_FALSE(pages[0].empty()) << "the scenario's ads pay";
  EXPECT_GT(pages[0].front()[3].get<double>(), 0) << "a first launch starts from nothing";
  // The second launch needs two points at least: the stored value at time 0 and one payment of its
  // own.
  ASSERT_GE(pages[1].size(), 2u);
  EXPECT_EQ(pages[1][0][3], 0);
  // An exact comparison: the value must come through storing and reading back unchanged.
  EXPECT_EQ(pages[1][0][6], pages[0].back()[6]);
  EXPECT_GT(pages[1][1][3].get<double>(), 0) << "then the launch's own payments";
  // Payments add to the stored value; a line that began again from zero would repeat the first
  // launch's figures and fail here.
  EXPECT_GT(pages[1][1][6].get<double>(), pages[0].back()[6].get<double>());
}

// A name the file system takes is taken, however long: the temporary one beside it is cut.
TEST_F(ReportCommand, APageOfTheLongestNameIsWritten) {
  const std::string name = std::string(250, 'b') + ".html";  // 255 bytes
  ASSERT_EQ(run({"run", Shipped("single.json").string(), "--report", (scratch_ / name).string(),
                 "--trace", (scratch_ / "t.jsonl").string(), "--quiet"}),
            RunCommand::kCompleted);
  EXPECT_EQ(test_support::FileText(scratch_ / name).rfind("<!DOCTYPE html>", 0), 0u);
  // The full name is there and the shortened temporary one is gone.
  EXPECT_EQ(files(), (std::vector<std::string>{name, "t.jsonl"}));
}

// Through a link to what it names, also when that does not exist yet (the link stays a link).
TEST_F(ReportCommand, APageThroughALinkReachesItsTargetAndLeavesTheLink) {
  // The second round uses other names because both rounds share one scratch folder.
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists);
    const fs::path target = scratch_ / (targetExists ? "old.html" : "new.html");
    const fs::path link = scratch_ / (targetExists ? "old-link.html" : "new-link.html");
    if (targetExists) std::ofstream(target) << "old page";
    // A relative target is resolved from the link's own folder, not from the working directory, so
    // the bare file name is enough.
    fs::create_symlink(target.filename(), link);  // relative, as links usually are
    ASSERT_EQ(run({"run", Shipped("single.json").string(), "--report", link.string(), "--quiet"}),
              RunCommand::kCompleted);
    // This looks at the link itself without following it, so a page renamed over the link would
    // fail here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(test_support::FileText(target).rfind("<!DOCTYPE html>", 0), 0u);
  }
}

// A pipe (or a device such as /dev/null, or /dev/stdout, a link to one) takes the page as
// written; renaming over it would put a file in place of the node.
TEST_F(ReportCommand, APageToAPipeGoesIntoThePipeAndLeavesIt) {
  const fs::path pipe = scratch_ / "page.fifo";
  const fs::path spare = scratch_ / "spare.fifo";  // the same pipe, to release a stuck reader
  const fs::path link = scratch_ / "page-link";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A hard link is a second name for the same pipe. If a page replaced the first name, the reader
  // could still be reached through this one.
  ASSERT_EQ(::link(pipe.c_str(), spare.c_str()), 0);
  fs::create_symlink(pipe, link);
  for (const fs::path& page : {pipe, link}) {
    SCOPED_TRACE(page.string());
    std::string received;
    // Opening a pipe blocks until the other end is opened too, so the reader needs a thread of its
    // own, started before the launch. It reads until the last writer closes.
    std::thread reader([&pipe, &received] {
      std::ifstream in(pipe, std::ios::binary);
      received.assign(std::istreambuf_iterator<char>(in), {});
    });
    const int status =
        run({"run", Shipped("single.json").string(), "--report", page.string(), "--quiet"});
    // Should the page not have gone through the pipe, its reader still waits for a writer.
    const int release = ::open(spare.c_str(), O_WRONLY | O_NONBLOCK);
    if (release >= 0) ::close(release);
    // The join must come before received is read, since the other thread writes it.
    reader.join();
    EXPECT_EQ(status, RunCommand::kCompleted) << err_.str();
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(received.rfind("<!DOCTYPE html>", 0), 0u);
  }
}

TEST_F(ReportCommand, APageThatCannotBeWrittenIsExit1WithOneLineAndNoTrace) {
  const fs::path trace = scratch_ / "t.jsonl";
  // Two ways to fail: a folder that does not exist, and a path that is itself a folder.
  for (const fs::path& page : {scratch_ / "missing" / "run.html", scratch_}) {
    SCOPED_TRACE(page.string());
    EXPECT_EQ(run({"run", Shipped("single.json").string(), "--trace", trace.string(), "--report",
                   page.string()}),
              RunCommand::kFailed);
    const std::string err = err_.str();
    EXPECT_EQ(err.rfind("gunsim: " + page.string() + ": cannot write the report", 0), 0u) << err;
    // The first newline must be the last character. On empty text both sides would be npos, so it
    // is the check above that rules out a silent failure.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
    // The trace's own path could be written in both rounds, so it is missing because of the report
    // alone.
    EXPECT_FALSE(fs::exists(trace));
  }
}

TEST_F(ReportCommand, AnUnusableScenarioWritesNoPage) {
  const fs::path scenario = scratch_ / "bad.json";
  // A text where a number belongs makes the scenario unusable although it is valid JSON.
  std::ofstream(scenario) << "{\"runFor\": \"long\"}";
  const fs::path page = scratch_ / "run.html";
  EXPECT_EQ(run({"run", scenario.string(), "--report", page.string()}),
            RunCommand::kUnusableScenario);
  // Neither a page nor a temporary file beside it may appear.
  EXPECT_EQ(files(), (std::vector<std::string>{"bad.json"}));
}

}  // namespace
}  // namespace app
