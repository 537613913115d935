#pragma once

#include "platform/Component.h"

class BulletSpawner;

// Marks a casing thrown by a BulletSpawner, which keeps it for the next shots once it has
// gone. Either side may be destroyed first; each tells the other.
class EjectedCasing : public platform::Component {
 public:
  explicit EjectedCasing(BulletSpawner& spawner) : spawner_(&spawner) {}

  BulletSpawner* spawner() const { return spawner_; }
  void forgetSpawner() { spawner_ = nullptr; }

  void onDestroy() override;

 private:
  BulletSpawner* spawner_;
};
