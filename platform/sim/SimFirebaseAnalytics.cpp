/*
 * Checks analytics events and records them in the trace. The short logEvent forms only build a
 * parameter list and hand it to the last one, which does all the checking and recording. An event
 * that fails a check throws and leaves no record.
 */
#include "platform/sim/SimFirebaseAnalytics.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "platform/sim/Trace.h"

namespace sim {

void SimFirebaseAnalytics::logEvent(const std::string& name) {
  logEvent(name, {});
}

void SimFirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& value) {
  logEvent(name, {{parameterName, value}});
}

void SimFirebaseAnalytics::logEvent(const std::string& name, const std::string& parameterName,
                                    std::int32_t value) {
  // Widened explicitly so that the parameter holds the 64-bit integer type.
  logEvent(name, {{parameterName, std::int64_t{value}}});
}

void SimFirebaseAnalytics::logEvent(const std::string& name,
                                    const platform::AnalyticsParameters& parameters) {
  if (name.empty()) throw std::invalid_argument("the event name is empty");
  if (std::find(refused_.begin(), refused_.end(), name) != refused_.end()) {
    throw std::runtime_error("the service refused the event " + name);
  }
  Json params = Json::object();
  for (const auto& parameter : parameters) {
    if (parameter.name.empty()) throw std::invalid_argument("a parameter name is empty");
    // A repeated name keeps its first place and takes the later value, as the service does.
    std::visit([&](const auto& v) { params[parameter.name] = v; }, parameter.value);
  }
  // Reached only when every parameter has passed. events() stays empty if the trace keeps no
  // records, but the trace is told either way.
  if (trace_.keepsRecords()) events_.push_back({name, parameters});
  trace_.add("analytics", Json{{"service", "firebase"}, {"name", name}, {"params", params}});
}

}  // namespace sim
