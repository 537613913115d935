/*
 * Creates update clients, counting and tracing each one; every client gets its own copy of the
 * options and its own download state, so none sees another's download.
 */
#include "platform/sim/SimAppUpdateService.h"

#include "platform/sim/SimAppUpdateClient.h"
#include "platform/sim/SimEngine.h"

namespace sim {

SimAppUpdateService::SimAppUpdateService(SimEngine& engine, SimAppUpdateOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::unique_ptr<platform::AppUpdateClient> SimAppUpdateService::createClient() {
  ++clientsCreated_;
  engine_.trace().add("appUpdate", {{"call", "createClient"}});
  return std::make_unique<SimAppUpdateClient>(engine_, options_);
}

}  // namespace sim
