#include <iostream>

#include "app/Cli.h"

int main(int argc, char** argv) {
  return app::Cli::main(argc, argv, GUNSIM_ASSETS_DIR, std::cout, std::cerr);
}
