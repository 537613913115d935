#pragma once

#include <vector>

#include "app/play/LayoutBox.h"

namespace platform {
class GameObject;
}

namespace app {

// Places the app's screens on the window's canvas. Screen objects carry positions on a
// 1080 x 1920 reference screen (centre origin, y up), summed along the hierarchy; scene objects
// (the gun, its casings) carry world units, 10 of which fill the screen's height. The screens'
// top-level pieces keep their place relative to the canvas's edges (on a wide canvas they move
// out to the sides), while what they hold keeps its shape around them. A few things the screens
// leave to the display are laid out here: the menu's header (title and settings row) and its
// scrolling grid, with more columns on a wide canvas; the clip display's bullets in rows; and
// thumbnails fitted to their buttons; a gun wider than the canvas is shrunk to fit. Banner
// strips at the top or bottom are kept clear. The app's dialogs (rating, no internet) are drawn
// over everything, under a veil as big as the canvas that takes every touch their buttons do not.
class ScreenLayout {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr float kWorldUnitsHigh = 10;
  static constexpr float kSpritePixelsPerUnit = 100;
  static constexpr float kBulletSpacing = 30;
  static constexpr int kBulletsPerRow = 14;  // short of the settings column and its captions
  static constexpr float kCellWidth = 480;   // a gun button's cell in the menu grid
  static constexpr float kCellHeight = 320;

  ScreenLayout(float canvasWidth, float canvasHeight);

  // Canvas pixels at the top and bottom the screens leave free (banners); 0 for none.
  void setInsets(float top, float bottom);

  // Boxes of every shown object, in drawing order: screen objects in creation order, with the
  // scene objects drawn right after the gun screen's background.
  std::vector<LayoutBox> place(const std::vector<platform::GameObject*>& objects) const;

  // The topmost shown button, toggle or pointer area at a canvas point; null when none, or when
  // a dialog's veil or an add-on's colour is over the point first.
  static platform::GameObject* hitTest(const std::vector<LayoutBox>& boxes, float x, float y);
  // A dialog covers the screens.
  static bool covered(const std::vector<LayoutBox>& boxes);

  // The menu grid's scroll, in reference pixels (0 = top); kept within the grid's length.
  void scrollBy(float referencePixels, const std::vector<platform::GameObject*>& objects);
  float scroll() const { return scroll_; }
  // Canvas pixels per reference pixel.
  float uiScale() const { return uiScale_; }

 private:
  struct Point {
    float x = 0, y = 0;
  };
  void rescale();
  // The canvas point of an object's reference point, and the scale of what it holds.
  Point anchor(const platform::GameObject& object, bool menuShown, float& scale) const;
  Point gridCell(int index) const;
  Point settingsRowSlot(int index) const;
  float gridTop() const;
  float gridScale() const;
  LayoutBox placeScreenObject(platform::GameObject& object, bool menuShown) const;
  LayoutBox placeWorldObject(platform::GameObject& object) const;
  void fitWorld(std::vector<LayoutBox>& world) const;
  void keepAboveAddon(std::vector<LayoutBox>& boxes) const;

  float width_, height_;
  float top_ = 0, bottom_ = 0;
  float uiScale_ = 1;  // sizes
  float xScale_ = 1;   // top-level positions across
  float yScale_ = 1;   // top-level positions down
  float pixelsPerUnit_ = 1;
  int columns_ = 2;
  float scroll_ = 0;
};

}  // namespace app
