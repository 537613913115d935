/*
 * Stores log lines for later lookup and writes them to the trace, each step under its own check of
 * the trace object.
 */
#include "platform/sim/SimLogger.h"

#include "platform/sim/Trace.h"

namespace sim {

void SimLogger::write(const char* level, std::string_view text) {
  if (trace_.keepsRecords()) lines_.push_back({level, std::string(text)});
  if (trace_.enabled()) {
    Json members = Json::object();
    members["level"] = level;
    members["text"] = std::string(text);
    trace_.add("log", std::move(members));
  }
}

// An empty `part` matches the first line that passes the level filter.
bool SimLogger::contains(std::string_view part, std::string_view level) const {
  for (const auto& line : lines_) {
    if (!level.empty() && line.level != level) continue;
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace sim
