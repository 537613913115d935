#pragma once

#include "platform/Vec.h"

namespace platform {

// What the app senses of the phone, and the way out.
class Device {
 public:
  virtual ~Device() = default;
  // Acceleration in units of standard gravity, gravity included (at rest about (0, -1, 0)).
  virtual Vec3 acceleration() const = 0;
  virtual bool internetReachable() const = 0;
  // The app quits; the run ends after the current frame.
  virtual void quit() = 0;
  virtual bool hasFocus() const = 0;
};

// Seeded random draws.
class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [min, max].
  virtual float range(float min, float max) = 0;
  // Uniform in [min, max) for integers.
  virtual int rangeInt(int min, int maxExclusive) = 0;
};

}  // namespace platform
