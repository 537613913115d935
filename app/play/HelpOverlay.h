#pragma once

namespace sdl {
class SdlCanvas;
}

namespace app {

// The shortcuts card (H), the hint that it exists, and the note while the app is away (F).
class HelpOverlay {
 public:
  static void draw(sdl::SdlCanvas& canvas, float width, float height, bool open, bool away);
};

}  // namespace app
