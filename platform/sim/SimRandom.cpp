/*
 * Draws all numbers from one engine, so an extra or missing call shifts every later result.
 */
#include "platform/sim/SimRandom.h"

namespace sim {

double SimRandom::unit() {
  // 32 random bits onto [0, 1], both ends included.
  return static_cast<double>(engine_()) / 4294967295.0;
}

float SimRandom::range(float min, float max) {
  double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit();
  return static_cast<float>(value);
}

int SimRandom::rangeInt(int min, int maxExclusive) {
  // An empty range returns min without using up a draw.
  if (maxExclusive <= min) return min;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // For a span of 10 the limit is 4294967290, so the six highest draws are repeated.
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

}  // namespace sim
