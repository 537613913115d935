#pragma once

#include <optional>
#include <vector>

#include "app/ScenarioAction.h"
#include "platform/sdl/InputEvent.h"

namespace app {

// The player's own "away" (F) and which of their inputs reach the app. A full-screen ad takes
// the app's focus as well, so the focus alone cannot tell whether the player left.
class InputGate {
 public:
  struct Screen {
    bool appHasFocus = true;
    bool fullScreenAd = false;  // on screen or about to show
  };

  bool away() const { return away_; }

  // Whether the window acts on the event at all: while away only F and closing the window do.
  bool admits(const sdl::InputEvent& event) const;
  // F: leaves the app (sends it to the background if it has the focus, and lets go of a held
  // trigger) or comes back (gives the focus back unless a full-screen ad is up; the ad's close
  // gives it back then).
  std::vector<ScenarioAction> toggleAway(const Screen& screen);
  // The game's action for a key (KeyShortcuts), if it may reach the game now: not while away,
  // nor while a full-screen ad is up (it takes every press), except the release of a trigger
  // press the game got.
  std::optional<ScenarioAction> gameKey(sdl::Key key, bool down, const Screen& screen);
  // While away the app stays in the background, also when an ad's close gave it the focus.
  // Called once a frame, after the frame ran the actions the presses asked for.
  std::vector<ScenarioAction> keepAway(const Screen& screen);

 private:
  bool away_ = false;
  bool triggerHeld_ = false;  // the game got Space's press and not yet its release
  // The focus the last F press asked for until the frame runs it, so a second press in the same
  // frame does not act on the focus from before the first.
  std::optional<bool> askedFocus_;
};

}  // namespace app
