#pragma once

namespace platform {
class Engine;
}
class UIManager;

namespace screens {

// The four settings buttons (vibration, torch, effects, infinite fire). They sit over both
// screens, so the switches can be changed from the menu too.
void BuildSettingsBar(platform::Engine& engine, UIManager& ui);

}  // namespace screens
