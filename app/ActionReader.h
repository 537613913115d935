#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/JsonField.h"
#include "app/ScenarioAction.h"

namespace app {

// Reads one entry of `actions`: its time, its name and the arguments that name takes.
// Throws ScenarioError for an unknown name, an unknown or missing argument or a wrong type.
class ActionReader {
 public:
  // Checks the arguments of a `call` against the facade operations the runner knows; it
  // throws ScenarioError like the reader. Left out, a call takes any argument it is given.
  using CallCheck = std::function<void(const JsonField& entry, const ScenarioAction& action)>;

  static ScenarioAction read(const JsonField& entry, const CallCheck& checkCall = {});
  // Every action name, in the order of the runner's documentation.
  static std::vector<std::string_view> names();
};

}  // namespace app
