#pragma once

#include <optional>
#include <string_view>

#include "platform/Screen.h"
#include "platform/sim/SimScreenOptions.h"

namespace sim {

// The simulated phone's screen; a test or the runner may turn it.
class SimScreen : public platform::Screen {
 public:
  explicit SimScreen(SimScreenOptions options = {}) : orientation_(options.orientation) {}

  platform::ScreenOrientation orientation() const override { return orientation_; }
  void setOrientation(platform::ScreenOrientation orientation) { orientation_ = orientation; }

  // "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"; none for other names.
  static std::optional<platform::ScreenOrientation> orientationNamed(std::string_view name) {
    using platform::ScreenOrientation;
    if (name == "portrait") return ScreenOrientation::Portrait;
    if (name == "portraitUpsideDown") return ScreenOrientation::PortraitUpsideDown;
    if (name == "landscapeLeft") return ScreenOrientation::LandscapeLeft;
    if (name == "landscapeRight") return ScreenOrientation::LandscapeRight;
    return std::nullopt;
  }

 private:
  platform::ScreenOrientation orientation_;
};

}  // namespace sim
