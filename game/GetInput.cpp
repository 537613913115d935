/*
 * Turns finger presses and detected shakes into weapon fire. A press fires at once in single mode
 * or raises a simulator flag for auto or burst, and a release lowers the auto flag.
 */
#include "game/GetInput.h"

#include "game/GunScreenState.h"
#include "game/ShakeDetector.h"
#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "platform/Engine.h"

void GetInput::start() {
  if (!weaponSimulator) weaponSimulator = engine().findObjectOfType<WeaponSimulator>();
}

void GetInput::OnPointerDown() {
  if (!weaponSimulator) return;
  // The switches are tested independently, so one press acts on each that is on.
  if (GunScreenState::singleFire) weaponSimulator->FireCurrentWeapon();
  if (GunScreenState::autoFire) weaponSimulator->inputAutoFire = true;
  if (GunScreenState::burstFire && weaponSimulator->currentWeapon) {
    weaponSimulator->inputBurstFire = true;
    weaponSimulator->SetRemainingBulletsOnPointerDown();
  }
}

void GetInput::OnPointerUp() {
  // A burst runs on by itself.
  if (weaponSimulator && GunScreenState::autoFire) weaponSimulator->inputAutoFire = false;
}

void GetInput::update() {
  // Shakes fire whatever the fire mode.
  if (ShakeDetector::deviceShaking && weaponSimulator) weaponSimulator->FireCurrentWeapon();
}
