#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/DataManager.h"
#include "game/GunInfo.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Media.h"
#include "platform/Vec.h"

namespace platform {
class AudioSource;
class GameObject;
class Image;
class ParticleEffect;
}  // namespace platform

class RecoilEffect;
class WeaponSimulator;

// One gun on screen: decides whether a shot may go, performs it and reloads itself.
class Weapon : public platform::Component {
 public:
  // Filled from the template.
  DataManager::GunType gunType = DataManager::GunType::Rifle;
  std::vector<platform::ParticleEffect*> muzzleFlash;
  // Played with the muzzle particles: an effect the template binds to every shot.
  std::function<void()> shotEffect;
  std::optional<platform::Sprite> bulletSprite;
  std::optional<platform::Sprite> shellSprite;
  bool useShellSound = false;
  std::optional<platform::AudioClip> reloadSound;
  std::optional<platform::AudioClip> shellAudio;
  float fireDelay = 0.7f;
  float reloadTime = 1.5f;
  std::int64_t vibrationDuration = 200;
  float flashDuration = 0.2f;
  GunInfo gunInfo;
  platform::GameObject* chamber = nullptr;
  platform::GameObject* magzine = nullptr;
  platform::GameObject* magzineReference = nullptr;
  float chamberDistance = 0;
  platform::Image* gripSprite = nullptr;

  // Own state.
  std::int32_t remainingBullets = 0;
  std::optional<platform::AudioClip> fireSound;
  platform::AudioSource* audioSource = nullptr;
  float delayCounter = 0;
  WeaponSimulator* weaponSimulator = nullptr;
  RecoilEffect* recoilEffect = nullptr;
  bool isReloading = false;
  platform::Vec3 magzineOrignalPos{};
  float flashCounter = -1;
  bool turnOnFlash = false;

  void Fire();
  void Reload();
  void ReloadGernade();
  void PlayShellAudio();

  void start() override;
  void update() override;
  void onApplicationFocus(bool hasFocus) override;
  void onDestroy() override;

 private:
  void MoveChamber();
  void EndChamberStroke();
  void FinishReload();
  void TorchStep();
  void EndFlash();
  void SetTorch(bool on);
  void ShowGrenadeAftermath(bool shown);
  void ShowBrokenScreen(bool shown);
  // Moves a part, or just waits the same time when the template has no such part.
  void MovePart(platform::GameObject* part, platform::Vec3 target, double duration,
                platform::Ease ease, std::function<void()> done);
  double ChamberStroke() const { return fireDelay * 0.8 * 0.5; }
  platform::Vec3 MagazineHome() const;

  bool aftermathShown_ = false;
  // Where the running shot's chamber stroke comes home (its start), on the gun: the recoil
  // moves the gun under its parts.
  std::optional<platform::Vec3> chamberHome_;
  // The magazine's place on the gun, which the recoil may have left displaced at a reload.
  platform::Vec3 magzineHome_{};
};
