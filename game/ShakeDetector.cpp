/*
 * Compares the device's acceleration with a threshold on each update and raises a static flag that
 * GetInput reads to fire.
 */
#include "game/ShakeDetector.h"

#include "game/GunScreenState.h"
#include "platform/Engine.h"

void ShakeDetector::awake() {
  deviceShaking = false;
}

void ShakeDetector::start() {
  // Squared once so update needs no square root: 2 becomes 4. Later threshold changes need this
  // run again.
  sqrShakeDetectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold;
}

void ShakeDetector::update() {
  if (!GunScreenState::canShake) {
    // A shake seen just before the toggle went off must not keep the trigger pulled.
    deviceShaking = false;
    return;
  }
  // Counts only while shaking is allowed.
  timeSinceLastShake += static_cast<float>(engine().clock().deltaTime());
  const platform::Vec3 a = engine().device().acceleration();
  const float sqrMagnitude = a.x * a.x + a.y * a.y + a.z * a.z;
  if (sqrMagnitude >= sqrShakeDetectionThreshold && timeSinceLastShake >= minShakeInterval) {
    timeSinceLastShake = 0;
    deviceShaking = true;
  } else {
    deviceShaking = false;
  }
}
