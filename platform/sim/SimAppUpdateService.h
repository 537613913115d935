#pragma once

#include <memory>

#include "platform/AppUpdateService.h"
#include "platform/sim/SimAppUpdateOptions.h"

namespace sim {

class SimEngine;

// Hands out simulated update clients that all follow one set of options.
class SimAppUpdateService : public platform::AppUpdateService {
 public:
  SimAppUpdateService(SimEngine& engine, SimAppUpdateOptions options);

  std::unique_ptr<platform::AppUpdateClient> createClient() override;
  int clientsCreated() const { return clientsCreated_; }

 private:
  SimEngine& engine_;
  SimAppUpdateOptions options_;
  int clientsCreated_ = 0;
};

}  // namespace sim
