#include "game/BulletSpawner.h"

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
}

platform::GameObject* BulletSpawner::SpawnBullet() {
  if (!weaponSimulator || !weaponSimulator->currentWeapon ||
      !weaponSimulator->currentWeapon->chamber)
    return nullptr;
  const platform::Vec3 at = weaponSimulator->currentWeapon->chamber->worldPosition();

  platform::GameObject& casing = engine().createObject(bullet.name);
  casing.setWorldPosition(at);
  casing.setRotationZ(0);
  casing.setLocalScale(bullet.scale);
  casing.addComponent<platform::Image>().setSprite(bullet.sprite);
  auto& body = casing.addComponent<platform::Rigidbody2D>();
  body.setGravityScale(bullet.gravityScale);
  body.setMass(bullet.mass);
  body.setInertia(bullet.inertia);

  // Strength first, then spin: the order of the draws is part of a seeded run.
  const float strength = engine().random().range(moveForceMin, moveForceMax);
  const float spin = engine().random().range(torqueMin, torqueMax);
  const float dt = static_cast<float>(engine().clock().deltaTime());
  body.addTorqueImpulse(spin * dt);
  body.addImpulse({forceDirection.x * strength * dt, forceDirection.y * strength * dt});

  engine().destroy(casing, kCasingLifetimeSeconds);
  return &casing;
}
