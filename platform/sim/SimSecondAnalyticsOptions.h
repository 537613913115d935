#pragma once

namespace sim {

// How the simulated second analytics service behaves (a scenario member the runner maps).
struct SimSecondAnalyticsOptions {
  // false: initialise never completes, so every fetch of the remote configuration fails.
  bool initialises = true;
  // Real seconds from initialize() to being initialised.
  double initLatency = 0.2;
  // Real seconds from a remote-configuration request to its answer.
  double remoteLatency = 0.3;
};

}  // namespace sim
