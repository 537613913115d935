/*
 * Converts shapes given in the unit square of a sprite into flat-coloured triangles in canvas
 * pixels. Append builds one Mapper for the placement and sends each corner through it, so a
 * sprite's shapes scale and turn together around its centre. Triangles follow the order of the
 * shapes, so later shapes cover earlier ones when drawn in sequence.
 */
#include "platform/sdl/ShapeTessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

namespace {

// Sine and cosine are computed once per placement. The point (0.5, 0.5) lands on the centre. With
// w = 100 and a rotation of 90 degrees, (1, 0.5) maps to (cx, cy - 50): the right edge points up.
struct Mapper {
  Placement at;
  float cosA, sinA;
  explicit Mapper(const Placement& p) : at(p) {
    // Counter-clockwise on a y-down canvas is a negative angle.
    const float radians = -p.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    cosA = std::cos(radians);
    sinA = std::sin(radians);
  }
  Vertex map(float u, float v, Rgba c) const {
    const float lx = (u - 0.5f) * at.w;
    const float ly = (v - 0.5f) * at.h;
    return {at.cx + lx * cosA - ly * sinA, at.cy + lx * sinA + ly * cosA, c};
  }
};

Rgba Faded(Rgba c, float alpha) {
  // Clamped before the cast, because converting an out-of-range float to a byte is undefined.
  c.a = static_cast<std::uint8_t>(std::clamp(c.a * alpha, 0.0f, 255.0f));
  return c;
}

}  // namespace

void ShapeTessellator::Append(const std::vector<ArtShape>& shapes, const Placement& at,
                              std::vector<Vertex>& out) {
  const Mapper m(at);
  for (const ArtShape& s : shapes) {
    const Rgba c = Faded(s.color, at.alpha);
    if (c.a == 0) continue;
    switch (s.kind) {
      case ArtShape::Kind::Rect: {
        const Vertex a = m.map(s.x, s.y, c), b = m.map(s.x + s.w, s.y, c),
                     d = m.map(s.x, s.y + s.h, c), e = m.map(s.x + s.w, s.y + s.h, c);
        // Two triangles that share the diagonal from top left (a) to bottom right (e).
        out.insert(out.end(), {a, b, e, a, e, d});
        break;
      }
      case ArtShape::Kind::Ellipse: {
        const float cu = s.x + s.w / 2, cv = s.y + s.h / 2;
        const Vertex centre = m.map(cu, cv, c);
        // The rim is computed in unit coordinates and mapped afterwards, so the ellipse turns with
        // the sprite.
        for (int i = 0; i < kEllipseSegments; ++i) {
          const float t0 = 2 * std::numbers::pi_v<float> * i / kEllipseSegments;
          const float t1 = 2 * std::numbers::pi_v<float> * (i + 1) / kEllipseSegments;
          out.push_back(centre);
          out.push_back(m.map(cu + std::cos(t0) * s.w / 2, cv + std::sin(t0) * s.h / 2, c));
          out.push_back(m.map(cu + std::cos(t1) * s.w / 2, cv + std::sin(t1) * s.h / 2, c));
        }
        break;
      }
      case ArtShape::Kind::Poly: {
        // n points give n - 2 triangles. Writing i + 1 < size avoids an unsigned wrap-around, so
        // an empty list adds nothing.
        for (std::size_t i = 1; i + 1 < s.points.size(); ++i) {
          out.push_back(m.map(s.points[0].x, s.points[0].y, c));
          out.push_back(m.map(s.points[i].x, s.points[i].y, c));
          out.push_back(m.map(s.points[i + 1].x, s.points[i + 1].y, c));
        }
        break;
      }
    }
  }
}

}  // namespace sdl
