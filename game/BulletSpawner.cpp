/*
 * Throws casings from the chamber of the simulator's current weapon, taking a switched-off object
 * from the pool before creating a new one. A spawn resets the object from the template, switches
 * it on, pushes and spins it, then schedules its end. The pool and the casings point at each other
 * with plain pointers, so whichever side is destroyed first has to clear the other's link.
 */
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
  // A casing can outlive its spawner. Unlinked here, it no longer calls back when destroyed, and
  // its timer destroys it instead of switching it off.
  for (const PooledCasing& casing : casings_) casing.marker->forgetSpawner();
  casings_.clear();
}

void BulletSpawner::forgetCasing(EjectedCasing& casing) {
  std::erase_if(casings_, [&casing](const PooledCasing& c) { return c.marker == &casing; });
}

BulletSpawner::PooledCasing& BulletSpawner::idleOrNewCasing() {
  for (PooledCasing& casing : casings_) {
    // Inactive means free, so the pool grows only while every casing in it is switched on.
    if (!casing.marker->gameObject().activeSelf()) return casing;
  }
  platform::GameObject& object = engine().createObject(bullet.name);
  auto& image = object.addComponent<platform::Image>();
  auto& body = object.addComponent<platform::Rigidbody2D>();
  auto& marker = object.addComponent<EjectedCasing>(*this);
  return casings_.emplace_back(PooledCasing{&marker, &image, &body});
}

platform::GameObject* BulletSpawner::SpawnBullet() {
  if (!weaponSimulator || !weaponSimulator->currentWeapon ||
      !weaponSimulator->currentWeapon->chamber)
    return nullptr;
  const platform::Vec3 at = weaponSimulator->currentWeapon->chamber->worldPosition();

  const PooledCasing pooled = idleOrNewCasing();  // a copy: the pool may change below
  platform::GameObject& casing = pooled.marker->gameObject();
  if (casing.name() != bullet.name) casing.setName(bullet.name);
  casing.setWorldPosition(at);
  casing.setRotationZ(0);
  casing.setLocalScale(bullet.scale);
  pooled.image->setSprite(bullet.sprite);
  auto& body = *pooled.body;
  // A reused casing still has the motion of its last flight, which would add to the new impulses.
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
  // Impulses scale with the frame time: strength 100 at dt 0.02 gives 2 times forceDirection.
  body.addImpulse({forceDirection.x * strength * dt, forceDirection.y * strength * dt});

  // Off after its lifetime, ready for a later shot; one whose spawner has gone is destroyed.
  auto& marker = *pooled.marker;
  // The callback refers to the component, not to the pool entry, so a regrown vector does not
  // matter to it.
  engine().invoke(marker, kCasingLifetimeSeconds, [&marker] {
    if (marker.spawner() != nullptr) {
      marker.gameObject().setActive(false);
    } else {
      marker.engine().destroy(marker.gameObject());
    }
  });
  return &casing;
}
