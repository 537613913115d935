/*
 * Counts each Firebase or ByteBrew ad report once by pairing the copies the two services get in
 * the same step. The first copy is returned and remembered in unmatched_, and the other service's
 * copy then cancels it and yields empty names. That list holds state between calls, so take() has
 * to see the analytics records in trace order, each one once. Payment values are read separately
 * by paidValue(), which keeps no state.
 */
#include "app/report/AdReportCopies.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/sim/Trace.h"

namespace app {

namespace {

std::string Text(const sim::Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

AdNames AdReportCopies::take(const sim::TraceRecord& record) {
  if (record.type != "analytics") return {};
  const std::string name = Text(record["name"]);
  const std::string service = Text(record["service"]);
  if (!AdNames::isAdReport(name) || (service != "firebase" && service != "bytebrew")) return {};
  // The names come from the report itself, so a report whose format or network can't be told is
  // dropped before it touches unmatched_.
  const AdNames ad = AdNames::ofReport(record);
  if (ad.empty()) return {};
  // Copies of one report leave in one step; an unmatched one of an earlier step is no copy.
  std::erase_if(unmatched_, [&record](const Copy& c) {
    return c.frame != record.frame || c.tTenThousandths != record.tTenThousandths;
  });
  // The service must differ, so two equal reports from one service count as two. Firebase,
  // Firebase, ByteBrew, ByteBrew with the same name, format and network in one step gives two
  // counted reports, and each ByteBrew copy cancels one of them.
  const auto copy = std::find_if(unmatched_.begin(), unmatched_.end(), [&](const Copy& c) {
    return c.service != service && c.name == name && c.ad.format == ad.format &&
           c.ad.network == ad.network;
  });
  if (copy != unmatched_.end()) {
    // A matched copy is used up. If it stayed, a second report from the other service in this step
    // would be swallowed as well.
    unmatched_.erase(copy);
    return {};
  }
  unmatched_.push_back({record.frame, record.tTenThousandths, service, name, ad});
  return ad;
}

std::optional<double> AdReportCopies::paidValue(const sim::TraceRecord& record) {
  const sim::Json& params = record["params"];
  if (!params.is_object()) return std::nullopt;
  // A numeric "value" wins over "Revenue" when both are present. A "value" of another type falls
  // through to the text.
  if (params.contains("value") && params["value"].is_number()) {
    return params["value"].get<double>();
  }
  if (!params.contains("Revenue") || !params["Revenue"].is_string()) return std::nullopt;
  const std::string text = params["Revenue"].get<std::string>();
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "0.0125" gives 0.0125, while "0.0125 USD" stops at the
  // space and gives none, as does an empty text. from_chars also accepts "inf" and "nan", which
  // would spoil every later sum, hence the isfinite test. It ignores the locale, so the decimal
  // separator is always a point.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace app
