#pragma once

namespace sim {

// What the simulated user does with a full-screen ad (the scenario's `ads`).
struct SimAdUserOptions {
  // Real seconds the ad stays on screen before the user closes it. Negative or not a number:
  // 3; infinite: only the adClose action closes it.
  double closeAfter = 3;
  bool earnReward = true;  // rewarded formats grant their reward (at the latest on close)
  bool paid = true;        // ads pay (paid / revenue event) when shown
};

}  // namespace sim
