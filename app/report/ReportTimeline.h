#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/report/AdReportCopies.h"
#include "app/report/FullScreenShows.h"
#include "app/report/ReportItem.h"

namespace sim {
struct TraceRecord;
}

namespace app {

// Turns trace records, as they come, into the marks of the report's timeline. Only the state of
// spans still open is kept, so a long run costs no memory here.
class ReportTimeline {
 public:
  using Sink = std::function<void(const ReportItem&)>;

  // The scenario's side of what the trace does not say: whether the device starts online, and
  // the values of its `focus` and `online` actions in the order they run (their `input` records
  // name the action only).
  struct Script {
    bool online = true;
    std::vector<bool> focusValues;
    std::vector<bool> onlineValues;
  };

  ReportTimeline(Script script, Sink sink);

  void add(const sim::TraceRecord& record);
  // The lifetime value the launch found stored (an earlier run's, in the same data directory):
  // where its line starts, unless a record already set it.
  void storedLifetimeValue(double value);
  // Closes the spans still open at `end` (device seconds).
  void finish(double end);

 private:
  struct OpenSpan {
    double from = 0;
    std::string label;
  };

  void emit(const std::string& group, const std::string& lane, const std::string& kind, double t,
            std::optional<double> end, const std::string& label,
            std::optional<double> value = std::nullopt) const;
  void addScene(const sim::TraceRecord& record);
  void addAd(const sim::TraceRecord& record);
  void addAnalytics(const sim::TraceRecord& record);
  void addLog(const sim::TraceRecord& record);
  void addInput(const sim::TraceRecord& record);
  void addShown(const FullScreenShows::Shown& shown, double end) const;
  // The facade's lines and the scenario's focus actions tell of two absences (the app behind an
  // ad or another app, the player away); the app has no focus while either lasts.
  enum class FocusSource { Facade, Player };
  void setFocus(FocusSource source, bool focus, double t, const std::string& why);
  void setOnline(bool online, double t);

  Script script_;
  Sink sink_;
  std::size_t focusActions_ = 0;
  std::size_t onlineActions_ = 0;
  std::optional<OpenSpan> scene_;
  std::optional<OpenSpan> background_;
  bool facadeAway_ = false;
  bool playerAway_ = false;
  std::optional<OpenSpan> offline_;
  FullScreenShows shows_;
  AdReportCopies reports_;
  std::map<std::string, double> paidTotals_;  // currency -> running sum
  bool lifetimeValueWritten_ = false;
};

}  // namespace app
