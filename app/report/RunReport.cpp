#include "app/report/RunReport.h"

#include <cmath>

#include "app/Scenario.h"
#include "platform/sim/Trace.h"

namespace app {

RunReport::RunReport(std::ostream& out, const std::string& scenarioFile, const Scenario& scenario)
    : page_(out, scenarioFile),
      timeline_(ScriptOf(scenario), [this](const ReportItem& item) { page_.item(item); }) {}

ReportTimeline::Script RunReport::ScriptOf(const Scenario& scenario) {
  ReportTimeline::Script script;
  script.online = scenario.device.online;
  for (const ScenarioAction& action : scenario.actions) {
    if (action.kind == ActionKind::Focus) script.focusValues.push_back(action.value);
    if (action.kind == ActionKind::Online) script.onlineValues.push_back(action.value);
  }
  return script;
}

void RunReport::add(const sim::TraceRecord& record) {
  timeline_.add(record);
  totals_.add(record);
  if (record.type == "quit") quit_ = true;
}

void RunReport::storedLifetimeValue(float value) {
  // As the trace writes a stored float, so the point reads as the value the app will write on.
  timeline_.storedLifetimeValue(sim::Trace::floatValue(value).get<double>());
}

void RunReport::finish(double endSeconds, std::int64_t frames) {
  // To the trace's 1/10000 s, as every other time on the page.
  const double seconds = std::round(endSeconds * 10000) / 10000;
  timeline_.finish(seconds);
  totals_.finish();
  page_.finish(totals_, {seconds, frames, quit_});
}

}  // namespace app
