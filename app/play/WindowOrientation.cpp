/*
 * Translates between the window's landscape flag and the phone's orientation names. Turning to
 * landscape picks the left one, at launch and later alike.
 */
#include "app/play/WindowOrientation.h"

#include "platform/sim/SimScreen.h"

namespace app {

std::string WindowOrientation::AtLaunch(bool landscapeAsked,
                                        const std::string& scenarioOrientation) {
  // A scenario already in landscape keeps its side, so "landscapeRight" is not changed.
  if (landscapeAsked && !IsLandscape(scenarioOrientation)) return "landscapeLeft";
  return scenarioOrientation;
}

bool WindowOrientation::IsLandscape(const std::string& orientationName) {
  return orientationName == "landscapeLeft" || orientationName == "landscapeRight";
}

void WindowOrientation::Turn(sim::SimScreen& screen, bool landscape) {
  screen.setOrientation(landscape ? platform::ScreenOrientation::LandscapeLeft
                                  : platform::ScreenOrientation::Portrait);
}

}  // namespace app
