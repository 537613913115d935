#include "game/WeaponSimulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "game/GunScreenState.h"
#include "game/Weapon.h"
#include "game/WeaponTemplate.h"
#include "platform/AudioSource.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

void WeaponSimulator::InitializeWeapon(int gunID, const std::string& skinID) {
  currentWeapon = WeaponTemplate::Load(engine(), gunID, skinID);
  if (!currentWeapon) return;
  // Set now so the weapon can unlink itself even if it goes before its first frame.
  currentWeapon->weaponSimulator = this;
  bulletSprite = currentWeapon->bulletSprite;
  shellSprite = currentWeapon->shellSprite;
  if (!GunScreenState::infinityFire) SetBulletImages();
}

void WeaponSimulator::SetBulletImages() {
  if (!currentWeapon) return;
  const std::int32_t clipSize = std::max(0, currentWeapon->gunInfo.clipSize);
  std::vector<platform::Image*> slots(static_cast<std::size_t>(clipSize), nullptr);
  for (std::int32_t i = 0; i < clipSize; ++i) {
    platform::GameObject& slot = engine().createObject(fmt::format("Bullet{}", i), bulletsParent);
    slots[static_cast<std::size_t>(i)] = &slot.addComponent<platform::Image>();
    slot.setLocalScale({1, 1, 1});
    slot.setAnchoredPosition({0, 0, 0});
  }
  bulletsImages = std::move(slots);
  shownBullets_ = kNoneShown;
  UpdateBulletsSprite(clipSize);
}

void WeaponSimulator::UpdateBulletsSprite(std::int32_t remainingBullets) {
  if (GunScreenState::infinityFire || !bulletsImages) return;
  std::vector<platform::Image*>& slots = *bulletsImages;
  const std::size_t loaded = static_cast<std::size_t>(
      std::clamp<std::int64_t>(remainingBullets, 0, static_cast<std::int64_t>(slots.size())));
  // The first `loaded` slots show a bullet, the rest an empty shell.
  std::size_t from = 0;
  std::size_t to = slots.size();
  if (shownBullets_ <= slots.size()) {
    from = std::min(shownBullets_, loaded);
    to = std::max(shownBullets_, loaded);
  }
  for (std::size_t i = from; i < to; ++i) {
    if (i < loaded) {
      slots[i]->setSprite(bulletSprite);
      slots[i]->setPreserveAspect(true);
    } else {
      slots[i]->setSprite(shellSprite);
    }
  }
  shownBullets_ = loaded;
}

void WeaponSimulator::DestroyBulletImages() {
  if (!bulletsImages) return;
  for (platform::Image* slot : *bulletsImages) engine().destroy(slot->gameObject());
}

void WeaponSimulator::SetBulletsAmount() {
  if (!currentWeapon) return;
  const std::int32_t before = currentWeapon->remainingBullets;
  currentWeapon->remainingBullets = GunScreenState::infinityFire
                                        ? std::numeric_limits<std::int32_t>::max()
                                        : currentWeapon->gunInfo.clipSize;
  if (inputBurstFire) burstRefill_ += std::int64_t{currentWeapon->remainingBullets} - before;
}

void WeaponSimulator::CleanWeapon() {
  // A trigger held or a burst under way belongs to the gun that goes: the next one must not
  // fire by itself.
  ReleaseTrigger();
  if (currentWeapon) {
    currentWeapon->weaponSimulator = nullptr;
    engine().destroy(currentWeapon->gameObject());
  }
  if (!GunScreenState::infinityFire) DestroyBulletImages();
  bulletsImages.reset();
  shownBullets_ = kNoneShown;
  currentWeapon = nullptr;
}

void WeaponSimulator::ReleaseTrigger() {
  inputAutoFire = false;
  inputBurstFire = false;
  burstRefill_ = 0;
}

void WeaponSimulator::FireCurrentWeapon() {
  if (!currentWeapon) return;
  if (currentWeapon->gunType == DataManager::GunType::Grenade && !countingDown) {
    FireGernade();
    return;
  }
  currentWeapon->Fire();
}

void WeaponSimulator::update() {
  if (inputAutoFire) AutoStep();
  if (inputBurstFire) BurstStep();
}

void WeaponSimulator::AutoStep() {
  if (!currentWeapon) return;
  if (currentWeapon->gunType == DataManager::GunType::Grenade) {
    ThrowOnce(inputAutoFire);
  } else if (GunScreenState::autoFire) {
    currentWeapon->Fire();
  }
}

void WeaponSimulator::BurstStep() {
  if (!currentWeapon) return;
  if (currentWeapon->gunType == DataManager::GunType::Grenade) {
    ThrowOnce(inputBurstFire);
    return;
  }
  if (GunScreenState::burstFire) currentWeapon->Fire();
  if (BurstFloor() >= currentWeapon->remainingBullets) {
    inputBurstFire = false;
    burstRefill_ = 0;
  }
}

void WeaponSimulator::ThrowOnce(bool& input) {
  // A grenade in a repeating mode (its fire-mode toggles shown again) is thrown once per
  // press: starting the countdown again every frame would never let it go off.
  input = false;
  if (!countingDown) FireGernade();
}

std::int32_t WeaponSimulator::BurstFloor() const {
  // The refill counts before the floor is held at 0: a burst begun on the last bullets and made
  // endless on the way still fires its five.
  const std::int64_t floor = static_cast<std::int64_t>(remainingBulletsOnPointerDown) -
                             static_cast<std::int64_t>(bulletsToTurnOffBurst) + burstRefill_;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(floor, 0, std::numeric_limits<std::int32_t>::max()));
}

bool WeaponSimulator::CanTurnOnBurst() const {
  return currentWeapon && BurstFloor() < currentWeapon->remainingBullets;
}

void WeaponSimulator::SetRemainingBulletsOnPointerDown() {
  if (!currentWeapon) return;
  remainingBulletsOnPointerDown = currentWeapon->remainingBullets;
  burstRefill_ = 0;
}

void WeaponSimulator::FireGernade() {
  countingDown = true;
  currentWeapon->delayCounter = currentWeapon->fireDelay;
  if (GunScreenState* screen = GunScreenState::Current(); screen && screen->CountDownGO)
    screen->CountDownGO->setActive(true);
  // The first step runs inside startRoutine; it may already end the countdown.
  countDownRoutine_ = 0;
  const platform::RoutineId id = engine().startRoutine(*this, CountDownRoutine());
  if (countingDown) countDownRoutine_ = id;
}

platform::Routine WeaponSimulator::CountDownRoutine() {
  while (currentWeapon && currentWeapon->fireDelay > 0 && currentWeapon->delayCounter > 0 &&
         countingDown) {
    if (GunScreenState* screen = GunScreenState::Current()) {
      if (screen->CountDownGO) screen->CountDownGO->setActive(true);
      if (screen->countDownText) screen->countDownText->setText(std::to_string(countDown));
    }
    if (bombBeepAudio) bombBeepAudio->play();
    --countDown;
    co_await platform::WaitForSeconds(kCountDownStepSeconds);
  }
  if (currentWeapon) {
    // This routine ends here by itself; it need not be stopped from inside.
    countDownRoutine_ = 0;
    StopCountDown();
    currentWeapon->Fire();
  }
}

void WeaponSimulator::StopCountDown() {
  if (GunScreenState* screen = GunScreenState::Current(); screen && screen->CountDownGO)
    screen->CountDownGO->setActive(false);
  countDown = 5;
  if (bombBeepAudio) bombBeepAudio->stop();
  if (countDownRoutine_ != 0) engine().stopRoutine(countDownRoutine_);
  countDownRoutine_ = 0;
  countingDown = false;
}

void WeaponSimulator::Flash() {
  if (flashSprite) flashSprite->play("Fire");
}

void WeaponSimulator::onDestroy() {
  if (currentWeapon) currentWeapon->weaponSimulator = nullptr;
  currentWeapon = nullptr;
}
