#pragma once

#include <memory>

#include "platform/ReviewService.h"
#include "platform/sim/SimReviewOptions.h"

namespace sim {

class SimEngine;

// Hands out simulated review clients that all follow one set of options.
class SimReviewService : public platform::ReviewService {
 public:
  SimReviewService(SimEngine& engine, SimReviewOptions options);

  std::unique_ptr<platform::ReviewClient> createClient() override;
  int clientsCreated() const { return clientsCreated_; }

 private:
  SimEngine& engine_;
  SimReviewOptions options_;
  int clientsCreated_ = 0;
};

}  // namespace sim
