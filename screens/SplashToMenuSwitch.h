#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

// Stand-in until the monetisation start-up opens the menu: one frame after the splash starts,
// loads the main-menu scene.
class SplashToMenuSwitch : public platform::Component {
 public:
  void start() override;

 private:
  platform::Routine OpenMenu();
};
