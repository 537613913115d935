#include "game/RecoilEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

float RecoilEffect::PingPong(float t, float length) {
  // A zero height would divide by zero; there is no movement then.
  if (length <= 0) return 0;
  const float period = 2 * length;
  const float r = std::clamp(t - std::floor(t / period) * period, 0.0f, period);
  return length - std::fabs(r - length);
}

void RecoilEffect::start() {
  startPosition = gameObject().worldPosition();
}

void RecoilEffect::update() {
  if (!canRecoil) return;
  const float t = static_cast<float>(engine().clock().time()) * speed;
  const float p = PingPong(t, distance);
  gameObject().setWorldPosition({startPosition.x, startPosition.y + p, startPosition.z});
  recoilCounter -= static_cast<float>(engine().clock().deltaTime());
  if (recoilCounter < 0) {
    canRecoil = false;
    recoilCounter = recoilDuration;
  }
}
