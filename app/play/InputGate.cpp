#include "app/play/InputGate.h"

#include "app/play/KeyShortcuts.h"

namespace app {

namespace {

ScenarioAction Focus(bool on) {
  ScenarioAction a;
  a.kind = ActionKind::Focus;
  a.name = "focus";
  a.value = on;
  return a;
}

}  // namespace

bool InputGate::admits(const sdl::InputEvent& event) const {
  using Kind = sdl::InputEvent::Kind;
  if (!away_ || event.kind == Kind::Quit) return true;
  return (event.kind == Kind::KeyDown || event.kind == Kind::KeyUp) && event.key == sdl::Key::F;
}

std::vector<ScenarioAction> InputGate::toggleAway(const Screen& screen) {
  away_ = !away_;
  // A focus change asked for earlier in this frame has not run yet: the screen does not show it.
  const bool hasFocus = askedFocus_.value_or(screen.appHasFocus);
  if (away_) {
    std::vector<ScenarioAction> leave;
    // The player is gone, so is their finger: the trigger must not stay down in the background.
    if (triggerHeld_) leave.push_back(*KeyShortcuts::actionFor(sdl::Key::Space, false));
    triggerHeld_ = false;
    if (hasFocus) {
      leave.push_back(Focus(false));
      askedFocus_ = false;
    }
    return leave;
  }
  if (!screen.fullScreenAd && !hasFocus) {
    askedFocus_ = true;
    return {Focus(true)};
  }
  return {};
}

std::optional<ScenarioAction> InputGate::gameKey(sdl::Key key, bool down, const Screen& screen) {
  if (away_) return std::nullopt;
  auto action = KeyShortcuts::actionFor(key, down);
  if (!action) return action;
  const bool endsHeldTrigger = key == sdl::Key::Space && !down && triggerHeld_;
  if (screen.fullScreenAd && !endsHeldTrigger) return std::nullopt;
  if (key == sdl::Key::Space) triggerHeld_ = down;
  return action;
}

std::vector<ScenarioAction> InputGate::keepAway(const Screen& screen) {
  askedFocus_.reset();  // the frame has run what the presses asked for
  if (away_ && screen.appHasFocus) return {Focus(false)};
  return {};
}

}  // namespace app
