#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SecondAnalytics.h"
#include "platform/sim/SimSecondAnalyticsOptions.h"

namespace sim {

class SimEngine;

// The second analytics service on the simulated device. Custom events become `analytics` trace
// records (service "bytebrew"); its other calls become `bytebrew` records with their `call`.
class SimSecondAnalytics : public platform::SecondAnalytics {
 public:
  struct Event {
    std::string name;
    platform::SecondAnalyticsParameters parameters;
  };

  SimSecondAnalytics(SimEngine& engine, SimSecondAnalyticsOptions options);
  ~SimSecondAnalytics() override { *alive_ = false; }
  SimSecondAnalytics(const SimSecondAnalytics&) = delete;
  SimSecondAnalytics& operator=(const SimSecondAnalytics&) = delete;

  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  void newCustomEvent(const std::string& name) override;
  void newCustomEvent(const std::string& name,
                      const platform::SecondAnalyticsParameters& parameters) override;
  void newProgressionEvent(platform::SecondAnalyticsProgression progression,
                           const std::string& environment, const std::string& stage) override;
  void trackAdEvent(platform::SecondAnalyticsAdType type, const std::string& location) override;
  void loadRemoteConfigs(std::function<void()> done) override;

  const std::vector<Event>& events() const { return events_; }
  int initializeCalls() const { return initializeCalls_; }
  int remoteConfigRequests() const { return remoteConfigRequests_; }

 private:
  SimEngine& engine_;
  SimSecondAnalyticsOptions options_;
  bool initialized_ = false;
  bool initPending_ = false;
  int initializeCalls_ = 0;
  int remoteConfigRequests_ = 0;
  std::vector<Event> events_;
  // Answers still queued in the engine check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sim
