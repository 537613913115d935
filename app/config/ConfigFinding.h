#pragma once

#include <string>

namespace app {

// One thing the check found in an ads configuration. `path` names the member as
// `Section.Record.Key` (empty for the document itself).
struct ConfigFinding {
  enum class Severity { Error, Warning };

  Severity severity = Severity::Error;
  std::string path;
  std::string message;

  bool isError() const { return severity == Severity::Error; }
};

}  // namespace app
