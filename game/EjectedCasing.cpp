/*
 * Takes a destroyed casing out of its spawner's pool while the two are still linked.
 */
#include "game/EjectedCasing.h"

#include "game/BulletSpawner.h"

void EjectedCasing::onDestroy() {
  if (spawner_ != nullptr) spawner_->forgetCasing(*this);
  spawner_ = nullptr;
}
