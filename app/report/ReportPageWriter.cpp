/*
 * Streams the HTML report to an output stream in one pass, without keeping any marks in memory.
 * The constructor writes the head, item() appends rows to a JSON array, and finish() closes the
 * array, adds the tables and ends the page. They must be called in that order, with finish() once
 * and last, since nothing already written can be changed. The count of items so far decides
 * whether the array still has to be opened and whether a comma is due. Text from the run passes
 * through HtmlText on its way out.
 */
#include "app/report/ReportPageWriter.h"

#include <fmt/format.h>

#include <map>
#include <ostream>

#include "app/report/HtmlText.h"
#include "app/report/ReportAssets.h"
#include "app/report/ReportTotals.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// The class "n" right-aligns the number through the style sheet.
std::string Cell(int n) {
  return fmt::format("<td class=\"n\">{}</td>", n);
}

// Lists the sums in the map's order, by currency code: EUR 0.5 and USD 1.25 give "0.500000 EUR,
// 1.250000 USD". No sums at all give "-". The currency is text from the trace and is not escaped
// here, so callers escape the result.
std::string Money(const std::map<std::string, double>& sums) {
  std::string text;
  for (const auto& [currency, sum] : sums) {
    text += (text.empty() ? "" : ", ") + fmt::format("{:.6f} {}", sum, currency);
  }
  return text.empty() ? "-" : text;
}

}  // namespace

// Keeps a reference to the stream, which therefore has to outlive the writer. The policy in the
// head forbids loading anything from outside and allows inline style and script, which the page
// needs because it carries both itself.
ReportPageWriter::ReportPageWriter(std::ostream& out, const std::string& scenario) : out_(out) {
  const std::string name = HtmlText::escape(scenario);
  out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
          "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
       << "<title>gunsim run: " << name << "</title>\n<style>" << ReportAssets::kStyle
       << "</style>\n</head>\n<body>\n<h1>gunsim run: " << name << "</h1>\n";
}

void ReportPageWriter::item(const ReportItem& item) {
  if (items_ == 0) {
    // The marks are data, not markup; the script reads them once the page is complete.
    out_ << "<script type=\"application/json\" id=\"report-items\">[\n";
  }
  // The script finds the fields by position, so their order is fixed. A missing end or value is
  // written as null to keep the later positions in place, and a null end is what tells the script
  // that the mark is a moment and not a span.
  const Json row =
      Json::array({item.group, item.lane, item.kind, item.t, item.end ? Json(*item.end) : Json(),
                   item.label, item.value ? Json(*item.value) : Json()});
  // The comma goes before each row but the first, because it isn't known here whether another row
  // will follow, and JSON allows no trailing comma.
  out_ << (items_ == 0 ? "" : ",\n") << HtmlText::scriptJson(row);
  ++items_;
}

void ReportPageWriter::finish(const ReportTotals& totals, const RunEnd& end) {
  // Without any items the array was never opened; opening it here leaves a valid empty array for
  // the script to parse.
  if (items_ == 0) out_ << "<script type=\"application/json\" id=\"report-items\">[";
  out_ << "]</script>\n";
  out_ << fmt::format("<p class=\"meta\">{:.2f} s of device time, {} frames{}.</p>\n", end.seconds,
                      end.frames, end.quit ? ", ended by the app quitting" : "");
  // The script replaces the paragraph inside timeline-chart with the drawing, so its text stays
  // visible only where scripts don't run. The ids here are the ones the script looks up.
  out_ << "<section id=\"timeline\">\n<h2>Timeline</h2>\n"
       << "<div id=\"timeline-chart\"><p>The timeline is drawn by the page's script; "
          "the totals below need none.</p></div>\n"
       << "<div class=\"legend\" id=\"timeline-legend\"></div>\n"
       << "<p id=\"timeline-status\"></p>\n</section>\n";
  writeAdTable(totals);
  writeEventTable(totals);
  // The script element comes last because it runs as soon as it is parsed and must find both data
  // elements and the timeline's containers already in the page. The drawing takes the length of
  // its time axis from "end".
  const Json run = {{"end", end.seconds}, {"frames", end.frames}, {"quit", end.quit}};
  out_ << "<script type=\"application/json\" id=\"report-run\">" << HtmlText::scriptJson(run)
       << "</script>\n<script>" << ReportAssets::kScript << "</script>\n</body>\n</html>\n";
}

void ReportPageWriter::writeAdTable(const ReportTotals& totals) {
  out_ << "<section id=\"totals\">\n<h2>Ads by format and network</h2>\n";
  if (totals.ads().empty()) {
    out_ << "<p>No ad was asked for.</p>\n";
  } else {
    out_ << "<table id=\"ad-totals\">\n<tr><th>format</th><th>network</th><th>requests</th>"
            "<th>loads</th><th>shows</th><th>impressions</th><th>clicks</th>"
            "<th>failed to show</th><th>payments</th><th>revenue</th></tr>\n";
    // Sums across all rows, kept apart by currency, since amounts in different currencies can't be
    // added.
    std::map<std::string, double> all;
    for (const auto& [key, row] : totals.ads()) {
      out_ << "<tr><td>" << HtmlText::escape(key.first) << "</td><td>"
           << HtmlText::escape(key.second) << "</td>" << Cell(row.requests) << Cell(row.loads)
           << Cell(row.shows) << Cell(row.impressions) << Cell(row.clicks) << Cell(row.failedToShow)
           << Cell(row.payments) << "<td class=\"n\">" << HtmlText::escape(Money(row.revenue))
           << "</td></tr>\n";
      for (const auto& [currency, sum] : row.revenue) all[currency] += sum;
    }
    // The heading spans the nine columns before revenue. Adding or removing a column means
    // changing this number along with the header row and the cells.
    out_ << "<tr><th colspan=\"9\">all formats</th><td class=\"n\">" << HtmlText::escape(Money(all))
         << "</td></tr>\n</table>\n";
  }
  // Stands outside the branch above, so the value is shown even for a run without ads.
  if (totals.lifetimeValue()) {
    out_ << fmt::format("<p>Last userLevelLTV written: {}</p>\n", *totals.lifetimeValue());
  }
  out_ << "<p class=\"note\">Requests, clicks, failures to show and payments are the layer's "
          "ad reports (\"AdRequest\", \"AdClick\", \"AdFailedToShow\", \"AdPaid\"), each "
          "counted once whether it went to Firebase, ByteBrew or both; loads and shows are calls "
          "to the network (an AdMob banner shows itself when it loads, without a call of its "
          "own). An impression is an ad that reached the screen: for banners and medium "
          "rectangles, each ad loaded into a view on screen, whether a call showed it or it "
          "showed itself. Revenue is the sum of the paid values, per currency.</p>\n</section>\n";
}

void ReportPageWriter::writeEventTable(const ReportTotals& totals) {
  out_ << "<section id=\"events\">\n<h2>Analytics events by name</h2>\n";
  if (totals.events().empty()) {
    out_ << "<p>No analytics event was sent.</p>\n</section>\n";
    // This branch has already closed the section, so it must not reach the closing tags at the
    // end.
    return;
  }
  out_ << "<table id=\"event-totals\">\n<tr><th>event</th><th>service</th><th>count</th></tr>\n";
  // The key is the event name and then the service, so an event sent to both services has a row
  // for each.
  for (const auto& [key, count] : totals.events()) {
    out_ << "<tr><td>" << HtmlText::escape(key.first) << "</td><td>" << HtmlText::escape(key.second)
         << "</td>" << Cell(count) << "</tr>\n";
  }
  out_ << "</table>\n</section>\n";
}

}  // namespace app
