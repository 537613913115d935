/*
 * Feeds text full of markup to the escaping helpers and to a whole RunReport, and checks that the
 * page carries it as text. A report writes to the stream it was given: records go in through add()
 * in time order, and finish() must be called before the page is read from the stream. The embedded
 * JSON is then cut out and parsed, to show that escaping did not change the data.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Scenario.h"
#include "app/report/HtmlText.h"
#include "app/report/RunReport.h"
#include "platform/sim/Trace.h"

namespace app {
namespace {

using sim::Json;

const std::string kScript = "<script>alert(1)</script>";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Moves on by one character, so overlapping matches count as well: "aaa" holds "aa" twice.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The text between <script ... id="ID"> and its </script>.
std::string ScriptData(const std::string& page, const std::string& id) {
  const std::string open = "id=\"" + id + "\">";
  const auto from = page.find(open);
  // A missing element gives an empty text, which the JSON parser refuses, so the calling test
  // fails instead of passing on no data.
  if (from == std::string::npos) return "";
  const auto start = from + open.size();
  return page.substr(start, page.find("</script>", start) - start);
}

TEST(ReportHtml, EscapesMarkupQuotesAndBytesThatAreNotUtf8) {
  EXPECT_EQ(HtmlText::escape(kScript), "&lt;script&gt;alert(1)&lt;/script&gt;");
  EXPECT_EQ(HtmlText::escape("a\"b'c&d"), "a&quot;b&#39;c&amp;d");
  // C3 A9 is a valid two-byte letter and stays. FF can never occur in UTF-8 and the last C3 lacks
  // its second byte, so each becomes a replacement character, EF BF BD.
  EXPECT_EQ(HtmlText::escape("caf\xC3\xA9 \xFF\xC3"), "caf\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ReportHtml, ScriptDataCannotEndItsElementAndReadsBackAsWritten) {
  // The two byte triples are U+2028 and U+2029, line separators that older JavaScript does not
  // accept raw inside a string literal.
  const std::string hostile = "</script><!-- \xE2\x80\xA8 \xE2\x80\xA9 & >";
  const std::string json = HtmlText::scriptJson(Json::array({hostile, kScript}));
  EXPECT_EQ(json.find('<'), std::string::npos) << json;
  EXPECT_EQ(json.find('>'), std::string::npos) << json;
  EXPECT_EQ(json.find("\xE2\x80\xA8"), std::string::npos);
  EXPECT_EQ(json.find("\xE2\x80\xA9"), std::string::npos);
  // The escapes have to be JSON's own, so that a parser restores the exact text.
  const Json back = Json::parse(json);
  EXPECT_EQ(back[0], hostile);
  EXPECT_EQ(back[1], kScript);
}

TEST(ReportHtml, NoTraceOrScenarioTextBecomesMarkupOnThePage) {
  const std::string file = "<img src=x onerror=alert(2)>.json";
  std::ostringstream out;
  RunReport report(out, file, Scenario{});
  const auto add = [&](double t, const std::string& type, Json members) {
    sim::TraceRecord r;
    // Times are given in seconds and stored in ten-thousandths, so 4 becomes 40000. Whole seconds
    // need no rounding.
    r.tTenThousandths = static_cast<std::int64_t>(t * 10000);
    r.type = type;
    r.members = std::move(members);
    report.add(r);
  };
  add(0, "scene", {{"name", kScript}, {"event", "activated"}});
  add(1, "analytics", {{"service", "firebase"}, {"name", kScript}, {"params", Json::object()}});
  add(2, "log", {{"level", "warning"}, {"text", "</script><script>alert(3)</script>"}});
  // The unit starts with a quote and a bracket, which would end an attribute and its tag if it
  // were written raw.
  add(3, "ad",
      {{"network", "max"},
       {"call", "load"},
       {"format", "interstitial"},
       {"unit", "\"><svg onload=alert(4)>"}});
  // A payment brings its service, format and currency to the page, so each of them carries markup
  // here.
  add(4, "analytics",
      {{"service", "<b>"},
       {"name", "AdPaid"},
       {"params",
        {{"AdFormat", "<i>"}, {"AdPlatform", "Max"}, {"Currency", "<u>"}, {"value", 0.5}}}});
  report.finish(5, 300);
  const std::string page = out.str();

  // Any record's script tag that got through raw would raise one of these counts above three.
  EXPECT_EQ(Count(page, "<script"), 3u) << "only the page's own scripts";
  EXPECT_EQ(Count(page, "</script"), 3u);
  for (const char* raw : {"<img", "<svg", "<b>", "<i>", "<u>", "alert(3)</script>"}) {
    EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  }
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos)
      << "the event's name in the totals table, as text";
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(2)&gt;.json"), std::string::npos);

  const Json items = Json::parse(ScriptData(page, "report-items"));
  bool named = false;
  // Position 5 is the item's label, which must equal the name exactly, with no escapes left in it.
  for (const auto& item : items) named = named || item[5] == kScript;
  EXPECT_TRUE(named) << "the timeline's data keeps the name as it was sent";
  EXPECT_NO_THROW(Json::parse(ScriptData(page, "report-run")));
}

}  // namespace
// A run's end (where the app quit) is given to the trace's 1/10000 s, as every other time.
TEST(ReportHtml, TheRunsEndIsGivenToTheTracesPrecision) {
  std::ostringstream out;
  RunReport report(out, "s.json", Scenario{});
  sim::TraceRecord scene;
  scene.type = "scene";
  scene.members = {{"name", "SplashScene"}, {"event", "activated"}};
  report.add(scene);
  // In ten-thousandths this is 46166.67, which rounds to 4.6167. The first check below catches the
  // unrounded number; the second also catches one cut to 4.6166.
  report.finish(4.616666666666666, 277);
  const std::string page = out.str();
  EXPECT_EQ(page.find("4.61666"), std::string::npos);
  EXPECT_NE(page.find("4.6167"), std::string::npos);
}

}  // namespace app
