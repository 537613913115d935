#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// The gunsim command line: `run` plays a scenario headless; `play` is the window front end.
class Cli {
 public:
  // Parses the arguments and runs the subcommand; answers the process exit status.
  static int main(int argc, const char* const* argv, const std::filesystem::path& assetsDir,
                  std::ostream& out, std::ostream& err);
};

}  // namespace app
