/*
 * Registers the first awakened instance until it is destroyed.
 */
#include "screens/AllWeaponButtons.h"

void AllWeaponButtons::awake() {
  if (instance_ == nullptr) instance_ = this;
}

void AllWeaponButtons::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
