#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/play/LayoutBox.h"

namespace sdl {
class SdlCanvas;
}

namespace app {

class EffectsView;

// Draws the placed objects: pictures from their procedural art, labels, the on state of
// toggles, and a short caption under the gun screen's icon buttons.
class SceneDrawer {
 public:
  explicit SceneDrawer(float canvasWidth) : canvasWidth_(canvasWidth) {}
  void draw(const std::vector<LayoutBox>& boxes, const EffectsView& effects,
            sdl::SdlCanvas& canvas) const;

  // The caption shown under a button (on it, for a dialog's), empty for none.
  static std::string CaptionFor(const std::string& objectName);

  // Where a gun button's name is drawn: its centre across and the widest it may be, in canvas
  // pixels; clear of the clip count at the button's right.
  struct Span {
    float cx = 0, maxWidth = 0;
  };
  static Span GunNameSpan(const LayoutBox& nameBox);
  // The name's room on its button, in reference pixels from the button's middle: clear of the
  // clip count, whose label is centred 180 to the right.
  static constexpr float kNameRight = 130;
  static constexpr float kNameLeft = -200;

 private:
  void drawText(const LayoutBox& box, const std::string& text, sdl::SdlCanvas& canvas) const;
  void drawCaption(const LayoutBox& box, const std::string& caption, sdl::SdlCanvas& canvas) const;
  float canvasWidth_;
};

}  // namespace app
