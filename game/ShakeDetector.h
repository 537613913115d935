#pragma once

#include "platform/Component.h"

// Raises deviceShaking for one detection step when the device is jolted hard enough.
class ShakeDetector : public platform::Component {
 public:
  float shakeDetectionThreshold = 2.0f;  // g
  float minShakeInterval = 0.5f;
  float sqrShakeDetectionThreshold = 0;
  float timeSinceLastShake = 0;

  static inline bool deviceShaking = false;

  void awake() override;
  void start() override;
  void update() override;
};
