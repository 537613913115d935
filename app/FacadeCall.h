#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Quillora;

namespace app {

// The facade operations a scenario's `call` action can make, with their arguments by parameter
// name ({"do":"call","method":"ShowInterestitial","placeHolderName":"GamePlay"}). The rewarded
// calls and the ad break pass callbacks that log "gunsim: call <method>: <callback>"; other
// callbacks are empty. ShowRateUsDialog logs its answer as "gunsim: call ShowRateUsDialog: True"
// (or False).
class FacadeCall {
 public:
  static bool Knows(const std::string& method);
  // Makes the call; answers what was wrong with the arguments, if anything (then nothing is
  // called).
  static std::optional<std::string> Perform(Quillora& facade, const std::string& method,
                                            const nlohmann::ordered_json& arguments);
};

}  // namespace app
