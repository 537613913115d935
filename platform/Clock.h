#pragma once

#include <cstdint>

namespace platform {

// The clocks of the device. Nothing in the app reads the system clock directly.
class Clock {
 public:
  virtual ~Clock() = default;
  // Game clock: seconds since launch, advanced by frame time x time scale; stands still while
  // the app has no focus.
  virtual double time() const = 0;
  // Game seconds the current frame covers (frame time x time scale).
  virtual double deltaTime() const = 0;
  // Real seconds the current frame covers.
  virtual double unscaledDeltaTime() const = 0;
  virtual double timeScale() const = 0;
  virtual void setTimeScale(double scale) = 0;
  // Real time since launch; goes on in the background.
  virtual double realtimeSinceStartup() const = 0;
  // Frames run since launch.
  virtual std::int64_t frameCount() const = 0;
  // The device's wall clock in UTC, milliseconds since 1970-01-01.
  virtual std::int64_t utcNowMillis() const = 0;
  // The device's local time zone as an offset from UTC.
  virtual int utcOffsetMinutes() const = 0;
};

}  // namespace platform
