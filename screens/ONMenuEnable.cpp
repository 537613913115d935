/*
 * Logs the "MainMenu" event on each enable, with no once-only guard.
 */
#include "screens/ONMenuEnable.h"

#include "screens/ScreenEvents.h"

void ONMenuEnable::onEnable() {
  screens::LogScreenEvent("MainMenu");
}
