#include "platform/sim/SimClock.h"

#include <cmath>

namespace sim {

SimClock::SimClock(int fps, std::int64_t utcStartMillis, int utcOffsetMinutes)
    : fps_(fps > 0 ? fps : 60),
      utcStartMillis_(utcStartMillis),
      utcOffsetMinutes_(utcOffsetMinutes) {}

std::int64_t SimClock::utcNowMillis() const {
  return utcStartMillis_ + static_cast<std::int64_t>(std::floor(realTicks_ * 1000.0 / fps_ + 1e-6));
}

void SimClock::advanceReal() {
  realTicks_ += frameTicks_;
  // The time is never negative, so rounding half away from zero is truncating x + 0.5.
  realTenThousandths_ = static_cast<std::int64_t>(realTicks_ * 10000.0 / fps_ + 0.5);
}

}  // namespace sim
