#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/JsonField.h"
#include "app/ScenarioAction.h"

class Quillora;

namespace app {

// The facade operations a scenario's `call` action can make, with their arguments by parameter
// name ({"do":"call","method":"ShowInterestitial","placeHolderName":"GamePlay"}). The rewarded
// calls and the ad break pass callbacks that log "gunsim: call <method>: <callback>"; other
// callbacks are empty. ShowRateUsDialog logs its answer as "gunsim: call ShowRateUsDialog: True"
// (or False).
class FacadeCall {
 public:
  // What is wrong with the arguments of a call: the first one in the method's own order.
  struct Problem {
    std::string name;
    std::string expected;
    bool missing = false;
  };

  static bool Knows(const std::string& method);
  // The parameter names of a method this runner knows, in the method's order.
  static std::vector<std::string> Parameters(const std::string& method);
  // Reads the arguments as the call would, without calling; none when they fit (or when the
  // method is not one this runner knows).
  static std::optional<Problem> Check(const std::string& method,
                                      const nlohmann::ordered_json& arguments);
  // For the scenario reader: a method this runner knows takes exactly its parameters, each of
  // its type, so a misspelt name or a wrong value is refused (ScenarioError) rather than
  // ignored in the run. Another method name passes; it is played as "notAvailable".
  static void CheckArguments(const JsonField& entry, const ScenarioAction& action);
  // Makes the call; answers what was wrong with the arguments, if anything (then nothing is
  // called).
  static std::optional<std::string> Perform(Quillora& facade, const std::string& method,
                                            const nlohmann::ordered_json& arguments);
};

}  // namespace app
