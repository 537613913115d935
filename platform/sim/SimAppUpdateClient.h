#pragma once

#include <memory>

#include "platform/AppUpdateService.h"
#include "platform/sim/SimAppUpdateOptions.h"

namespace sim {

class SimEngine;

// An update client on the simulated store. Every answer is traced as an `appUpdate` record
// {call, result} when it is delivered. An update starts only when the store offers one; it is
// downloaded `downloadSeconds` later. A successful completion restarts the app, which ends the
// run with a quit; its task never finishes.
class SimAppUpdateClient : public platform::AppUpdateClient {
 public:
  SimAppUpdateClient(SimEngine& engine, SimAppUpdateOptions options);

  std::shared_ptr<platform::PlayTask<platform::AppUpdateInfo>> getAppUpdateInfo() override;
  std::shared_ptr<platform::PlayTask<platform::PlayNothing>> startUpdate(
      const platform::AppUpdateInfo& info, const platform::AppUpdateOptions& options) override;
  std::shared_ptr<platform::PlayTask<platform::PlayNothing>> completeUpdate() override;

  // Error names of the simulated store itself.
  static constexpr const char* kNoUpdateAvailable = "UpdateNotAvailable";
  static constexpr const char* kNotDownloaded = "UpdateNotDownloaded";

 private:
  SimEngine& engine_;
  SimAppUpdateOptions options_;
  // Shared with the pending download answer, which may outlive the client.
  std::shared_ptr<bool> downloaded_ = std::make_shared<bool>(false);
};

}  // namespace sim
