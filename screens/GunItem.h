#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/GunInfo.h"
#include "platform/Component.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

// A gun button of the menu, or a skin button of the gun screen.
class GunItem : public platform::Component {
 public:
  // Guns chosen from the menu in this run (skin choices do not count).
  static inline std::int32_t GunSelectionCount = 0;

  // Layout.
  bool isSkinItem = false;
  std::int32_t gunId = 0;
  std::string skinID;
  std::optional<GunInfo> gunInfo;
  platform::Image* thumbnail = nullptr;
  platform::Text* nameText = nullptr;
  platform::Text* clipSizeText = nullptr;
  platform::Button* thisButton = nullptr;

  // The record this button stands for: a gun button's own, a skin button's skin record.
  std::optional<GunInfo> gunInfoInstance;

  void start() override;
  void StartGun();

 private:
  void StartSkin(const GunInfo& record);
  void StartMenuGun(const GunInfo& record);
};
