/*
 * Picks one of the rating dialog's two layouts on each enable and switches it on. Upside-down
 * portrait counts as portrait, and every other orientation gets the landscape layout.
 */
#include "screens/RateUsOrientationManager.h"

#include "platform/GameObject.h"
#include "screens/ScreenOrientationReader.h"

void RateUsOrientationManager::onEnable() {
  using platform::ScreenOrientation;
  const auto o = ScreenOrientationReader::orientation(screen);
  // The other layout is left as it is.
  auto* shown = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown
                    ? PortraitDialog
                    : LandscapeDialog;
  if (shown != nullptr) shown->setActive(true);
}
