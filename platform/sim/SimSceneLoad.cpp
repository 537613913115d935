/*
 * Answers whether a scene load has finished loading by comparing the real clock with a fixed ready
 * time.
 */
#include "platform/sim/SimSceneLoad.h"

#include "platform/sim/SimClock.h"

namespace sim {

SimSceneLoad::SimSceneLoad(std::string name, const SimClock& clock, double readyAtRealTime,
                           bool known, bool allowActivation)
    : name_(std::move(name)),
      clock_(clock),
      readyAt_(readyAtRealTime),
      known_(known),
      allow_(allowActivation) {}

bool SimSceneLoad::loaded() const {
  // The margin absorbs rounding: ten steps of 0.1 sum to 0.9999999999999999 yet reach 1.0.
  return done_ || (known_ && clock_.realtimeSinceStartup() + 1e-9 >= readyAt_);
}

}  // namespace sim
