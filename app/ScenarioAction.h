#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace app {

// Every action the runner knows. Unknown names never get this far (the loader refuses them).
enum class ActionKind {
  TapGun,
  TapSkin,
  PointerDown,
  PointerUp,
  Back,
  SettingsButton,
  FireMode,
  ShakeToggle,
  Acceleration,
  Shake,
  SelectBackground,
  OpenBackgrounds,
  ToggleAddon,
  ToggleButtons,
  GunsInfo,
  SetAddon,
  RemoveAddon,
  Focus,
  Online,
  AdClose,
  AdClick,
  AdReward,
  BannerClick,
  Call,
  RateStar,
  RateSubmit,
  RateClose,
  NoInternetRetry,
  NoInternetQuit,
  AttStatus,
};

// One scripted step of the player or the device. Only the members its kind uses are set; the
// others keep their defaults.
struct ScenarioAction {
  double at = 0;  // seconds of device real time after launch
  ActionKind kind = ActionKind::Back;
  std::string name;  // the `do` text, as written
  int gun = 0;       // tapGun
  std::string skin;  // tapSkin: "A".."D"
  int index = 0;     // settingsButton: 0..3
  std::string mode;  // fireMode: "single", "auto", "burst"
  bool on = false;   // shakeToggle
  double x = 0;      // acceleration, in g
  double y = -1;
  double z = 0;
  double g = 2.5;      // shake
  int id = 0;          // selectBackground, setAddon
  bool open = false;   // gunsInfo
  bool value = false;  // focus, online
  std::string format;  // bannerClick: "banner", "mrec"
  std::string method;  // call
  nlohmann::ordered_json arguments = nlohmann::ordered_json::object();  // call, by parameter name
  int stars = 0;                                                        // rateStar
  int status = 0;                                                       // attStatus
};

}  // namespace app
