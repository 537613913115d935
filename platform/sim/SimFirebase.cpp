/*
 * Builds the simulated Firebase services from one set of options and answers the dependency check
 * through the engine's deliverLater, reading the answer from the options only at delivery.
 */
#include "platform/sim/SimFirebase.h"

#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

SimFirebase::SimFirebase(SimEngine& engine, SimFirebaseOptions options)
    : engine_(engine),
      options_(std::move(options)),
      remoteConfig_(engine, options_),
      analytics_(engine.trace(), options_.refusedEvents),
      messaging_(engine, options_.messagingToken) {}

void SimFirebase::checkAndFixDependencies(std::function<void(const std::string&)> done) {
  engine_.deliverLater(0, [this, done = std::move(done)] { done(options_.dependencies); });
}

}  // namespace sim
