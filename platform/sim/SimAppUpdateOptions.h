#pragma once

#include <optional>
#include <string>

namespace sim {

// How the simulated in-app update behaves (the scenario's update member).
struct SimAppUpdateOptions {
  // "success", or the error name the update-information request answers with.
  std::string check = "success";
  bool available = true;  // the store offers a newer version
  std::optional<int> stalenessDays;
  int priority = 0;
  double latency = 0.3;        // real seconds until an answer
  double downloadSeconds = 5;  // real seconds from the start of an update to its end
  // "success" (the update is installed and the app restarts: the run ends with a quit), or the
  // error name the completion answers with.
  std::string complete = "success";
};

}  // namespace sim
