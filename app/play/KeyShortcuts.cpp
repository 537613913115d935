/*
 * Maps keys to ScenarioAction values and keeps the help text that describes them. An empty result
 * means the key is no game action, so a caller must test it before use.
 */
#include "app/play/KeyShortcuts.h"

namespace app {

namespace {

ScenarioAction Make(ActionKind kind, const char* name) {
  ScenarioAction a;
  a.kind = kind;
  a.name = name;
  return a;
}

}  // namespace

std::optional<ScenarioAction> KeyShortcuts::actionFor(sdl::Key key, bool down) {
  using sdl::Key;
  // The trigger is the one key whose release matters, so it is handled before releases are
  // dropped.
  if (key == Key::Space) {
    return down ? Make(ActionKind::PointerDown, "pointerDown")
                : Make(ActionKind::PointerUp, "pointerUp");
  }
  if (!down) return std::nullopt;
  switch (key) {
    case Key::One:
    case Key::Two:
    case Key::Three: {
      ScenarioAction a = Make(ActionKind::FireMode, "fireMode");
      a.mode = key == Key::One ? "single" : (key == Key::Two ? "auto" : "burst");
      return a;
    }
    case Key::Escape:
      return Make(ActionKind::Back, "back");
    case Key::S:
      return Make(ActionKind::Shake, "shake");
    default:
      return std::nullopt;
  }
}

const std::vector<std::string>& KeyShortcuts::helpLines() {
  // Also lists keys that actionFor does not handle (F, L, H), so it must be kept in step by hand.
  static const std::vector<std::string> lines = {
      "Mouse / touch: tap buttons, hold on the screen to fire",
      "Wheel or drag: scroll the gun list",
      "Space: trigger (held: automatic fire in auto mode)",
      "1 / 2 / 3: single, automatic, burst",
      "Esc: back to the menu",
      "S: shake the phone",
      "F: leave the app / come back",
      "L: portrait / landscape",
      "H: show / hide this help",
  };
  return lines;
}

}  // namespace app
