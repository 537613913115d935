#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/DataManager.h"
#include "game/GunInfo.h"
#include "platform/Media.h"
#include "platform/Vec.h"

namespace platform {
class Engine;
class Logger;
}  // namespace platform

class Weapon;

// A ready-made gun, read from "Weapon_<id>/Weapon_<skin>", that can be built into the scene.
class WeaponTemplate {
 public:
  struct Part {
    bool present = false;
    platform::Vec3 position{};  // local, relative to the weapon's root
    std::optional<platform::Sprite> sprite;
  };

  std::string name;
  platform::Vec3 position{};
  DataManager::GunType gunType = DataManager::GunType::Rifle;
  std::string gunInfoPath;
  GunInfo gunInfo;
  float fireDelay = 0.7f;
  float reloadTime = 1.5f;
  std::int64_t vibrationDuration = 200;
  float flashDuration = 0.2f;
  float chamberDistance = 0;
  bool useShellSound = false;
  std::optional<platform::AudioClip> reloadSound;
  std::optional<platform::AudioClip> shellAudio;
  std::optional<platform::Sprite> bulletSprite;
  std::optional<platform::Sprite> shellSprite;
  int muzzleFlashCount = 0;
  // Every shot also starts the screen's smoke (GassSmoke) while effects are on.
  bool startsSmoke = false;
  Part body, grip, chamber, magzine, magzineReference;

  // "Weapon_3/Weapon_B"
  static std::string PathFor(int gunId, const std::string& skinId);
  // The template's text alone; its gun record is not loaded. None (logged) when malformed.
  static std::optional<WeaponTemplate> Parse(std::string_view jsonText, const std::string& source,
                                             platform::Logger& log);
  // Loads the template and its gun record and builds the gun into the scene. Null (logged) when
  // either is missing or malformed; nothing is created then.
  static Weapon* Load(platform::Engine& engine, int gunId, const std::string& skinId);

  // Builds the object hierarchy and fills its Weapon.
  Weapon& Instantiate(platform::Engine& engine) const;

  static std::optional<DataManager::GunType> GunTypeFromName(std::string_view name);
};
