#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/HttpClient.h"

namespace platform {
class Prefs;
}

// Knows the device's country: asks the IP-geolocation service once, on the first launch, and
// keeps the answer in the stored settings for good. Survives scene changes; one per run.
class CountrySpecificConditions : public platform::Component {
 public:
  static CountrySpecificConditions* Instance() { return instance_; }

  static constexpr const char* kIsRussiaKey = "IsRussia";
  static constexpr const char* kCountryNameKey = "CountryName";

  // Lookup and country rule allowed; the remote configuration may switch it off.
  inline static bool canCheckCountryForAds = true;

  // The stored answer. IsRussia: stored 1 is true, anything else (or nothing) false.
  static bool IsRussia(const platform::Prefs& prefs);
  static void setIsRussia(platform::Prefs& prefs, bool value);
  static std::string CountryName(const platform::Prefs& prefs);  // "UNKNOWN" when absent
  static void setCountryName(platform::Prefs& prefs, const std::string& value);

  // The service (the app setting CountryLookupBaseUrl) and the request's bounds.
  std::string CountryLookupBaseUrl;
  platform::HttpLimits lookupLimits;
  // The web client; when none is handed in before the first frame, a libcurl one is made.
  void setHttpClient(platform::HttpClient* client) { client_ = client; }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void onCountryFetched(std::optional<std::string> countryName);
  void logCountry();

  inline static CountrySpecificConditions* instance_ = nullptr;
  bool duplicate_ = false;
  platform::HttpClient* client_ = nullptr;
  std::unique_ptr<platform::HttpClient> ownClient_;
};
