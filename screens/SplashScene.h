#pragma once

#include "screens/SplashServices.h"

namespace platform {
class Engine;
}

// The app's first scene: the splash picture, the monetisation facade (kept for the whole run)
// and the splash screen that starts it.
void BuildSplashScene(platform::Engine& engine, const SplashServices& services = {});
