#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/report/ReportItem.h"

namespace app {

class ReportTotals;

// Writes the page in one pass: the head and the start of the timeline's data, one mark at a
// time as the run goes, then the totals and the drawing script once the run has ended.
class ReportPageWriter {
 public:
  struct RunEnd {
    double seconds = 0;
    std::int64_t frames = 0;
    bool quit = false;
  };

  ReportPageWriter(std::ostream& out, const std::string& scenario);

  void item(const ReportItem& item);
  void finish(const ReportTotals& totals, const RunEnd& end);

 private:
  void writeAdTable(const ReportTotals& totals);
  void writeEventTable(const ReportTotals& totals);

  std::ostream& out_;
  std::int64_t items_ = 0;
};

}  // namespace app
