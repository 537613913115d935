/*
 * Holds only an end time and derives the offset from the clock: 400 ms starting at second 10
 * shakes until 10.4.
 */
#include "app/play/ViewShake.h"

#include <cmath>

namespace app {

void ViewShake::update(int vibrations, std::int64_t lastMillis, double now) {
  if (vibrations > seen_ && lastMillis > 0) until_ = now + static_cast<double>(lastMillis) / 1000;
  // Stored even when no shake starts.
  seen_ = vibrations;
}

float ViewShake::dx(double now) const {
  return shaking(now) ? kAmplitude * static_cast<float>(std::sin(now * 173.0)) : 0;
}

float ViewShake::dy(double now) const {
  return shaking(now) ? kAmplitude * static_cast<float>(std::cos(now * 131.0)) : 0;
}

}  // namespace app
