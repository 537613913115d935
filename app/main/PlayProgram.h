#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// `gunsim play` runs the window executable, kept apart so the headless program never loads the
// display, sound and font libraries.
class PlayProgram {
 public:
  static constexpr const char* kFileName = "gunsim-play";

  // The window executable beside the running one, found through /proc/self/exe and never
  // through PATH; empty when the running executable cannot be named.
  static std::filesystem::path besideThisProgram();

  // Replaces this process with the window executable, given the same arguments. Returns only
  // when that failed, with the exit status after saying why on `err`.
  static int exec(char** argv, std::ostream& out, std::ostream& err);
};

}  // namespace app
