/*
 * Turns one JSON entry of a scenario into a ScenarioAction. The time and the name are read first,
 * the name is looked up in a table to get the kind, and the kind decides which other members are
 * required, optional or refused. Values are range-checked here, but whether the object an action
 * aims at exists is left to the moment it is played.
 */
#include "app/ActionReader.h"

#include <array>
#include <limits>

#include "app/ScenarioError.h"

namespace app {

namespace {

// Ties the name written in a scenario to the kind that the reader and the player switch on.
struct ActionSpec {
  std::string_view name;
  ActionKind kind;
};

// Both read and names use this table, so a new action needs an entry here. If it takes arguments
// it also needs a case in read; otherwise the default case accepts only "at" and "do".
constexpr std::array kActions{
    ActionSpec{"tapGun", ActionKind::TapGun},
    ActionSpec{"tapSkin", ActionKind::TapSkin},
    ActionSpec{"pointerDown", ActionKind::PointerDown},
    ActionSpec{"pointerUp", ActionKind::PointerUp},
    ActionSpec{"back", ActionKind::Back},
    ActionSpec{"settingsButton", ActionKind::SettingsButton},
    ActionSpec{"fireMode", ActionKind::FireMode},
    ActionSpec{"shakeToggle", ActionKind::ShakeToggle},
    ActionSpec{"acceleration", ActionKind::Acceleration},
    ActionSpec{"shake", ActionKind::Shake},
    ActionSpec{"selectBackground", ActionKind::SelectBackground},
    ActionSpec{"openBackgrounds", ActionKind::OpenBackgrounds},
    ActionSpec{"toggleAddon", ActionKind::ToggleAddon},
    ActionSpec{"toggleButtons", ActionKind::ToggleButtons},
    ActionSpec{"gunsInfo", ActionKind::GunsInfo},
    ActionSpec{"setAddon", ActionKind::SetAddon},
    ActionSpec{"removeAddon", ActionKind::RemoveAddon},
    ActionSpec{"focus", ActionKind::Focus},
    ActionSpec{"online", ActionKind::Online},
    ActionSpec{"adClose", ActionKind::AdClose},
    ActionSpec{"adClick", ActionKind::AdClick},
    ActionSpec{"adReward", ActionKind::AdReward},
    ActionSpec{"bannerClick", ActionKind::BannerClick},
    ActionSpec{"call", ActionKind::Call},
    ActionSpec{"rateStar", ActionKind::RateStar},
    ActionSpec{"rateSubmit", ActionKind::RateSubmit},
    ActionSpec{"rateClose", ActionKind::RateClose},
    ActionSpec{"noInternetRetry", ActionKind::NoInternetRetry},
    ActionSpec{"noInternetQuit", ActionKind::NoInternetQuit},
    ActionSpec{"attStatus", ActionKind::AttStatus},
};

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// Accelerations beyond this are no phone's; the bound keeps arithmetic finite.
constexpr double kMaxG = 1000;

// A `call` argument: a value a facade operation can take.
void CheckCallArgument(const JsonField& field) {
  // Null, arrays and objects match neither branch and are refused at the end.
  const auto& v = field.json();
  if (v.is_boolean() || v.is_string()) return;
  if (v.is_number()) {
    // Called only for its range check; the result is discarded, and read stores the JSON value as
    // it was written.
    field.asNumber(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    return;
  }
  field.fail("a boolean, number or string argument");
}

}  // namespace

std::vector<std::string_view> ActionReader::names() {
  std::vector<std::string_view> out;
  for (const auto& known : kActions) out.push_back(known.name);
  return out;
}

// checkCall may be empty; it is consulted only for "call" actions.
ScenarioAction ActionReader::read(const JsonField& entry, const CallCheck& checkCall) {
  entry.expectObject("an action object {\"at\": seconds, \"do\": name, ...}");
  ScenarioAction action;
  action.at = entry.require("at").asSeconds();
  const JsonField doField = entry.require("do");
  action.name = doField.asString();

  const ActionSpec* known = nullptr;
  for (const auto& candidate : kActions) {
    // The names in the table are distinct, so at most one entry matches and the loop needs no
    // break.
    if (candidate.name == action.name) known = &candidate;
  }
  // The error carries the path of the "do" member, so it points at the name and not at the whole
  // entry.
  if (known == nullptr) {
    throw ScenarioError(doField.path(), "unknown action \"" + action.name +
                                            "\" (expected an action name such as \"tapGun\", "
                                            "\"pointerDown\" or \"back\"; see docs/SCENARIOS.md)");
  }
  action.kind = known->kind;

  switch (action.kind) {
    case ActionKind::TapGun:
      // The member check comes before the reading, here and in the similar cases, so a misspelt
      // "guns" is reported as a member that does not belong and not as a missing "gun".
      entry.onlyMembers({"at", "do", "gun"});
      // Any int is accepted; a number with no matching button shows up as missing when the action
      // is played.
      action.gun = entry.require("gun").asInt(kIntMin, kIntMax);
      break;
    case ActionKind::TapSkin:
      entry.onlyMembers({"at", "do", "skin"});
      action.skin = entry.require("skin").asOneOf({"A", "B", "C", "D"});
      break;
    case ActionKind::SettingsButton:
      entry.onlyMembers({"at", "do", "index"});
      action.index = entry.require("index").asInt(0, 3);
      break;
    case ActionKind::FireMode:
      entry.onlyMembers({"at", "do", "mode"});
      action.mode = entry.require("mode").asOneOf({"single", "auto", "burst"});
      break;
    case ActionKind::ShakeToggle:
      entry.onlyMembers({"at", "do", "on"});
      action.on = entry.require("on").asBool();
      break;
    case ActionKind::Acceleration:
      entry.onlyMembers({"at", "do", "x", "y", "z"});
      // Each axis is optional, and one left out keeps the default of ScenarioAction.
      if (auto f = entry.find("x")) action.x = f->asNumber(-kMaxG, kMaxG);
      if (auto f = entry.find("y")) action.y = f->asNumber(-kMaxG, kMaxG);
      if (auto f = entry.find("z")) action.z = f->asNumber(-kMaxG, kMaxG);
      break;
    case ActionKind::Shake:
      entry.onlyMembers({"at", "do", "g"});
      // Must not be negative: the player negates it, so a shake points along negative y.
      if (auto f = entry.find("g")) action.g = f->asNumber(0, kMaxG);
      break;
    case ActionKind::SelectBackground:
    case ActionKind::SetAddon:
      entry.onlyMembers({"at", "do", "id"});
      action.id = entry.require("id").asInt(kIntMin, kIntMax);
      break;
    case ActionKind::GunsInfo:
      entry.onlyMembers({"at", "do", "open"});
      action.open = entry.require("open").asBool();
      break;
    case ActionKind::Focus:
    case ActionKind::Online:
      entry.onlyMembers({"at", "do", "value"});
      action.value = entry.require("value").asBool();
      break;
    case ActionKind::BannerClick:
      entry.onlyMembers({"at", "do", "format"});
      action.format = entry.require("format").asOneOf({"banner", "mrec"});
      break;
    case ActionKind::Call:
      action.method = entry.require("method").asString();
      if (action.method.empty()) entry.require("method").fail("a facade operation's name");
      // There is no onlyMembers here because argument names depend on the operation. In {"at": 2,
      // "do": "call", "method": "m", "count": 3} the first three members are skipped and arguments
      // becomes {"count": 3}.
      for (auto it = entry.json().begin(); it != entry.json().end(); ++it) {
        if (it.key() == "at" || it.key() == "do" || it.key() == "method") continue;
        // The field is rebuilt with its own path, so that an error names the argument at fault.
        CheckCallArgument(JsonField(it.value(), entry.memberPath(it.key())));
        action.arguments[it.key()] = it.value();
      }
      // Runs after the loop so that the check sees the method with all its arguments.
      if (checkCall) checkCall(entry, action);
      break;
    case ActionKind::RateStar:
      entry.onlyMembers({"at", "do", "stars"});
      action.stars = entry.require("stars").asInt(1, 5);
      break;
    case ActionKind::AttStatus:
      entry.onlyMembers({"at", "do", "status"});
      // Not limited to known statuses: the player passes the number on to the facade as it is.
      action.status = entry.require("status").asInt(kIntMin, kIntMax);
      break;
    default:  // actions without arguments
      entry.onlyMembers({"at", "do"});
      break;
  }
  return action;
}

}  // namespace app
