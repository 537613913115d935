#include "game/BulletSpawner.h"

#include <algorithm>

#include "game/EjectedCasing.h"
#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

void BulletSpawner::awake() {
  instance_ = this;
}

void BulletSpawner::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
  for (EjectedCasing* casing : casings_) casing->forgetSpawner();
  casings_.clear();
}

void BulletSpawner::forgetCasing(EjectedCasing& casing) {
  casings_.erase(std::remove(casings_.begin(), casings_.end(), &casing), casings_.end());
}

platform::GameObject& BulletSpawner::idleOrNewCasing() {
  for (EjectedCasing* casing : casings_) {
    if (!casing->gameObject().activeSelf()) return casing->gameObject();
  }
  platform::GameObject& object = engine().createObject(bullet.name);
  object.addComponent<platform::Image>();
  object.addComponent<platform::Rigidbody2D>();
  casings_.push_back(&object.addComponent<EjectedCasing>(*this));
  return object;
}

platform::GameObject* BulletSpawner::SpawnBullet() {
  if (!weaponSimulator || !weaponSimulator->currentWeapon ||
      !weaponSimulator->currentWeapon->chamber)
    return nullptr;
  const platform::Vec3 at = weaponSimulator->currentWeapon->chamber->worldPosition();

  platform::GameObject& casing = idleOrNewCasing();
  if (casing.name() != bullet.name) casing.setName(bullet.name);
  casing.setWorldPosition(at);
  casing.setRotationZ(0);
  casing.setLocalScale(bullet.scale);
  casing.getComponent<platform::Image>()->setSprite(bullet.sprite);
  auto& body = *casing.getComponent<platform::Rigidbody2D>();
  body.setVelocity({});
  body.setAngularVelocity(0);
  body.setGravityScale(bullet.gravityScale);
  body.setMass(bullet.mass);
  body.setInertia(bullet.inertia);
  casing.setActive(true);

  // Strength first, then spin: the order of the draws is part of a seeded run.
  const float strength = engine().random().range(moveForceMin, moveForceMax);
  const float spin = engine().random().range(torqueMin, torqueMax);
  const float dt = static_cast<float>(engine().clock().deltaTime());
  body.addTorqueImpulse(spin * dt);
  body.addImpulse({forceDirection.x * strength * dt, forceDirection.y * strength * dt});

  // Off after its lifetime, ready for a later shot; one whose spawner has gone is destroyed.
  auto& marker = *casing.getComponent<EjectedCasing>();
  engine().invoke(marker, kCasingLifetimeSeconds, [&marker] {
    if (marker.spawner() != nullptr) {
      marker.gameObject().setActive(false);
    } else {
      marker.engine().destroy(marker.gameObject());
    }
  });
  return &casing;
}
