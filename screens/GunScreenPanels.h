#pragma once

namespace platform {
class Engine;
class GameObject;
}  // namespace platform
class UIManager;

namespace screens {

// The gun screen's pop-up panels: the background chooser and the light-screen add-on.
void BuildBackgroundChooser(platform::Engine& engine, platform::GameObject& gunCanvas,
                            UIManager& ui);
void BuildLightScreen(platform::Engine& engine, platform::GameObject& gunCanvas, UIManager& ui);

inline constexpr int kBackgroundCount = 5;
inline constexpr int kAddonCount = 4;

}  // namespace screens
