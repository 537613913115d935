/*
 * Turns sprite art into coloured triangles and passes them to the SDL renderer. Art text is parsed
 * once and cached by its exact content; each draw still tessellates the shapes for its placement,
 * in buffers reused between calls.
 */
#include "platform/sdl/SdlCanvas.h"

#include "platform/sdl/SpriteArt.h"

namespace sdl {

const std::vector<ArtShape>& SdlCanvas::parsed(const std::string& art) {
  auto it = art_.find(art);
  if (it == art_.end()) it = art_.emplace(art, SpriteArt::Parse(art)).first;
  // Map entries do not move on insertion, so this reference survives later additions.
  return it->second;
}

void SdlCanvas::sprite(const std::string& art, const Placement& at) {
  shapes(parsed(art), at);
}

void SdlCanvas::shapes(const std::vector<ArtShape>& list, const Placement& at) {
  vertices_.clear();
  ShapeTessellator::Append(list, at, vertices_);
  if (vertices_.empty()) return;
  sdlVertices_.resize(vertices_.size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Vertex& v = vertices_[i];
    sdlVertices_[i] = SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}};
  }
  // With no texture and no index list, SDL takes each three vertices in order as one triangle.
  SDL_RenderGeometry(renderer_, nullptr, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()),
                     nullptr, 0);
}

void SdlCanvas::rect(float x, float y, float w, float h, Rgba c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace sdl
