// gunsim-play: the window front end, which `gunsim play ...` runs with its own arguments. It
// takes the same command line as gunsim.
#include <signal.h>

#include <csignal>
#include <iostream>

#include "app/Cli.h"
#include "app/play/PlayCommand.h"

namespace {

// The signal that asked the process to stop; a handler may only set such a flag.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
  stopSignal = signal;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away (`gunsim run ... | head`) makes the next write fail, which the run
  // reports as exit 1 and cleans up after, instead of the signal ending the process on the spot.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C or a polite kill closes the window between frames (the settings are kept as on a
  // close); the process then ends by that signal, as `gunsim run` does. Set before the window
  // library starts, which then leaves these signals to us.
  struct sigaction stop = {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
  const auto play = [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return app::PlayCommand::execute(args, GUNSIM_ASSETS_DIR, out, err,
                                     [] { return stopSignal != 0; });
  };
  const int status = app::Cli::main(argc, argv, GUNSIM_ASSETS_DIR, std::cout, std::cerr, play);
  if (stopSignal != 0) {
    std::cout.flush();
    std::signal(stopSignal, SIG_DFL);
    std::raise(stopSignal);
  }
  return status;
}
