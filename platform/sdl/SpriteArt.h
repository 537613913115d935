#pragma once

#include <string>
#include <vector>

#include "platform/sdl/ArtShape.h"

namespace sdl {

// Reads a sprite's art text ({"shapes":[{kind,x,y,w,h,color,points?}, ...]}) into shapes.
class SpriteArt {
 public:
  // Shapes that cannot be read are left out and described in `problem` (when given); text that
  // is not JSON gives no shapes.
  static std::vector<ArtShape> Parse(const std::string& art, std::string* problem = nullptr);
};

}  // namespace sdl
