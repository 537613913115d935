#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The phone's screen as layouts see it.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual ScreenOrientation orientation() const = 0;
};

}  // namespace platform
