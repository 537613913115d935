#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioAction.h"
#include "platform/sdl/InputEvent.h"

namespace app {

// The keyboard's shortcuts, as the player actions the runner knows.
class KeyShortcuts {
 public:
  // The game's action a key press (down) or release (up) stands for; none for other keys (F,
  // leaving and coming back, is the InputGate's).
  static std::optional<ScenarioAction> actionFor(sdl::Key key, bool down);
  // The help overlay's lines.
  static const std::vector<std::string>& helpLines();
};

}  // namespace app
