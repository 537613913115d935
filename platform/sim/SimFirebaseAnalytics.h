#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/FirebaseAnalytics.h"

namespace sim {

class Trace;

// Firebase Analytics on the simulated device: every event becomes an `analytics` trace record
// (service "firebase"). Like the real service, it refuses an empty event or parameter name;
// it also refuses the events its options name.
class SimFirebaseAnalytics : public platform::FirebaseAnalytics {
 public:
  struct Event {
    std::string name;
    platform::AnalyticsParameters parameters;  // every one as sent, repeats included
  };

  explicit SimFirebaseAnalytics(Trace& trace, std::vector<std::string> refusedEvents = {})
      : trace_(trace), refused_(std::move(refusedEvents)) {}

  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::string& parameterName,
                const std::string& value) override;
  void logEvent(const std::string& name, const std::string& parameterName,
                std::int32_t value) override;
  void logEvent(const std::string& name, const platform::AnalyticsParameters& parameters) override;

  const std::vector<Event>& events() const { return events_; }

 private:
  Trace& trace_;
  std::vector<std::string> refused_;
  std::vector<Event> events_;
};

}  // namespace sim
