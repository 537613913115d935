#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/config/ConfigReport.h"

namespace app {

// The check's report as one JSON object, with the same findings as the text report.
class ConfigJsonReport {
 public:
  static nlohmann::ordered_json build(const ConfigReport& report, const std::string& source);
};

}  // namespace app
