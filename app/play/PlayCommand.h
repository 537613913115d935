#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// `gunsim play ...`: checks the arguments and the scenario, then opens the window.
// Exit status: 0 when the window closed normally, 2 for unusable arguments or scenario,
// 3 when no window could be opened (Cli::kNoWindow), 1 for any other failure (a screenshot
// that could not be saved or was never reached).
class PlayCommand {
 public:
  static constexpr int kUnusable = 2;
  // `interrupted`: asked every drawn frame; true (Ctrl-C, a polite kill) closes the window.
  static int execute(const std::vector<std::string>& args, const std::filesystem::path& assetsDir,
                     std::ostream& out, std::ostream& err, std::function<bool()> interrupted = {});
};

}  // namespace app
