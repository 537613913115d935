#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/ScenarioAction.h"

namespace app {

// A checked scenario: what the runner sets up and plays. Defaults are those of a scenario that
// gives no members at all.
struct Scenario {
  using Json = nlohmann::ordered_json;
  using PrefValue = std::variant<std::int32_t, float, std::string>;

  struct Device {
    bool online = true;
    std::string orientation = "portrait";
    std::string utcStart = "2026-01-01T00:00:00Z";
    std::int64_t utcStartMillis = 1767225600000LL;
    int utcOffsetMinutes = 0;
  };
  struct Consent {
    bool updateError = false;
    bool formError = false;
    bool canRequestAds = true;
    double latency = 0.2;
  };
  struct Firebase {
    std::string dependencies = "Available";
    std::string fetch = "success";
    double fetchLatency = 0.5;
    std::string activate = "success";
    Json remote = Json::object();  // key -> value, in file order
  };
  struct AdUnit {
    std::optional<bool> fill;
    std::optional<double> loadLatency;
    std::optional<double> revenue;           // USD (MAX)
    std::optional<std::int64_t> paidMicros;  // AdMob
    std::optional<std::string> currency;     // AdMob
    std::optional<std::string> networkName;
  };
  struct Network {
    double initLatency = 0.3;
    bool fill = true;
    double loadLatency = 0.5;
    std::map<std::string, AdUnit> units;
  };
  struct Ads {
    double closeAfter = 3;
    bool earnReward = true;
    bool paid = true;
  };

  double runFor = 30;
  int fps = 60;
  std::uint32_t seed = 1;
  Json app = Json::object();             // overrides of assets/app.json, in file order
  std::optional<std::string> adsConfig;  // replaces the "AdsConfig" text resource
  std::vector<std::pair<std::string, PrefValue>> prefs;  // in file order
  Device device;
  Consent consent;
  Firebase firebase;
  Network admob;
  Network max;
  Ads ads;
  std::vector<ScenarioAction> actions;  // sorted by `at`; equal times keep file order
};

}  // namespace app
