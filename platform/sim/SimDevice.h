#pragma once

#include <functional>

#include "platform/Device.h"

namespace sim {

// The phone's senses as the scenario sets them. quit() is passed to the engine.
class SimDevice : public platform::Device {
 public:
  explicit SimDevice(std::function<void()> onQuit, bool online = true)
      : onQuit_(std::move(onQuit)), online_(online) {}

  platform::Vec3 acceleration() const override { return acceleration_; }
  bool internetReachable() const override { return online_; }
  void quit() override { onQuit_(); }
  bool hasFocus() const override { return focus_; }

  void setAcceleration(platform::Vec3 a) { acceleration_ = a; }
  void setOnline(bool online) { online_ = online; }
  void setFocusFlag(bool focus) { focus_ = focus; }

 private:
  std::function<void()> onQuit_;
  platform::Vec3 acceleration_{0, -1, 0};
  bool online_;
  bool focus_ = true;
};

}  // namespace sim
