/*
 * Shows the landscape layout for LandscapeLeft and the portrait one for anything else, including
 * LandscapeRight.
 */
#include "screens/CustomATT.h"

#include "platform/GameObject.h"
#include "screens/ScreenOrientationReader.h"

void CustomATT::start() {
  const bool leftSideDown =
      ScreenOrientationReader::orientation(screen) == platform::ScreenOrientation::LandscapeLeft;
  if (auto* shown = leftSideDown ? landscape : portait) shown->setActive(true);
}
