#pragma once

namespace platform {
class AppUpdateService;
class Engine;
class GameObject;
class ReviewService;
}  // namespace platform

// Puts the review manager and the update manager beside the facade: children of its object, so
// they live as long as it does. Null services: those flows log their failure and stop.
class ReviewAndUpdateBuilder {
 public:
  static void build(platform::Engine& engine, platform::GameObject& facadeObject,
                    platform::ReviewService* review, platform::AppUpdateService* update);
};
