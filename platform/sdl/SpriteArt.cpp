/*
 * Reads sprite art from JSON text into a list of shapes. Parse checks the outer structure and
 * hands each entry to ReadShape, which returns nothing for one it rejects, so the remaining shapes
 * still load. Both report through Note, which keeps one message.
 */
#include "platform/sdl/SpriteArt.h"

#include <nlohmann/json.hpp>

namespace sdl {

namespace {

using Json = nlohmann::json;

// The first message wins. The caller should pass an empty string, because text left from an
// earlier call would hide a new problem.
void Note(std::string* problem, const std::string& text) {
  if (problem != nullptr && problem->empty()) *problem = text;
}

// A missing key and a value that is not a number are treated alike, without a message.
float Number(const Json& shape, const char* key, float fallback) {
  auto it = shape.find(key);
  return it != shape.end() && it->is_number() ? it->get<float>() : fallback;
}

std::optional<ArtShape> ReadShape(const Json& shape, std::string* problem) {
  if (!shape.is_object()) {
    Note(problem, "a shape is not an object");
    return std::nullopt;
  }
  ArtShape out;
  const std::string kind = shape.value("kind", std::string());
  if (kind == "rect") {
    out.kind = ArtShape::Kind::Rect;
  } else if (kind == "ellipse") {
    out.kind = ArtShape::Kind::Ellipse;
  } else if (kind == "poly") {
    out.kind = ArtShape::Kind::Poly;
  } else {
    Note(problem, "unknown shape kind '" + kind + "'");
    return std::nullopt;
  }
  // The defaults cover the whole unit square, so a rect with nothing but a colour fills the
  // sprite.
  out.x = Number(shape, "x", 0);
  out.y = Number(shape, "y", 0);
  out.w = Number(shape, "w", 1);
  out.h = Number(shape, "h", 1);
  auto colour = Rgba::Parse(shape.value("color", std::string()));
  if (!colour) {
    Note(problem, "a shape has no readable colour");
    return std::nullopt;
  }
  out.color = *colour;
  if (out.kind == ArtShape::Kind::Poly) {
    auto points = shape.find("points");
    // Fewer than three points enclose no area. The end check has to come first, before the
    // iterator is used.
    if (points == shape.end() || !points->is_array() || points->size() < 3) {
      Note(problem, "a poly needs at least three points");
      return std::nullopt;
    }
    for (const Json& p : *points) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        // One bad point rejects the whole polygon, since skipping it would change the outline.
        Note(problem, "a poly point is not [x, y]");
        return std::nullopt;
      }
      out.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  return out;
}

}  // namespace

std::vector<ArtShape> SpriteArt::Parse(const std::string& art, std::string* problem) {
  std::vector<ArtShape> shapes;
  // The last argument turns parse exceptions off; malformed text then yields a discarded value,
  // tested next.
  const Json json = Json::parse(art, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Note(problem, "the art is not a JSON object");
    return shapes;
  }
  auto list = json.find("shapes");
  if (list == json.end() || !list->is_array()) {
    Note(problem, "the art has no shapes list");
    return shapes;
  }
  for (const Json& shape : *list) {
    // The order of the list is kept, which decides what is drawn on top.
    if (auto read = ReadShape(shape, problem)) shapes.push_back(std::move(*read));
  }
  return shapes;
}

}  // namespace sdl
