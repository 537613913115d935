/*
 * Starts a particle effect and runs two routines side by side that raise its emitter radius and
 * particle limit from zero to their maxima, then stops emission after lerpDuration. A play counter
 * ties each delayed stop to the play that scheduled it.
 */
#include "game/GassSmoke.h"

#include <algorithm>
#include <utility>

#include "platform/Effects.h"
#include "platform/Engine.h"

void GassSmoke::awake() {
  if (!instance_) instance_ = this;
}

void GassSmoke::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void GassSmoke::PlayParticle() {
  for (platform::RoutineId ramp : ramps_) engine().stopRoutine(ramp);
  ramps_.clear();
  const unsigned long long play = ++plays_;
  if (smokeParticles) smokeParticles->play();
  ramps_.push_back(
      engine().startRoutine(*this, Ramp(0, maxRadius, lerpDuration, [this](float radius) {
        if (smokeParticles) smokeParticles->setEmitterRadius(radius);
      })));
  ramps_.push_back(
      engine().startRoutine(*this, Ramp(0, maxParticles, lerpDuration, [this](float count) {
        if (smokeParticles) smokeParticles->setMaxParticles(static_cast<int>(count));
      })));
  engine().invoke(*this, lerpDuration, [this, play] {
    if (play == plays_) StopParticles();
  });
}

void GassSmoke::StopParticles() {
  if (smokeParticles) smokeParticles->stopEmitting();
  // Maxima set for one play end with it. Ramps hold their own copies, so this reset does not
  // disturb them.
  maxParticles = kDefaultMaxParticles;
  maxRadius = kDefaultMaxRadius;
}

platform::Routine GassSmoke::Ramp(float minimum, float maximum, float duration,
                                  std::function<void(float)> receiver) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += static_cast<float>(engine().clock().deltaTime());
    // With duration 2 and maximum 500, 0.5 seconds gives k = 0.25 and a value of 125. The clamp
    // stops a long frame from overshooting.
    const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
    receiver(minimum + k * (maximum - minimum));
    co_await platform::NextFrame();
  }
  // Also covers a duration of zero, where the loop never runs.
  receiver(maximum);
}
