#pragma once

namespace platform {
class Engine;
}

// The main-menu scene: the menu and the gun screen, run by the UI manager.
void BuildMainMenuScene(platform::Engine& engine);
