#pragma once

#include <functional>
#include <string>

#include "platform/Firebase.h"
#include "platform/sim/SimFirebaseAnalytics.h"
#include "platform/sim/SimFirebaseMessaging.h"
#include "platform/sim/SimFirebaseOptions.h"
#include "platform/sim/SimFirebaseRemoteConfig.h"

namespace sim {

class SimEngine;

// The simulated Firebase, created next to the engine by the app or a test and handed to the
// code that uses it. It must outlive the engine's pending answers (declare it after the engine).
class SimFirebase : public platform::Firebase {
 public:
  SimFirebase(SimEngine& engine, SimFirebaseOptions options);

  void checkAndFixDependencies(std::function<void(const std::string&)> done) override;
  SimFirebaseRemoteConfig& remoteConfig() override { return remoteConfig_; }
  SimFirebaseAnalytics& analytics() override { return analytics_; }
  SimFirebaseMessaging& messaging() override { return messaging_; }

  // Changes take effect from the next call that reads them (e.g. the next fetch's answer).
  SimFirebaseOptions& options() { return options_; }

 private:
  SimEngine& engine_;
  SimFirebaseOptions options_;
  SimFirebaseRemoteConfig remoteConfig_;
  SimFirebaseAnalytics analytics_;
  SimFirebaseMessaging messaging_;
};

}  // namespace sim
