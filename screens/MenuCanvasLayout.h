#pragma once

namespace platform {
class Engine;
}
class UIManager;

namespace screens {

// The menu: one button per gun of the catalogue.
void BuildMenuCanvas(platform::Engine& engine, UIManager& ui);

inline constexpr int kGunCount = 46;

}  // namespace screens
