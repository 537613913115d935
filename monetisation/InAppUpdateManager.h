#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/AppUpdateService.h"
#include "platform/Component.h"
#include "platform/Routine.h"

// The facade's flexible in-app update: one check per run, then download in the background,
// install and restart. Lives beside the facade (a child of its object).
class InAppUpdateManager : public platform::Component {
 public:
  std::unique_ptr<platform::AppUpdateClient> appUpdateManager;
  platform::RoutineId UpdateCheckCoroutine = 0;
  std::optional<platform::AppUpdateInfo> appUpdateInfoResult;
  std::optional<platform::AppUpdateOptions> appUpdateOptions;

  // Where update clients come from; none: the check fails with kAppUpdateServiceMissing.
  void setAppUpdateService(platform::AppUpdateService* service) { service_ = service; }

  // Starts the check; a run performs at most one, so later calls do nothing.
  void startCheckingForAnUpdate();

 private:
  platform::Routine checkForUpdate();
  platform::Routine flexibleUpdate();
  platform::Routine completeUpdate();
  void log(const std::string& msg);

  platform::AppUpdateService* service_ = nullptr;
};
