#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sim {

// One unit's overrides of its network's settings (the scenario's `networks.*.units` entries).
struct SimAdUnitOptions {
  std::optional<bool> fill;
  std::optional<double> loadLatency;
  std::optional<double> revenue;           // USD, MAX
  std::optional<std::int64_t> paidMicros;  // AdMob
  std::optional<std::string> currency;     // AdMob
  std::optional<std::string> networkName;
};

// What one unit does, with the network's settings and the unit's overrides applied.
struct SimAdUnitSettings {
  bool fill = true;
  double loadLatency = 0.5;
  double revenue = 0;
  std::int64_t paidMicros = 0;
  std::string currency;
  std::string networkName;
};

// How a simulated ad network answers (the scenario's `networks.admob` / `networks.max`).
struct SimAdNetworkOptions {
  double initLatency = 0.3;  // real seconds until initialisation answers
  bool fill = true;
  double loadLatency = 0.5;  // real seconds until a load answers
  // What a unit without overrides pays and names as its source.
  double revenue = 0.01;
  std::int64_t paidMicros = 10000;
  std::string currency = "USD";
  std::string networkName;
  std::map<std::string, SimAdUnitOptions> units;

  // The settings of `unitId`. Odd overrides fall back to the network's value: a latency that is
  // negative or not a number, a revenue that is negative or not finite, negative micros, an
  // empty currency or network name. An infinite latency means "never answers".
  SimAdUnitSettings unit(const std::string& unitId) const;
  // initLatency with the same fallback (to 0.3).
  double initDelay() const;
};

}  // namespace sim
