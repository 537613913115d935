#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// The gunsim command line: `run` plays a scenario headless; `play` is the window front end.
class Cli {
 public:
  // `play`'s status when no window can be opened (no display, or built without one): the run
  // command then plays the headless demo instead.
  static constexpr int kNoWindow = 3;

  // What `play` runs with the arguments after it; answers the exit status. The window lives in
  // its own executable, so the headless one never loads the display libraries.
  using PlayEntry = std::function<int(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err)>;

  // Parses the arguments and runs the subcommand; answers the process exit status. Without a
  // `play` entry, `play` fails with a short explanation.
  // `interrupted` is handed to the run (see RunCommand::Request).
  static int main(int argc, const char* const* argv, const std::filesystem::path& assetsDir,
                  std::ostream& out, std::ostream& err, const PlayEntry& play = {},
                  std::function<bool()> interrupted = {});
};

}  // namespace app
