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
  // The action a key press (down) or release (up) stands for; none for other keys. `inFocus`
  // tells F whether it leaves the app or comes back.
  static std::optional<ScenarioAction> actionFor(sdl::Key key, bool down, bool inFocus);
  // The help overlay's lines.
  static const std::vector<std::string>& helpLines();
};

}  // namespace app
