#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/report/AdReportCopies.h"
#include "app/report/FullScreenShows.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// The report's table of totals, counted from the records as they come.
class ReportTotals {
 public:
  struct AdRow {
    // Reports count once, whichever analytics service got them.
    int requests = 0;     // "AdRequest" reports
    int loads = 0;        // load calls to the network
    int shows = 0;        // show calls (full-screen) and banner shows
    int impressions = 0;  // full-screen: on screen; banner, mrec: paid reports
    int clicks = 0;       // "AdClick" reports
    int failedToShow = 0;
    int payments = 0;                       // "AdPaid" reports
    std::map<std::string, double> revenue;  // currency -> sum of the paid values
  };
  using AdKey = std::pair<std::string, std::string>;     // format, network
  using EventKey = std::pair<std::string, std::string>;  // name, service

  void add(const sim::TraceRecord& record);
  // Counts the full-screen ad still on screen as an impression.
  void finish();

  const std::map<AdKey, AdRow>& ads() const { return ads_; }
  const std::map<EventKey, int>& events() const { return events_; }
  // The last "userLevelLTV" written, when one was.
  std::optional<double> lifetimeValue() const { return lifetimeValue_; }

 private:
  AdRow& row(const AdNames& ad) { return ads_[{ad.format, ad.network}]; }
  void addReport(const AdNames& ad, const sim::TraceRecord& record);

  std::map<AdKey, AdRow> ads_;
  std::map<EventKey, int> events_;
  std::optional<double> lifetimeValue_;
  FullScreenShows shows_;
  AdReportCopies reports_;
  bool finished_ = false;
};

}  // namespace app
