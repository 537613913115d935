#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/GunInfo.h"

namespace platform {
class Logger;
class Resources;
}  // namespace platform

// Reads GunInfo records. A record that is not what we expect is logged and yields none.
class GunInfoLoader {
 public:
  // `source` names the record in the error line.
  static std::optional<GunInfo> Parse(std::string_view jsonText, const std::string& source,
                                      platform::Logger& log);
  static std::optional<GunInfo> Load(platform::Resources& resources, const std::string& path,
                                     platform::Logger& log);
  // "GunsInfos/Weapon 3/Weapon_3_B"
  static std::string SkinRecordPath(int gunId, const std::string& skinId);
};
