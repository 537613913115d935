#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FirebaseMessaging.h"

namespace sim {

class SimEngine;

// Messaging on the simulated device: the token it starts with (none when empty) and any the
// test issues later reach every subscriber on a later frame.
class SimFirebaseMessaging : public platform::FirebaseMessaging {
 public:
  SimFirebaseMessaging(SimEngine& engine, std::string token)
      : engine_(engine), token_(std::move(token)) {}
  void subscribeTokenReceived(std::function<void(const std::string&)> received) override;

  // The service replaces the device's token (as after a reinstall of its data).
  void issueToken(std::string token);

 private:
  using Listener = std::function<void(const std::string&)>;
  void tell(const Listener& listener);
  SimEngine& engine_;
  std::string token_;
  std::vector<Listener> listeners_;
};

}  // namespace sim
