#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/config/ReaderFlags.h"

namespace app {

// Which ad networks the launch sequence would start for this document.
struct LaunchNetworks {
  bool triggered = false;  // false: "OpenAds" null, so the launch starts no network
  std::string controller;  // `AdmobOpenAds` or `MaxOpenAds`
  bool admob = false;
  bool max = false;
};

// One format as the app serves it for one placeholder or for the whole game.
struct FormatRow {
  std::string section;          // the section the request names
  std::string format;           // the record: "Inter", "RV", "SimpleBanner", ...
  std::string servedFrom;       // the section the app reads; empty when its lookup finds none
  std::optional<bool> enabled;  // none: the app reads no "Enabled" here ("OpenAd")
  int network = 0;
  std::string networkName;        // where the app sends it
  std::string fromSession;        // the session condition, or "-" where none is read
  std::optional<bool> doubleAds;  // "Inter" only: a double ad follows
};

// One Configs setting as the facade (or its neighbours) receives it.
struct ConfigsSetting {
  std::string key;
  std::string target;
  std::string value;
  bool fromDocument = false;  // false: the member is absent and its default is received
};

struct DerivedConfig {
  ReaderFlags flags;
  LaunchNetworks launch;
  std::vector<FormatRow> formats;
  bool configsApplied = false;  // false: "Configs" or "Config" null, the facade keeps its values
  std::vector<ConfigsSetting> configs;
};

}  // namespace app
