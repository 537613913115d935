#pragma once

#include <functional>
#include <string>

#include "platform/FirebaseMessaging.h"

namespace sim {

class SimEngine;

// Messaging on the simulated device: answers a fixed token on a later frame.
class SimFirebaseMessaging : public platform::FirebaseMessaging {
 public:
  SimFirebaseMessaging(SimEngine& engine, std::string token)
      : engine_(engine), token_(std::move(token)) {}
  void getToken(std::function<void(const std::string&)> done) override;

 private:
  SimEngine& engine_;
  std::string token_;
};

}  // namespace sim
