#include <csignal>
#include <iostream>

#include "app/Cli.h"
#ifdef GUNSIM_HAVE_PLAY
#include "app/main/PlayProgram.h"
#endif

int main(int argc, char** argv) {
  // A reader that goes away (`gunsim run ... | head`) makes the next write fail, which the run
  // reports as exit 1 and cleans up after, instead of the signal ending the process on the spot.
  std::signal(SIGPIPE, SIG_IGN);
  app::Cli::PlayEntry play;
#ifdef GUNSIM_HAVE_PLAY
  // The window program reads `play ...` itself from the very same arguments.
  play = [argv](const std::vector<std::string>&, std::ostream& out, std::ostream& err) {
    return app::PlayProgram::exec(argv, out, err);
  };
#endif
  return app::Cli::main(argc, argv, GUNSIM_ASSETS_DIR, std::cout, std::cerr, play);
}
