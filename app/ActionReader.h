#pragma once

#include <string_view>
#include <vector>

#include "app/JsonField.h"
#include "app/ScenarioAction.h"

namespace app {

// Reads one entry of `actions`: its time, its name and the arguments that name takes.
// Throws ScenarioError for an unknown name, an unknown or missing argument or a wrong type.
class ActionReader {
 public:
  static ScenarioAction read(const JsonField& entry);
  // Every action name, in the order of the runner's documentation.
  static std::vector<std::string_view> names();
};

}  // namespace app
