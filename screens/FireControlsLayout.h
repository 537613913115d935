#pragma once

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
class UIManager;

namespace screens {

// The three fire-mode toggles (one exclusive group, single on) and the shake toggle.
void BuildFireControls(platform::Engine& engine, platform::GameObject& gunCanvas, UIManager& ui);

}  // namespace screens
