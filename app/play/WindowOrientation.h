#pragma once

#include <string>

namespace sim {
class SimScreen;
}

namespace app {

// The window is held the way the simulated phone is: the app's dialogs pick their panel and
// AdMob measures its banners by the phone's orientation, so both turn together.
class WindowOrientation {
 public:
  // The phone's orientation at launch (a scenario's device.orientation name): the scenario's
  // own, turned to "landscapeLeft" when the window is asked to start in landscape.
  static std::string AtLaunch(bool landscapeAsked, const std::string& scenarioOrientation);
  static bool IsLandscape(const std::string& orientationName);
  // Turns the phone with the window (L).
  static void Turn(sim::SimScreen& screen, bool landscape);
};

}  // namespace app
