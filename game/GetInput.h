#pragma once

#include "platform/Component.h"

class WeaponSimulator;

// The gun screen's fire area: finger down/up by fire mode, and a shot per detected shake.
class GetInput : public platform::Component {
 public:
  WeaponSimulator* weaponSimulator = nullptr;

  void OnPointerDown();
  void OnPointerUp();

  void start() override;
  void update() override;
};
