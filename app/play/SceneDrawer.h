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

  // The caption shown under a button, empty for none.
  static std::string CaptionFor(const std::string& objectName);

 private:
  void drawText(const LayoutBox& box, const std::string& text, sdl::SdlCanvas& canvas) const;
  float canvasWidth_;
};

}  // namespace app
