#pragma once

namespace platform {
class GameObject;
}

namespace app {

// Where one shown object is on the canvas: centre and size in canvas pixels (y down).
struct LayoutBox {
  platform::GameObject* object = nullptr;
  float cx = 0, cy = 0, w = 0, h = 0;
  float rotationDegrees = 0;  // counter-clockwise
  bool world = false;         // a scene object (gun, casing) rather than a screen object
  float scale = 1;            // canvas pixels per reference pixel of this box's texts
  bool captionBelow = false;  // a button in a row: its caption goes under it, not beside
  bool dialog = false;        // part of a dialog drawn over the screens: captions on its buttons
  bool modal = false;         // a dialog's veil: nothing under it can be touched
  bool opaque = false;        // an add-on's colour: hides and takes the touches of what it covers

  bool contains(float x, float y) const {
    return x >= cx - w / 2 && x <= cx + w / 2 && y >= cy - h / 2 && y <= cy + h / 2;
  }
};

}  // namespace app
