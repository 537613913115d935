#pragma once

#include <functional>
#include <string>

#include "platform/FirebaseAnalytics.h"
#include "platform/FirebaseMessaging.h"
#include "platform/FirebaseRemoteConfig.h"

namespace platform {

// The Firebase services the layer uses.
class Firebase {
 public:
  virtual ~Firebase() = default;
  // The name of the status that means every dependency is there.
  static constexpr const char* kAvailable = "Available";
  // Checks and fixes the dependencies; `done(statusName)` on a later frame.
  virtual void checkAndFixDependencies(std::function<void(const std::string&)> done) = 0;
  virtual FirebaseRemoteConfig& remoteConfig() = 0;
  virtual FirebaseAnalytics& analytics() = 0;
  virtual FirebaseMessaging& messaging() = 0;
};

}  // namespace platform
