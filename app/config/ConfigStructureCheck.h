#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "app/config/ConfigFinding.h"

namespace app {

// Checks a parsed document against the members the app's reader knows: values of the wrong
// type (errors: the reader then refuses the whole document), unknown keys with the closest
// known key, and sections that are missing or null. Descends only into known members, so its
// depth is bounded whatever the document.
class ConfigStructureCheck {
 public:
  static std::vector<ConfigFinding> check(const nlohmann::ordered_json& document);
};

}  // namespace app
