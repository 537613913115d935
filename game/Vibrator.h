#pragma once

#include <cstdint>

namespace platform {
class AndroidBridge;
}

enum class Vibration : std::int64_t {
  SHORT = 100,
  MEDIUM = 250,
  LONG = 500,
  VERY_LONG = 1000,
};

// Asks Android's vibrator service for vibrations. The service handle is taken on first use and
// kept; Android failures are passed on to the caller.
class Vibrator {
 public:
  static void Vibrate(platform::AndroidBridge& android, std::int64_t milliseconds);
  static void Vibrate(platform::AndroidBridge& android, Vibration vibration);
  static void Cancel(platform::AndroidBridge& android);
  static bool IsAndroid() { return true; }
  // Forgets the cached handles (a new device in the same process).
  static void ReleaseHandles();

  Vibrator() = delete;
};
