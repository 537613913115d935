#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What `gunsim play` was asked to do.
struct PlayOptions {
  struct Screenshot {
    double at = 0;  // device seconds since launch
    std::string file;
  };
  std::optional<std::string> scenario;
  std::vector<Screenshot> screenshots;  // in order of time
  std::optional<double> exitAfter;      // device seconds since launch
  bool landscape = false;
  // Where the stored settings are kept between sessions; none: in memory for this session.
  std::optional<std::string> dataDir;
  // Steps of 1/fps device seconds per drawn frame instead of the wall clock: a scripted
  // session then meets its screenshot times on the same frames as `gunsim run`.
  std::optional<int> fixedFps;
};

}  // namespace app
