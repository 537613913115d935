#pragma once

#include <algorithm>

// The wait before a failed load is tried again, by the failures of the run so far: 2, 4, 8, 16,
// 32, then 64 seconds.
inline double RetryDelaySeconds(int failures) {
  return static_cast<double>(1 << std::clamp(failures, 0, 6));
}
