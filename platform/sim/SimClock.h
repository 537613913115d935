#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace sim {

// The simulated clocks. Time is counted in ticks of 1/fps seconds (a double that holds exact
// integers for fixed-step runs), so times never drift. The engine advances it.
class SimClock : public platform::Clock {
 public:
  SimClock(int fps, std::int64_t utcStartMillis, int utcOffsetMinutes);

  double time() const override { return gameTicks_ / fps_; }
  double deltaTime() const override { return frameTicks_ / fps_ * timeScale_; }
  double unscaledDeltaTime() const override { return frameTicks_ / fps_; }
  double timeScale() const override { return timeScale_; }
  void setTimeScale(double scale) override { timeScale_ = scale < 0 ? 0 : scale; }
  double realtimeSinceStartup() const override { return realTicks_ / fps_; }
  std::int64_t frameCount() const override { return frameCount_; }
  std::int64_t utcNowMillis() const override;
  int utcOffsetMinutes() const override { return utcOffsetMinutes_; }

  // Engine side.
  int fps() const { return static_cast<int>(fps_); }
  // Length of the current tick in ticks (1 for fixed steps).
  void setFrameTicks(double ticks) { frameTicks_ = ticks; }
  double frameTicks() const { return frameTicks_; }
  double realTicks() const { return realTicks_; }
  void advanceReal();
  void advanceGame() { gameTicks_ += frameTicks_ * timeScale_; }
  void countFrame() { ++frameCount_; }
  // Real time in 1/10000 s, as the trace prints it; worked out once per step of the real clock.
  std::int64_t realTenThousandths() const { return realTenThousandths_; }

 private:
  double fps_;
  double frameTicks_ = 1;
  double realTicks_ = 0;
  std::int64_t realTenThousandths_ = 0;
  double gameTicks_ = 0;
  double timeScale_ = 1;
  std::int64_t frameCount_ = 0;
  std::int64_t utcStartMillis_;
  int utcOffsetMinutes_;
};

}  // namespace sim
