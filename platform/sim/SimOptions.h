#pragma once

#include <cstdint>
#include <filesystem>

namespace sim {

// How a simulated device is set up at launch.
struct SimOptions {
  // Frames per second; one tick of the simulated clock is 1/fps seconds.
  int fps = 60;
  // Seed of every random draw.
  std::uint32_t seed = 1;
  // Data directory: the stored settings live in dataDir/prefs.sqlite. Empty: settings are kept
  // in memory only (unit tests).
  std::filesystem::path dataDir;
  // The app's assets/ folder; resources are read from assetsDir/Resources.
  std::filesystem::path assetsDir;
  // Device wall clock at launch (UTC, ms since 1970). Default 2026-01-01T00:00:00Z.
  std::int64_t utcStartMillis = 1767225600000LL;
  int utcOffsetMinutes = 0;
  bool online = true;
  // Real seconds a background scene load takes before it may activate.
  double sceneLoadSeconds = 0.1;
  // false: nothing is traced (benchmarks).
  bool traceEnabled = true;
};

}  // namespace sim
