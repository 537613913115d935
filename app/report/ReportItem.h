#pragma once

#include <optional>
#include <string>

namespace app {

// One mark on the report's timeline: a moment, or a span when it has an end.
struct ReportItem {
  std::string group;  // "scene", "focus", "online", "ad", "answer", "event", "log", "ltv"
  std::string lane;   // the row it is drawn on, e.g. "interstitial · admob"
  std::string kind;   // what happened, e.g. "show", "paid", "background"
  double t = 0;
  std::optional<double> end;
  std::string label;            // shown on hover
  std::optional<double> value;  // a number to plot (lifetime value)
};

}  // namespace app
