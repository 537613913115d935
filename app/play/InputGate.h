#pragma once

#include <vector>

#include "app/ScenarioAction.h"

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

  // F: leaves the app (sends it to the background if it has the focus) or comes back (gives
  // the focus back unless a full-screen ad is up; the ad's close gives it back then).
  std::vector<ScenarioAction> toggleAway(const Screen& screen);
  // While away the app stays in the background, also when an ad's close gave it the focus.
  std::vector<ScenarioAction> keepAway(const Screen& screen) const;

 private:
  bool away_ = false;
};

}  // namespace app
