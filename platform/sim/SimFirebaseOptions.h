#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FirebaseRemoteConfig.h"

namespace sim {

// How the simulated Firebase behaves (the scenario's `firebase` member).
struct SimFirebaseOptions {
  // The dependency check's answer; "Available" means ready, any other name is a failure.
  std::string dependencies = "Available";
  // What a fetch that goes to the server answers, after `fetchLatency` real seconds.
  platform::FirebaseFetchOutcome fetch = platform::FirebaseFetchOutcome::Success;
  double fetchLatency = 0.5;
  bool activateSucceeds = true;
  // Key -> value served by the server. Strings are served as they are, other values as their
  // JSON text.
  nlohmann::ordered_json remote = nlohmann::ordered_json::object();
  std::string messagingToken = "sim-messaging-token";
  // Analytics events the service refuses (throws for), as it would while failing.
  std::vector<std::string> refusedEvents;

  // "success", "failure", "cancelled"; none for any other name.
  static std::optional<platform::FirebaseFetchOutcome> fetchOutcomeNamed(std::string_view name) {
    if (name == "success") return platform::FirebaseFetchOutcome::Success;
    if (name == "failure") return platform::FirebaseFetchOutcome::Failure;
    if (name == "cancelled") return platform::FirebaseFetchOutcome::Cancelled;
    return std::nullopt;
  }
};

}  // namespace sim
