#pragma once

#include <vector>

#include "platform/sdl/ArtShape.h"

namespace sdl {

// Where a sprite goes on the canvas: its centre and size in canvas pixels (y down), turned
// counter-clockwise as the player sees it, and faded.
struct Placement {
  float cx = 0, cy = 0, w = 0, h = 0;
  float rotationDegrees = 0;
  float alpha = 1;
};

struct Vertex {
  float x = 0, y = 0;
  Rgba color;
};

// Turns art shapes into triangles (three vertices each) at a placement.
class ShapeTessellator {
 public:
  static constexpr int kEllipseSegments = 40;
  // Appends to `out`. Polygons are filled as a fan from their first point, which is exact for
  // the convex outlines the art uses.
  static void Append(const std::vector<ArtShape>& shapes, const Placement& at,
                     std::vector<Vertex>& out);
};

}  // namespace sdl
