#include "game/RecoilEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

float RecoilEffect::PingPong(double t, float length) {
  // A zero height would divide by zero; there is no movement then.
  if (length <= 0) return 0;
  // In double: the clock grows all session, and in float the phase would coarsen within hours.
  const double period = 2.0 * length;
  const double r = std::clamp(t - std::floor(t / period) * period, 0.0, period);
  return static_cast<float>(length - std::fabs(r - length));
}

void RecoilEffect::start() {
  startPosition = gameObject().worldPosition();
}

void RecoilEffect::update() {
  if (!canRecoil) return;
  const double t = engine().clock().time() * speed;
  const float p = PingPong(t, distance);
  gameObject().setWorldPosition({startPosition.x, startPosition.y + p, startPosition.z});
  recoilCounter -= static_cast<float>(engine().clock().deltaTime());
  if (recoilCounter < 0) {
    canRecoil = false;
    recoilCounter = recoilDuration;
  }
}
