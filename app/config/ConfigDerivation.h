#pragma once

#include <nlohmann/json.hpp>

#include "app/config/DerivedConfig.h"
#include "monetisation/Root.h"

namespace app {

// What the app makes of an accepted document: flags, launch networks, the format table and the
// Configs settings. Lookups go through the app's own reader. `document` tells which Configs
// members were written and which take their defaults.
class ConfigDerivation {
 public:
  static DerivedConfig derive(const Root& root, const nlohmann::ordered_json& document);
};

}  // namespace app
