#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Media.h"
#include "platform/Vec.h"

class EjectedCasing;
class WeaponSimulator;
namespace platform {
class Image;
class Rigidbody2D;
}  // namespace platform

// Throws a casing out of the current weapon's chamber on every shot. A casing is switched off
// after its lifetime and thrown again by a later shot, so steady fire creates no objects.
class BulletSpawner : public platform::Component {
 public:
  // The casing, as data: a spawn sets up an object with an Image and a Rigidbody2D from it.
  struct BulletTemplate {
    std::string name = "Bullet";
    std::optional<platform::Sprite> sprite;
    platform::Vec3 scale{1, 1, 1};
    float gravityScale = 1;
    float mass = 1;
    float inertia = 1;
  };

  static constexpr double kCasingLifetimeSeconds = 2.0;

  BulletTemplate bullet;
  WeaponSimulator* weaponSimulator = nullptr;
  platform::Vec3 forceDirection{};
  float moveForceMin = 0;
  float moveForceMax = 0;
  float torqueMin = 0;
  float torqueMax = 0;

  // The spawner created last, or null.
  static BulletSpawner* Instance() { return instance_; }

  // Null when there is no weapon with a chamber.
  platform::GameObject* SpawnBullet();

  void awake() override;
  void onDestroy() override;

  // Called by a casing being destroyed.
  void forgetCasing(EjectedCasing& casing);

 private:
  // A casing object with the components a spawn sets, found once when it is created.
  struct PooledCasing {
    EjectedCasing* marker;
    platform::Image* image;
    platform::Rigidbody2D* body;
  };
  PooledCasing& idleOrNewCasing();

  static inline BulletSpawner* instance_ = nullptr;
  std::vector<PooledCasing> casings_;  // thrown so far and not destroyed
};
