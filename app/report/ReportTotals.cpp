/*
 * Folds trace records into running totals: ad rows keyed by format and network, event counts keyed
 * by name and service, and the latest lifetime value. A full-screen impression is added when
 * shows_ hands back a show, while other ads are counted straight from their calls. finish()
 * belongs after the last record, since it counts the show still on screen.
 */
#include "app/report/ReportTotals.h"

#include "platform/sim/Trace.h"

namespace app {

namespace {

std::string ValueText(const sim::Json& value) {
  // dump() would put quotes round a string, and comparisons such as call == "load" would then
  // fail.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void ReportTotals::add(const sim::TraceRecord& record) {
  if (const auto shown = shows_.add(record)) ++row(shown->ad).impressions;
  if (record.type == "analytics") {
    const std::string name = ValueText(record["name"]);
    ++events_[{name, ValueText(record["service"])}];
    if (const AdNames ad = reports_.take(record); !ad.empty()) addReport(ad, record);
  } else if (record.type == "ad") {
    const AdNames ad = AdNames::of(record);
    if (ad.empty()) return;
    const std::string call = ValueText(record["call"]);
    if (call == "load") ++row(ad).loads;
    if (ad.fullScreen() ? call == "show" : AdNames::isViewShowCall(call)) ++row(ad).shows;
    if (!ad.fullScreen() && AdNames::isViewOnScreen(call)) ++row(ad).impressions;
  } else if (record.type == "prefs" && record["key"] == "userLevelLTV") {
    const sim::Json& value = record["value"];
    if (value.is_number()) lifetimeValue_ = value.get<double>();
  }
}

void ReportTotals::addReport(const AdNames& ad, const sim::TraceRecord& record) {
  AdRow& r = row(ad);
  const sim::Json& name = record["name"];
  if (name == "AdRequest") {
    ++r.requests;
  } else if (name == "AdClick") {
    ++r.clicks;
  } else if (name == "AdFailedToShow") {
    ++r.failedToShow;
  } else if (name == "AdPaid") {
    ++r.payments;
    const sim::Json& params = record["params"];
    const std::string currency = params.contains("Currency") ? ValueText(params["Currency"]) : "";
    // A payment without a currency is summed under the empty key; one that yields no value still
    // raises payments but leaves revenue alone.
    if (const auto value = AdReportCopies::paidValue(record)) r.revenue[currency] += *value;
  }
}

void ReportTotals::finish() {
  if (finished_) return;
  finished_ = true;
  if (const auto onScreen = shows_.finish()) ++row(onScreen->ad).impressions;
}

}  // namespace app
