#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/report/AdNames.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// Each ad report of the analytics layer once, whichever service got it. The two services get
// their copies in the same step, and each has its own switches: a
// MAX banner's payment may reach only the second service, a request only Firebase, and with
// Firebase's custom logs off only the second service's copies are left.
class AdReportCopies {
 public:
  // The report's format and network when `record` is an ad report not yet counted; empty names
  // for any other record and for the other service's copy of a report already counted.
  AdNames take(const sim::TraceRecord& record);

  // A payment's value: Firebase's "value", or the second service's "Revenue" text.
  static std::optional<double> paidValue(const sim::TraceRecord& record);

 private:
  struct Copy {
    std::int64_t frame;
    std::int64_t tTenThousandths;
    std::string service;
    std::string name;
    AdNames ad;
  };
  std::vector<Copy> unmatched_;  // counted copies of the current step, the other's not yet seen
};

}  // namespace app
