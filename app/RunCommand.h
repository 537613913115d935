#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// `gunsim run SCENARIO.json [--trace FILE] [--data-dir DIR] [--quiet] [--report FILE.html]`: checks
// the scenario completely, then sets up the data directory and the trace, plays the scenario and
// reports.
class RunCommand {
 public:
  static constexpr int kCompleted = 0;
  static constexpr int kFailed = 1;
  static constexpr int kUnusableScenario = 2;

  struct Request {
    std::string scenario;
    std::string trace;                   // empty or "-": standard output
    std::optional<std::string> dataDir;  // none: a fresh temporary one
    bool quiet = false;
    std::string report;  // empty: no report page
    std::filesystem::path assetsDir;
    // Asked now and then during the run: true stops it (a signal), exit 1 after cleaning up.
    std::function<bool()> interrupted;
  };

  static int execute(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace app
