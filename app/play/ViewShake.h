#pragma once

#include <cstdint>

namespace app {

// A vibration of the phone shakes the view for its length.
class ViewShake {
 public:
  static constexpr float kAmplitude = 9;  // canvas pixels

  // `vibrations` counts the vibrations so far; a new one lasts `lastMillis` from `now` (s).
  void update(int vibrations, std::int64_t lastMillis, double now);
  bool shaking(double now) const { return now < until_; }
  // The view's offset now (zero when not shaking).
  float dx(double now) const;
  float dy(double now) const;

 private:
  int seen_ = 0;
  double until_ = -1;
};

}  // namespace app
