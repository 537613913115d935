#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Logger.h"

namespace sim {

class Trace;

// The engine's log: every line becomes a `log` record {level, text} and is kept for tests.
class SimLogger : public platform::Logger {
 public:
  struct Line {
    std::string level;  // "info", "warning", "error"
    std::string text;
  };
  explicit SimLogger(Trace& trace) : trace_(trace) {}

  void info(std::string_view text) override { write("info", text); }
  void warning(std::string_view text) override { write("warning", text); }
  void error(std::string_view text) override { write("error", text); }

  const std::vector<Line>& lines() const { return lines_; }
  // Whether some line of this level (empty: any level) contains `part`.
  bool contains(std::string_view part, std::string_view level = {}) const;

 private:
  void write(const char* level, std::string_view text);
  Trace& trace_;
  std::vector<Line> lines_;
};

}  // namespace sim
