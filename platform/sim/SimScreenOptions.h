#pragma once

#include "platform/Screen.h"

namespace sim {

// How the simulated screen is held (the scenario's device.orientation).
struct SimScreenOptions {
  platform::ScreenOrientation orientation = platform::ScreenOrientation::Portrait;
};

}  // namespace sim
