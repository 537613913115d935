/*
 * Turns art shapes into triangles through ShapeTessellator::Append and checks the vertices by
 * area, bounds and alpha. Shape coordinates are fractions of the sprite, measured from its top
 * left; the placement gives centre, size, degrees and opacity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/ShapeTessellator.h"

namespace {

sdl::ArtShape Shape(sdl::ArtShape::Kind kind, float x, float y, float w, float h) {
  sdl::ArtShape s;
  s.kind = kind;
  s.x = x;
  s.y = y;
  s.w = w;
  s.h = h;
  s.color = {200, 100, 50, 255};
  return s;
}

// Sums half the cross product of each vertex triple. The absolute value makes winding irrelevant,
// but overlapping triangles count twice.
double Area(const std::vector<sdl::Vertex>& v) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                     (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
            2;
  }
  return area;
}

TEST(ShapeTessellatorTest, ARectCoversItsPartOfThePlacement) {
  std::vector<sdl::Vertex> v;
  // The right half of a 200 x 100 sprite centred at (500, 300).
  sdl::ShapeTessellator::Append({Shape(sdl::ArtShape::Kind::Rect, 0.5f, 0, 0.5f, 1)},
                                {500, 300, 200, 100, 0, 1}, v);
  // Two triangles, covering 0.5 * 200 = 100 by 100.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(Area(v), 100 * 100, 1e-3);
  for (const auto& p : v) {
    EXPECT_GE(p.x, 500 - 1e-3);
    EXPECT_LE(p.x, 600 + 1e-3);
    EXPECT_GE(p.y, 250 - 1e-3);
    EXPECT_LE(p.y, 350 + 1e-3);
  }
}

TEST(ShapeTessellatorTest, AnEllipseFillsNearlyPiOverFourOfItsBox) {
  std::vector<sdl::Vertex> v;
  sdl::ShapeTessellator::Append({Shape(sdl::ArtShape::Kind::Ellipse, 0, 0, 1, 1)},
                                {0, 0, 400, 200, 0, 1}, v);
  EXPECT_NEAR(Area(v) / (400.0 * 200.0), 3.14159 / 4, 0.01);
}

TEST(ShapeTessellatorTest, TurningCounterClockwiseMovesTheRightSideUp) {
  std::vector<sdl::Vertex> v;
  // A thin bar on the right end of the sprite, turned a quarter to the left: it ends up above
  // the centre (smaller y on a y-down canvas).
  sdl::ShapeTessellator::Append({Shape(sdl::ArtShape::Kind::Rect, 0.9f, 0.45f, 0.1f, 0.1f)},
                                {100, 100, 100, 100, 90, 1}, v);
  // Unturned, the bar lies 40 to 50 right of the centre and within 5 of it vertically. Turned, it
  // spans y 50 to 60 and x 95 to 105, inside these limits.
  for (const auto& p : v) {
    EXPECT_LT(p.y, 100 - 30);
    EXPECT_NEAR(p.x, 100, 6);
  }
}

TEST(ShapeTessellatorTest, APolygonIsFilledInsideItsOutlineAndFadesWithThePlacement) {
  auto tri = Shape(sdl::ArtShape::Kind::Poly, 0, 0, 1, 1);
  tri.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<sdl::Vertex> v;
  sdl::ShapeTessellator::Append({tri}, {50, 50, 100, 100, 0, 0.5f}, v);
  EXPECT_EQ(v.size(), 6u);
  EXPECT_NEAR(Area(v), 100 * 100, 1e-3);
  // 255 * 0.5 = 127.5, cut down to 127.
  EXPECT_EQ(v[0].color.a, 127);
  v.clear();
  // At zero opacity nothing is appended at all.
  sdl::ShapeTessellator::Append({tri}, {50, 50, 100, 100, 0, 0}, v);
  EXPECT_TRUE(v.empty());
}

}  // namespace
