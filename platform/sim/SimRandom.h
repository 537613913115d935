#pragma once

#include <cstdint>
#include <random>

#include "platform/Device.h"

namespace sim {

// Seeded draws from std::mt19937 with our own mapping to ranges, so results do not depend on
// the standard library's distributions.
class SimRandom : public platform::Random {
 public:
  explicit SimRandom(std::uint32_t seed) : engine_(seed) {}
  // Uniform in [min, max] (both ends reachable).
  float range(float min, float max) override;
  // Uniform in [min, maxExclusive); answers min when the range is empty.
  int rangeInt(int min, int maxExclusive) override;
  // Uniform in [0, 1].
  double unit();

 private:
  std::mt19937 engine_;
};

}  // namespace sim
