#pragma once

namespace platform {
class Engine;
}

// The app's first scene.
void BuildSplashScene(platform::Engine& engine);
