#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "app/Cli.h"
#ifdef GUNSIM_HAVE_PLAY
#include "app/main/PlayProgram.h"
#endif

namespace {

// The signal that asked the process to stop; a handler may only set such a flag.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
  stopSignal = signal;
}

}  // namespace

int main(int argc, char** argv) {
  // A standard stream the caller closed (`>&-`) would be taken by the next file opened, and the
  // summary would land inside the trace file: a closed one reads and writes /dev/null instead.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int opened = ::open("/dev/null", O_RDWR);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
  }
  // A reader that goes away (`gunsim run ... | head`) makes the next write fail, which the run
  // reports as exit 1 and cleans up after, instead of the signal ending the process on the spot.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C or a polite kill ends a run between frames, so its temporary data directory is
  // removed; the process then ends by the same signal, as the caller expects. Without
  // SA_RESTART a command blocked on a read (`config check -`) gets its read back failed.
  struct sigaction stop = {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  app::Cli::PlayEntry play;
#ifdef GUNSIM_HAVE_PLAY
  // The window program reads `play ...` itself from the very same arguments.
  play = [argv](const std::vector<std::string>&, std::ostream& out, std::ostream& err) {
    return app::PlayProgram::exec(argv, out, err);
  };
#endif
  const int status = app::Cli::main(argc, argv, GUNSIM_ASSETS_DIR, std::cout, std::cerr, play,
                                    [] { return stopSignal != 0; });
  if (stopSignal != 0) {
    std::cout.flush();
    std::signal(stopSignal, SIG_DFL);
    std::raise(stopSignal);
  }
  return status;
}
