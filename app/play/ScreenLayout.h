#pragma once

#include <vector>

#include "app/play/LayoutBox.h"

namespace platform {
class GameObject;
}

namespace app {

// Places the app's screens on the window's canvas. Screen objects carry positions on a
// 1080 x 1920 reference screen (centre origin, y up), summed along the hierarchy; scene objects
// (the gun, its casings) carry world units, 10 of which fill the screen's height. A few things
// the screens leave to the display are laid out here: the menu grid scrolls, the clip display's
// bullets stand in rows, and thumbnails fit their buttons.
class ScreenLayout {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr float kWorldUnitsHigh = 10;
  static constexpr float kSpritePixelsPerUnit = 100;
  static constexpr float kBulletSpacing = 30;
  static constexpr int kBulletsPerRow = 22;

  ScreenLayout(float canvasWidth, float canvasHeight);

  // Boxes of every shown object, in drawing order: screen objects in creation order, with the
  // scene objects drawn right after the gun screen's background.
  std::vector<LayoutBox> place(const std::vector<platform::GameObject*>& objects) const;

  // The topmost shown button, toggle or pointer area at a canvas point; null when none.
  static platform::GameObject* hitTest(const std::vector<LayoutBox>& boxes, float x, float y);

  // The menu grid's scroll, in reference pixels (0 = top); kept within the grid's length.
  void scrollBy(float referencePixels, const std::vector<platform::GameObject*>& objects);
  float scroll() const { return scroll_; }
  // Canvas pixels per reference pixel.
  float uiScale() const { return uiScale_; }

 private:
  LayoutBox placeScreenObject(platform::GameObject& object) const;
  LayoutBox placeWorldObject(platform::GameObject& object) const;

  float width_, height_;
  float uiScale_;  // sizes
  float xScale_;   // positions across
  float yScale_;   // positions down
  float pixelsPerUnit_;
  float scroll_ = 0;
};

}  // namespace app
