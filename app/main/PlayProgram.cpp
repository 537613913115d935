/*
 * Replaces the running process with the window executable that sits beside it; control comes back
 * only on failure.
 */
#include "app/main/PlayProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

#include "app/RunCommand.h"

namespace app {

std::filesystem::path PlayProgram::besideThisProgram() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path() / kFileName;
}

int PlayProgram::exec(char** argv, std::ostream& out, std::ostream& err) {
  const auto program = besideThisProgram();
  if (program.empty()) {
    err << "gunsim play: cannot tell where this program is, so cannot find " << kFileName << '\n';
    return RunCommand::kFailed;
  }
  // A successful execv discards this process's memory, and with it any text still buffered in the
  // streams.
  out.flush();
  err.flush();
  ::execv(program.c_str(), argv);
  // Saved first because the stream output below may overwrite errno.
  const int why = errno;
  err << "gunsim play: cannot start " << program.string() << ": " << std::strerror(why) << '\n';
  return RunCommand::kFailed;
}

}  // namespace app
