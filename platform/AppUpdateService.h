#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/PlayTask.h"

namespace platform {

enum class AppUpdateType { Flexible, Immediate };

// The store's answer about the installed version.
struct AppUpdateInfo {
  bool updateAvailable = false;
  std::optional<int> clientVersionStalenessDays;  // none when the store gives none
  int updatePriority = 0;
};

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Flexible;
  bool allowAssetPackDeletion = false;
};

// The store's in-app update client. Answers arrive later on the main thread; errors by name.
class AppUpdateClient {
 public:
  virtual ~AppUpdateClient() = default;
  virtual std::shared_ptr<PlayTask<AppUpdateInfo>> getAppUpdateInfo() = 0;
  // Done when the download has ended (or the update could not start).
  virtual std::shared_ptr<PlayTask<PlayNothing>> startUpdate(const AppUpdateInfo& info,
                                                             const AppUpdateOptions& options) = 0;
  // Installs a downloaded update and restarts the app; the task finishes only on failure.
  virtual std::shared_ptr<PlayTask<PlayNothing>> completeUpdate() = 0;
};

// Makes update clients.
class AppUpdateService {
 public:
  virtual ~AppUpdateService() = default;
  virtual std::unique_ptr<AppUpdateClient> createClient() = 0;
};

// Error name used when no update service is there to ask.
inline constexpr const char* kAppUpdateServiceMissing = "AppUpdateServiceMissing";

}  // namespace platform
