#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/play/PlayOptions.h"

namespace app {

// Reads the arguments after `gunsim play`:
//   [--scenario FILE] [--screenshot T FILE]... [--exit-after T] [--landscape]
//   [--fixed-fps N] [--help]
class PlayArguments {
 public:
  struct Result {
    std::optional<PlayOptions> options;  // set when usable
    std::string error;                   // one line, when not
    bool help = false;
  };
  static Result Parse(const std::vector<std::string>& args);
  static const char* Usage();
};

}  // namespace app
