#pragma once

#include <functional>
#include <string>

namespace platform {

// Firebase Cloud Messaging: the device's registration token.
class FirebaseMessaging {
 public:
  virtual ~FirebaseMessaging() = default;
  // `done(token)` on a later frame; an empty token when none could be obtained.
  virtual void getToken(std::function<void(const std::string&)> done) = 0;
};

}  // namespace platform
