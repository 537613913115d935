/*
 * Works out the settings an ad unit answers with. The network's values are checked first and then
 * replaced by the unit's usable overrides, so a rejected override leaves a valid value behind.
 */
#include "platform/sim/SimAdNetworkOptions.h"

#include <cmath>

namespace sim {
namespace {

// NaN would break the engine's time ordering, a negative delay means nothing.
bool UsableDelay(double seconds) {
  // Infinity passes on purpose, as it stands for an answer that never comes.
  return !std::isnan(seconds) && seconds >= 0;
}

}  // namespace

SimAdUnitSettings SimAdNetworkOptions::unit(const std::string& unitId) const {
  SimAdUnitSettings s;
  s.fill = fill;
  s.loadLatency = UsableDelay(loadLatency) ? loadLatency : 0.5;
  s.revenue = std::isfinite(revenue) && revenue >= 0 ? revenue : 0;
  s.paidMicros = paidMicros >= 0 ? paidMicros : 0;
  s.currency = currency.empty() ? "USD" : currency;
  s.networkName = networkName;
  const auto it = units.find(unitId);
  if (it == units.end()) return s;
  const SimAdUnitOptions& u = it->second;
  // Tests whether an override exists, not its value, so an explicit false counts.
  if (u.fill) s.fill = *u.fill;
  if (u.loadLatency && UsableDelay(*u.loadLatency)) s.loadLatency = *u.loadLatency;
  // With a network revenue of 0.01, an override of -1 leaves 0.01, while 0 replaces it.
  if (u.revenue && std::isfinite(*u.revenue) && *u.revenue >= 0) s.revenue = *u.revenue;
  if (u.paidMicros && *u.paidMicros >= 0) s.paidMicros = *u.paidMicros;
  if (u.currency && !u.currency->empty()) s.currency = *u.currency;
  if (u.networkName && !u.networkName->empty()) s.networkName = *u.networkName;
  return s;
}

double SimAdNetworkOptions::initDelay() const {
  return UsableDelay(initLatency) ? initLatency : 0.3;
}

}  // namespace sim
