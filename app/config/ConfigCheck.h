#pragma once

#include <string_view>

#include "app/config/ConfigReport.h"

namespace app {

// Checks the text of an ads configuration: whether the app's reader accepts it, what is wrong
// or suspicious in it, and, when accepted, what the app derives from it.
class ConfigCheck {
 public:
  static ConfigReport check(std::string_view text);
};

}  // namespace app
