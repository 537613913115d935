#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// ---- Google AdMob values.

// The full-screen formats AdMob loads by unit id.
enum class AdmobFullScreenFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// How exact a paid value is, as the network reports it.
enum class AdmobPaidPrecision { Unknown, Estimated, PublisherProvided, Precise };

// A payment: `micros` millionths of one unit of `currencyCode` (2500000 "USD" is 2.5 dollars).
struct AdmobPaidValue {
  std::int64_t micros = 0;
  std::string currencyCode;
  AdmobPaidPrecision precision = AdmobPaidPrecision::Unknown;
};

// A load or show failure.
struct AdmobAdError {
  int code = 0;
  std::string message;
};

// The reward a rewarded format grants.
struct AdmobReward {
  std::string type;
  double amount = 0;
};

// What initialisation answers: each adapter's name and whether it is ready, in name order.
struct AdmobInitStatus {
  std::vector<std::pair<std::string, bool>> adapters;
};

// Flags that apply to every later request.
struct AdmobRequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  bool tagForUnderAgeOfConsent = false;
  std::vector<std::string> testDeviceIds;
};

// One ad request; `extras` carries string settings such as "collapsible" = "top" / "bottom".
struct AdmobAdRequest {
  std::map<std::string, std::string> extras;
};

// A banner view's size in density-independent pixels. `adaptive`: the anchored adaptive size.
struct AdmobBannerSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;

  bool operator==(const AdmobBannerSize&) const = default;
};

// ---- AppLovin MAX values.

// The full-screen formats MAX loads per unit.
enum class MaxFullScreenFormat { Interstitial, Rewarded, AppOpen };

// The view formats MAX places on screen.
enum class MaxViewFormat { Banner, Mrec };

// The ad information of every MAX ad event. `revenue` in US dollars; `format` as MAX names it
// ("INTER", "REWARDED", "APPOPEN", "BANNER", "MREC").
struct MaxAdInfo {
  std::string networkName;
  std::string adUnitId;
  std::string format;
  double revenue = 0;
  std::string placement;
};

// A load or display failure.
struct MaxErrorInfo {
  int code = 0;
  std::string message;
};

// The reward of a rewarded ad.
struct MaxReward {
  std::string label;
  int amount = 0;
};

// What initialisation answers.
struct MaxSdkConfiguration {
  bool isSuccessfullyInitialized = true;
  std::string countryCode;
};

// A colour in 0..1 per channel.
struct MaxColor {
  float red = 0;
  float green = 0;
  float blue = 0;
  float alpha = 1;
};

}  // namespace platform
