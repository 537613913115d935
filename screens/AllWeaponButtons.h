#pragma once

#include <vector>

#include "platform/Component.h"

class GunItem;

// Keeps the list of the menu's gun buttons.
class AllWeaponButtons : public platform::Component {
 public:
  // The first one created.
  static AllWeaponButtons* Instance() { return instance_; }

  std::vector<GunItem*> allWeaponButtons;  // layout

  void awake() override;
  void onDestroy() override;

  const std::vector<GunItem*>& GetAllWeaponButtons() const { return allWeaponButtons; }

 private:
  static inline AllWeaponButtons* instance_ = nullptr;
};
