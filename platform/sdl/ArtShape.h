#pragma once

#include <vector>

#include "platform/sdl/Rgba.h"

namespace sdl {

// One shape of a sprite's art, in sprite-relative units (0..1, y down).
struct ArtShape {
  enum class Kind { Rect, Ellipse, Poly };
  struct Point {
    float x = 0, y = 0;
  };
  Kind kind = Kind::Rect;
  float x = 0, y = 0, w = 1, h = 1;
  Rgba color;
  std::vector<Point> points;  // Poly only: the outline, sprite-relative
};

}  // namespace sdl
