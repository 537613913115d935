#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class ParticleEffect;
}

// A smoke cloud that swells up over lerpDuration and then stops emitting.
class GassSmoke : public platform::Component {
 public:
  static constexpr float kDefaultMaxParticles = 500;
  static constexpr float kDefaultMaxRadius = 5;

  float maxParticles = kDefaultMaxParticles;
  float maxRadius = kDefaultMaxRadius;
  float lerpDuration = 2;
  platform::ParticleEffect* smokeParticles = nullptr;

  // The first smoke created; later ones do not replace it.
  static GassSmoke* Instance() { return instance_; }

  void PlayParticle();
  void StopParticles();

  void awake() override;
  void onDestroy() override;

 private:
  platform::Routine Ramp(float minimum, float maximum, float duration,
                         std::function<void(float)> receiver);
  static inline GassSmoke* instance_ = nullptr;
  // A smoke started again while one still grows starts afresh: the earlier ramps are stopped
  // and the earlier play's stop, still due, does nothing.
  std::vector<platform::RoutineId> ramps_;
  unsigned long long plays_ = 0;
};
