#pragma once

#include <iosfwd>
#include <string>

#include "app/config/ConfigReport.h"

namespace app {

// The check's plain-text report: findings first, then what the app derives.
class ConfigTextReport {
 public:
  static void print(const ConfigReport& report, const std::string& source, std::ostream& out);
};

}  // namespace app
