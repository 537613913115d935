#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Text key -> text value, in the order given.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

enum class AttributionMediationNetwork { GoogleAdMob, ApplovinMax };

// What a user under the consent rules agreed to.
struct AttributionConsent {
  bool isUserSubjectToGDPR = true;
  bool hasConsentForDataUsage = false;
  bool hasConsentForAdsPersonalization = false;
};

// One ad payment for the ad-revenue module.
struct AttributionAdRevenue {
  std::string monetizationNetwork;
  AttributionMediationNetwork mediationNetwork = AttributionMediationNetwork::ApplovinMax;
  std::string currencyIso4217Code;
  double eventRevenue = 0;
  AttributionParameters additionalParameters;
};

// Receives the attribution answers after the service has started.
class AttributionConversionListener {
 public:
  virtual ~AttributionConversionListener() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// The attribution service with its ad-revenue module.
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void setIsDebug(bool debug) = 0;
  virtual void enableTCFDataCollection(bool enable) = 0;
  virtual void setConsentData(const AttributionConsent& consent) = 0;
  // The listener must outlive the service's answers (or be detached with initSDK(.., null)).
  virtual void initSDK(const std::string& devKey, const std::string& appId,
                       AttributionConversionListener* listener) = 0;
  virtual void startSDK() = 0;
  // `onResponse(statusCode)` for every request the service sends from now on.
  virtual void subscribeRequestResponse(std::function<void(int statusCode)> onResponse) = 0;
  virtual void sendEvent(const std::string& name, const AttributionParameters& values) = 0;
  virtual void updateServerUninstallToken(const std::string& token) = 0;
  // The service's own log: the method it concerns and a text.
  virtual void logFromMethod(const std::string& methodName, const std::string& text) = 0;

  // Ad-revenue module.
  virtual void startAdRevenue() = 0;
  virtual void setAdRevenueDebug(bool debug) = 0;
  virtual void logAdRevenue(const AttributionAdRevenue& revenue) = 0;
};

}  // namespace platform
