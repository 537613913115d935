/*
 * Describes simple pictures as JSON text stored in a sprite, in place of image files. The public
 * functions choose shapes, Shape() writes one as an object, and Make() wraps the list and dumps
 * it.
 */
#include "screens/ProceduralSprites.h"

#include <nlohmann/json.hpp>

namespace screens {

namespace {

using Json = nlohmann::ordered_json;

// Position and size are fractions of the sprite, with y growing downwards, so one description fits
// any pixel size.
Json Shape(const char* kind, double x, double y, double w, double h, const std::string& color) {
  return Json{{"kind", kind}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"color", color}};
}

platform::Sprite Make(const std::string& name, int width, int height, Json shapes) {
  return platform::Sprite{name, width, height, Json{{"shapes", std::move(shapes)}}.dump()};
}

}  // namespace

platform::Sprite PlainSprite(const std::string& name, int width, int height,
                             const std::string& color) {
  // Json::array is spelled out because plain braces around a single value can be taken as that
  // value, not as a list of one.
  return Make(name, width, height, Json::array({Shape("rect", 0, 0, 1, 1, color)}));
}

platform::Sprite IconSprite(const std::string& name, int size, const std::string& background,
                            const std::string& mark) {
  // The mark starts at 0.3 and is 0.4 wide, which leaves 0.3 on each side.
  return Make(name, size, size,
              Json::array({Shape("ellipse", 0, 0, 1, 1, background),
                           Shape("ellipse", 0.3, 0.3, 0.4, 0.4, mark)}));
}

platform::Sprite StarSprite(const std::string& name, int size, const std::string& color) {
  Json star = Shape("poly", 0, 0, 1, 1, color);
  // Ten corners, clockwise from the top, alternating between tip and notch.
  star["points"] = Json::parse(
      "[[0.5,0.02],[0.618,0.358],[0.976,0.365],[0.69,0.582],[0.794,0.925],[0.5,0.72],"
      "[0.206,0.925],[0.31,0.582],[0.0245,0.365],[0.382,0.358]]");
  return Make(name, size, size, Json::array({std::move(star)}));
}

platform::Sprite BackdropSprite(const std::string& name, const std::string& top,
                                const std::string& bottom) {
  return Make(
      name, 1080, 1920,
      Json::array({Shape("rect", 0, 0, 1, 0.5, top), Shape("rect", 0, 0.5, 1, 0.5, bottom)}));
}

}  // namespace screens
