#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/ScenarioAction.h"
#include "app/play/InputGate.h"
#include "app/play/LayoutBox.h"
#include "platform/sdl/InputEvent.h"

namespace app {

class PointerRouter;
class TestAdLayout;

// What the window's inputs do before a frame: presses on the screens (PointerRouter) and on the
// test ads (an ad's part acts when pressed and let go on it), the wheel, F (the player away,
// InputGate), H (the help card), L (turning the window), the game's keys and closing the window.
// The session owns the window and draws; this only decides.
class WindowInput {
 public:
  struct Hooks {
    // Hands a runner's action to the app; it runs at the start of the next frame.
    std::function<void(const ScenarioAction&)> perform;
    // L: the session turns the window and lays the screens and ads out again.
    std::function<void()> turn;
  };

  WindowInput(PointerRouter& router, Hooks hooks) : router_(router), hooks_(std::move(hooks)) {}

  // Acts on one event with the screens and ads as last placed; false once the window closed.
  bool handle(const sdl::InputEvent& event, const std::vector<LayoutBox>& boxes,
              const TestAdLayout& ads, const InputGate::Screen& screen);
  // Once a frame, after it ran: keeps the app in the background while the player is away.
  void afterFrame(const InputGate::Screen& screen);

  bool away() const { return gate_.away(); }
  bool helpShown() const { return helpShown_; }

 private:
  void key(const sdl::InputEvent& event, const InputGate::Screen& screen);

  PointerRouter& router_;
  Hooks hooks_;
  InputGate gate_;
  // A press that began on an ad: what it does if it is let go on the same part of the ad.
  std::optional<std::optional<ScenarioAction>> adPress_;
  bool helpShown_ = false;
};

}  // namespace app
