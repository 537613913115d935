#pragma once

#include <cstdint>
#include <string>

// What the shipped content says about one gun in one skin: its weapon template
// (assets/Resources/Weapon_<gun>/Weapon_<skin>.json) and the gun record it names. Timings a
// template leaves out have the weapon's initial values.
struct WeaponFacts {
  std::string objectName;  // the weapon's object, the source of its sounds
  std::string gunType;
  double fireDelay = 0.7;
  std::int64_t vibrationDuration = 200;
  double flashDuration = 0.2;
  int clipSize = 0;
  bool isBomb = false;
  std::string fireSound;

  static WeaponFacts Load(int gun, const std::string& skin = "A");
};
