/*
 * Checks which values an ad unit ends up with when its own overrides are missing, usable or odd.
 * Each case stores one set of overrides in fresh network options and reads the merged result back
 * through unit(); a second test gives the network itself bad delays and expects built-in defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/sim/SimAdNetworkOptions.h"

namespace {

using sim::SimAdNetworkOptions;
using sim::SimAdUnitOptions;

// NaN is neither below nor above zero, so a plain check for negative values lets it through; that
// is why it has cases of its own.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SimAdNetworkOptionsTest, OddUnitOverridesFallBackToTheNetwork) {
  struct Case {
    const char* name;
    SimAdUnitOptions unit;
    double latency;
    double revenue;
    long long micros;
    const char* currency;
    const char* networkName;
  };
  // The unit's fields are fill, latency, revenue, micros, currency and network name, and {} leaves
  // one unset. An infinite latency is kept, whereas an infinite revenue gives way to the network's
  // 0.02.
  const Case cases[] = {
      {"none", {}, 0.5, 0.02, 30, "GBP", "Net"},
      {"all usable", {false, 1.0, 0.5, 7, "EUR", "Other"}, 1.0, 0.5, 7, "EUR", "Other"},
      {"negative latency", {{}, -1.0, {}, {}, {}, {}}, 0.5, 0.02, 30, "GBP", "Net"},
      {"NaN latency", {{}, kNaN, {}, {}, {}, {}}, 0.5, 0.02, 30, "GBP", "Net"},
      {"infinite latency kept", {{}, kInf, {}, {}, {}, {}}, kInf, 0.02, 30, "GBP", "Net"},
      {"negative revenue", {{}, {}, -3.0, {}, {}, {}}, 0.5, 0.02, 30, "GBP", "Net"},
      {"infinite revenue", {{}, {}, kInf, {}, {}, {}}, 0.5, 0.02, 30, "GBP", "Net"},
      {"negative micros", {{}, {}, {}, -5, {}, {}}, 0.5, 0.02, 30, "GBP", "Net"},
      {"empty names", {{}, {}, {}, {}, "", ""}, 0.5, 0.02, 30, "GBP", "Net"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimAdNetworkOptions o;
    o.loadLatency = 0.5;
    o.revenue = 0.02;
    o.paidMicros = 30;
    o.currency = "GBP";
    o.networkName = "Net";
    o.units["u"] = c.unit;
    const auto s = o.unit("u");
    EXPECT_EQ(s.loadLatency, c.latency);
    EXPECT_EQ(s.revenue, c.revenue);
    EXPECT_EQ(s.paidMicros, c.micros);
    EXPECT_EQ(s.currency, c.currency);
    EXPECT_EQ(s.networkName, c.networkName);
    // The network's fill is left at its default here, which must be true for the units that set
    // none.
    EXPECT_EQ(s.fill, c.unit.fill.value_or(true));
  }
}

TEST(SimAdNetworkOptionsTest, OddNetworkDelaysFallBackToTheDefaults) {
  for (double bad : {-0.1, kNaN}) {
    SimAdNetworkOptions o;
    o.initLatency = bad;
    o.loadLatency = bad;
    EXPECT_EQ(o.initDelay(), 0.3);
    // No unit is registered, so unit() answers from the network's values, with the bad latency
    // already replaced.
    EXPECT_EQ(o.unit("any").loadLatency, 0.5);
  }
}

}  // namespace
