#pragma once

#include "platform/Screen.h"

// Which way the screen is held, for the screens that come in a portrait and a landscape layout.
// Without a screen to ask, portrait.
class ScreenOrientationReader {
 public:
  static platform::ScreenOrientation orientation(const platform::Screen* screen) {
    return screen != nullptr ? screen->orientation() : platform::ScreenOrientation::Portrait;
  }
};
