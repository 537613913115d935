#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

class GunItem;

// Points the gun screen's skin buttons at the chosen gun.
class SkinPanel : public platform::Component {
 public:
  static SkinPanel* Instance() { return instance_; }

  std::vector<GunItem*> guns;  // layout: the skin buttons

  void awake() override;
  void onDestroy() override;

  void SetGunId(std::int32_t id);
  void SetGunsInfo(std::int32_t weaponId);
  void SetThumbnail();

 private:
  static inline SkinPanel* instance_ = nullptr;
};
