/*
 * Resets each static by hand, so new process-wide state needs its own line here, or its value
 * carries over into the next launch.
 */
#include "screens/LaunchState.h"

#include "game/GunScreenState.h"
#include "game/ShakeDetector.h"
#include "game/Vibrator.h"
#include "screens/CountrySpecificConditions.h"
#include "screens/DailyNotification.h"
#include "screens/GunItem.h"

void ResetLaunchState() {
  GunScreenState::ResetPlaySwitches();
  ShakeDetector::deviceShaking = false;
  Vibrator::ReleaseHandles();
  GunItem::GunSelectionCount = 0;
  DailyNotification::isOnceDone = false;
  CountrySpecificConditions::canCheckCountryForAds = true;
}
