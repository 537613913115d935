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
    // Whether the scenario named them (a window session otherwise takes the host's clock).
    bool utcStartGiven = false;
    bool utcOffsetGiven = false;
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
  struct ByteBrew {
    bool initialises = true;
    double initLatency = 0.2;
    double remoteLatency = 0.3;
  };
  struct AppsFlyer {
    int requestStatusCode = 200;
    double responseLatency = 0.4;
    std::string conversionData = R"({"af_status":"Organic"})";
    std::string conversionError;  // empty: the conversion data arrives
  };
  struct Review {
    std::string requestFlow = "success";  // or an error name
    std::string launch = "success";       // or an error name
    double latency = 0.3;
    double sheetSeconds = 2;
  };
  struct Update {
    std::string check = "success";  // or an error name
    bool available = false;         // the store offers no newer version unless asked to
    std::optional<int> stalenessDays;
    int priority = 0;
    double latency = 0.3;
    double downloadSeconds = 5;
    std::string complete = "restart";  // or an error name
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
  ByteBrew bytebrew;
  AppsFlyer appsflyer;
  Review review;
  Update update;
  std::vector<ScenarioAction> actions;  // sorted by `at`; equal times keep file order
};

}  // namespace app
