/*
 * Sends each admitted event to the ads or to the screens' router, and keys to the toggles and the
 * gate. Where a press began decides who gets its moves and release, so one gesture is never split
 * between ad and screen. The perform hook must be set, while turn may be left empty.
 */
#include "app/play/WindowInput.h"

#include "app/play/PointerRouter.h"
#include "app/play/TestAdLayout.h"

namespace app {

bool WindowInput::handle(const sdl::InputEvent& e, const std::vector<LayoutBox>& boxes,
                         const TestAdLayout& ads, const InputGate::Screen& screen) {
  using Kind = sdl::InputEvent::Kind;
  // A refused event still returns true, as false would end the session.
  if (!gate_.admits(e)) return true;
  switch (e.kind) {
    case Kind::Quit:
      return false;
    case Kind::PointerDown:
      if (ads.takes(e.x, e.y)) {
        // Set even when the point has no action, such as a full-screen ad's backdrop, so the rest
        // of that press stays away from the router.
        adPress_ = ads.actionAt(e.x, e.y);
      } else {
        router_.down(boxes, e.x, e.y);
      }
      break;
    case Kind::PointerMove:
      if (!adPress_) router_.move(e.x, e.y);
      break;
    case Kind::PointerUp:
      if (adPress_) {
        const auto released = ads.actionAt(e.x, e.y);
        const auto& pressed = *adPress_;
        // Formats are compared too, since banners and medium rectangles share one action kind.
        if (pressed && released && released->kind == pressed->kind &&
            released->format == pressed->format) {
          hooks_.perform(*released);
        }
        adPress_.reset();
      } else {
        router_.up(boxes, e.x, e.y);
      }
      break;
    case Kind::Wheel:
      router_.wheel(boxes, e.wheel);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      if (!e.repeat) key(e, screen);
      break;
  }
  return true;
}

void WindowInput::key(const sdl::InputEvent& e, const InputGate::Screen& screen) {
  const bool down = e.kind == sdl::InputEvent::Kind::KeyDown;
  if (down && e.key == sdl::Key::H) helpShown_ = !helpShown_;
  if (down && e.key == sdl::Key::L && hooks_.turn) hooks_.turn();
  if (down && e.key == sdl::Key::F) {
    // Read before the toggle changes the answer.
    const bool leaving = !gate_.away();
    for (const ScenarioAction& a : gate_.toggleAway(screen)) hooks_.perform(a);
    // A press in progress ends with the player leaving, without a click.
    if (leaving) {
      router_.cancel();
      adPress_.reset();
    }
  }
  if (auto action = gate_.gameKey(e.key, down, screen)) hooks_.perform(*action);
}

void WindowInput::afterFrame(const InputGate::Screen& screen) {
  for (const ScenarioAction& a : gate_.keepAway(screen)) hooks_.perform(a);
}

}  // namespace app
