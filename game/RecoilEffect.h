#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

// Bobs the weapon up and down for a moment after a shot.
class RecoilEffect : public platform::Component {
 public:
  float speed = 4;
  float distance = 0.2f;
  platform::Vec3 startPosition{};
  bool canRecoil = false;
  float recoilCounter = 0.2f;
  float recoilDuration = 0.2f;

  void SetRecoilDuartion(float duration) { recoilDuration = duration; }
  void SetActive(bool active) { canRecoil = active; }

  // 0 -> length -> 0, once every 2 x length of t.
  static float PingPong(double t, float length);

  void start() override;
  void update() override;
};
