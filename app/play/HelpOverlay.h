#pragma once

namespace sdl {
class SdlCanvas;
}

namespace app {

// The shortcuts card (H), the hint that it exists, and the note while the app is away (F).
class HelpOverlay {
 public:
  static constexpr int kHintPixels = 15;
  static constexpr float kHintWidth = 56;  // "H: help" at kHintPixels

  // The hint's box, in canvas pixels: the top left corner under a banner strip `topInset` high,
  // above the screens' corner buttons and left of the menu's title, where it hides nothing.
  struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  static Box HintBox(float topInset);

  static void draw(sdl::SdlCanvas& canvas, float width, float height, float topInset, bool open,
                   bool away);
};

}  // namespace app
