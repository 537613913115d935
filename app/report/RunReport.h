#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/report/ReportPageWriter.h"
#include "app/report/ReportTimeline.h"
#include "app/report/ReportTotals.h"

namespace sim {
struct TraceRecord;
}

namespace app {

struct Scenario;

// `gunsim run ... --report FILE.html`: the page of one run, written while its records stream.
class RunReport {
 public:
  RunReport(std::ostream& out, const std::string& scenarioFile, const Scenario& scenario);

  void add(const sim::TraceRecord& record);
  // What the launch reads as its lifetime value before any record of this run.
  void storedLifetimeValue(float value);
  void finish(double seconds, std::int64_t frames);

  const ReportTotals& totals() const { return totals_; }

 private:
  static ReportTimeline::Script ScriptOf(const Scenario& scenario);

  ReportPageWriter page_;
  ReportTimeline timeline_;
  ReportTotals totals_;
  bool quit_ = false;
};

}  // namespace app
