/*
 * Counts and traces each client it creates, giving every one its own copy of the options and the
 * shared engine, which must outlive them.
 */
#include "platform/sim/SimReviewService.h"

#include "platform/sim/SimEngine.h"
#include "platform/sim/SimReviewClient.h"

namespace sim {

SimReviewService::SimReviewService(SimEngine& engine, SimReviewOptions options)
    : engine_(engine), options_(std::move(options)) {}

std::unique_ptr<platform::ReviewClient> SimReviewService::createClient() {
  ++clientsCreated_;
  engine_.trace().add("review", {{"call", "createClient"}});
  return std::make_unique<SimReviewClient>(engine_, options_);
}

}  // namespace sim
