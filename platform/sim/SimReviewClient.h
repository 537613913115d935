#pragma once

#include <memory>

#include "platform/ReviewService.h"
#include "platform/sim/SimReviewOptions.h"

namespace sim {

class SimEngine;

// A review client on the simulated store. Every answer is traced as a `review` record
// {call, result} when it is delivered. A successful launch shows the sheet: the app loses the
// focus on the next tick and gets it back `sheetSeconds` later, before the answer arrives.
class SimReviewClient : public platform::ReviewClient {
 public:
  SimReviewClient(SimEngine& engine, SimReviewOptions options);

  std::shared_ptr<platform::PlayTask<platform::ReviewInfo>> requestReviewFlow() override;
  std::shared_ptr<platform::PlayTask<platform::PlayNothing>> launchReviewFlow(
      const platform::ReviewInfo& info) override;

 private:
  SimEngine& engine_;
  SimReviewOptions options_;
  int flows_ = 0;
};

}  // namespace sim
