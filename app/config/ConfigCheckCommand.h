#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/config/DocumentInput.h"

namespace app {

// `gunsim config check FILE|- [--json]`: checks an ads configuration and shows what the app
// derives from it.
class ConfigCheckCommand {
 public:
  static constexpr int kNoErrors = 0;
  static constexpr int kErrors = 1;
  static constexpr int kUnusableArguments = 2;

  struct Request {
    std::string file;  // "-": standard input
    bool json = false;
    std::vector<std::string> extras;  // arguments the command line did not know
    std::size_t cap = DocumentInput::kDefaultCap;
  };

  static int execute(const Request& request, std::istream& in, std::ostream& out,
                     std::ostream& err);
};

}  // namespace app
