#pragma once

namespace sdl {
class SdlCanvas;
}

namespace app {

class TestAdLayout;

// Draws the simulated ads as labelled test ads: banners and medium rectangles where their
// network put them, and a full-screen ad as a card over a dark backdrop with its close button
// and, for a rewarded ad, its reward button or the reward it gave.
class TestAdView {
 public:
  static void draw(const TestAdLayout& layout, sdl::SdlCanvas& canvas);
};

}  // namespace app
