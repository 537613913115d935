/*
 * Start launches a routine that lets one frame pass and then requests the main-menu scene
 * asynchronously.
 */
#include "screens/SplashToMenuSwitch.h"

#include "platform/Engine.h"
#include "screens/LayoutNames.h"

void SplashToMenuSwitch::start() {
  engine().startRoutine(*this, OpenMenu());
}

platform::Routine SplashToMenuSwitch::OpenMenu() {
  co_await platform::NextFrame();
  engine().scenes().loadAsync(layout::kMainMenuScene, true);
}
