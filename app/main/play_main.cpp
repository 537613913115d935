// gunsim-play: the window front end, which `gunsim play ...` runs with its own arguments. It
// takes the same command line as gunsim.
#include <csignal>
#include <iostream>

#include "app/Cli.h"
#include "app/play/PlayCommand.h"

int main(int argc, char** argv) {
  // A reader that goes away (`gunsim run ... | head`) makes the next write fail, which the run
  // reports as exit 1 and cleans up after, instead of the signal ending the process on the spot.
  std::signal(SIGPIPE, SIG_IGN);
  const auto play = [](const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return app::PlayCommand::execute(args, GUNSIM_ASSETS_DIR, out, err);
  };
  return app::Cli::main(argc, argv, GUNSIM_ASSETS_DIR, std::cout, std::cerr, play);
}
