#pragma once

namespace platform {
class Engine;
}
class UIManager;

namespace screens {

// The gun screen: background, fire area, the screen's buttons and toggles, the skin panel, the
// information card, and the simulator with its helpers.
void BuildGunCanvas(platform::Engine& engine, UIManager& ui);

}  // namespace screens
