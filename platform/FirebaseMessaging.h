#pragma once

#include <functional>
#include <string>

namespace platform {

// Firebase Cloud Messaging: the device's registration token.
class FirebaseMessaging {
 public:
  virtual ~FirebaseMessaging() = default;
  // `received(token)` on a later frame once the device has a token, and again each time the
  // service issues a new one.
  virtual void subscribeTokenReceived(std::function<void(const std::string&)> received) = 0;
};

}  // namespace platform
