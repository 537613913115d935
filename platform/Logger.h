#pragma once

#include <string_view>

namespace platform {

// The engine's log. Debug lines are info lines.
class Logger {
 public:
  virtual ~Logger() = default;
  virtual void info(std::string_view text) = 0;
  virtual void warning(std::string_view text) = 0;
  virtual void error(std::string_view text) = 0;
};

}  // namespace platform
