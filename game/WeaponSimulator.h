#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Routine.h"

namespace platform {
class Animator;
class AudioSource;
class GameObject;
class Image;
}  // namespace platform

class Weapon;

// The gun screen's controller: sets up the chosen gun, keeps the clip display, turns the trigger
// into shots by fire mode and runs the grenade countdown.
class WeaponSimulator : public platform::Component {
 public:
  // Layout.
  platform::GameObject* bulletsParent = nullptr;
  platform::Animator* flashSprite = nullptr;
  platform::AudioSource* bombBeepAudio = nullptr;

  Weapon* currentWeapon = nullptr;
  std::optional<std::vector<platform::Image*>> bulletsImages;
  std::optional<platform::Sprite> bulletSprite;
  std::optional<platform::Sprite> shellSprite;
  bool inputAutoFire = false;
  bool inputBurstFire = false;
  std::int32_t countDown = 5;
  bool countingDown = false;
  std::int32_t remainingBulletsOnPointerDown = 0;
  std::int32_t bulletsToTurnOffBurst = 5;

  static constexpr double kCountDownStepSeconds = 0.8;

  void InitializeWeapon(int gunID, const std::string& skinID);
  void CleanWeapon();
  void FireCurrentWeapon();
  void UpdateBulletsSprite(std::int32_t remainingBullets);
  void SetBulletImages();
  void DestroyBulletImages();
  void SetBulletsAmount();
  void StopCountDown();
  // Lets go of a held trigger and drops a burst under way.
  void ReleaseTrigger();

 private:
  // How many of bulletsImages show a bullet; kNoneShown until they are first drawn. A shot
  // changes one slot, so only the slots between the old and the new count are set again.
  static constexpr std::size_t kNoneShown = static_cast<std::size_t>(-1);
  std::size_t shownBullets_ = kNoneShown;

 public:
  void SetRemainingBulletsOnPointerDown();
  bool CanTurnOnBurst() const;
  void Flash();

  void update() override;
  void onDestroy() override;

 private:
  void FireGernade();
  platform::Routine CountDownRoutine();
  std::int32_t BurstFloor() const;
  void AutoStep();
  void BurstStep();
  void ThrowOnce(bool& input);

  platform::RoutineId countDownRoutine_ = 0;
  // Bullets SetBulletsAmount put in or took out since the running burst began: the shots
  // already fired still count towards its end.
  std::int64_t burstRefill_ = 0;
};
