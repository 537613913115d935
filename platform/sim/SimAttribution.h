#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AttributionService.h"
#include "platform/sim/SimAttributionOptions.h"
#include "platform/sim/Trace.h"

namespace sim {

class SimEngine;

// The attribution service on the simulated device. Sent events become `analytics` trace records
// (service "appsflyer"); its other calls become `appsflyer` records with their `call`. The
// developer key is never traced in full.
class SimAttribution : public platform::AttributionService {
 public:
  struct Event {
    std::string name;
    platform::AttributionParameters values;
  };

  SimAttribution(SimEngine& engine, SimAttributionOptions options);
  ~SimAttribution() override { *alive_ = false; }
  SimAttribution(const SimAttribution&) = delete;
  SimAttribution& operator=(const SimAttribution&) = delete;

  void setIsDebug(bool debug) override;
  void enableTCFDataCollection(bool enable) override;
  void setConsentData(const platform::AttributionConsent& consent) override;
  void initSDK(const std::string& devKey, const std::string& appId,
               platform::AttributionConversionListener* listener) override;
  void startSDK() override;
  void subscribeRequestResponse(std::function<void(int statusCode)> onResponse) override;
  void sendEvent(const std::string& name, const platform::AttributionParameters& values) override;
  void updateServerUninstallToken(const std::string& token) override;
  void logFromMethod(const std::string& methodName, const std::string& text) override;
  void startAdRevenue() override;
  void setAdRevenueDebug(bool debug) override;
  void logAdRevenue(const platform::AttributionAdRevenue& revenue) override;

  const std::vector<Event>& events() const { return events_; }
  const std::vector<platform::AttributionAdRevenue>& revenues() const { return revenues_; }
  const std::string& uninstallToken() const { return uninstallToken_; }
  int starts() const { return starts_; }

  // "abcd****": enough to tell keys apart in a trace, never the whole key.
  static std::string masked(const std::string& secret);

 private:
  void call(const char* name, Json members = Json::object());

  SimEngine& engine_;
  SimAttributionOptions options_;
  platform::AttributionConversionListener* listener_ = nullptr;
  std::vector<std::function<void(int)>> responseListeners_;
  std::vector<Event> events_;
  std::vector<platform::AttributionAdRevenue> revenues_;
  std::string uninstallToken_;
  int starts_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sim
