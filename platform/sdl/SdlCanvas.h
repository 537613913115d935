#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sdl/ArtShape.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/ShapeTessellator.h"

namespace sdl {

// Draws procedural sprites, filled rectangles and text onto the window's canvas.
class SdlCanvas {
 public:
  explicit SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {}

  bool open(std::string& problem) { return text_.open(problem); }

  // A sprite's art text drawn at a placement; the parsed shapes are kept by text.
  void sprite(const std::string& art, const Placement& at);
  void shapes(const std::vector<ArtShape>& shapes, const Placement& at);
  void rect(float x, float y, float w, float h, Rgba colour);
  void text(const std::string& text, float x, float y, int pixelSize, Rgba colour,
            float maxWidth = 0, bool bold = false, SdlText::Align align = SdlText::Align::Centre) {
    text_.draw(text, x, y, pixelSize, colour, maxWidth, bold, align);
  }
  float textWidth(const std::string& text, int pixelSize, bool bold = false) {
    return text_.width(text, pixelSize, bold);
  }
  void endFrame() { text_.trim(); }

 private:
  const std::vector<ArtShape>& parsed(const std::string& art);

  SDL_Renderer* renderer_;
  SdlText text_;
  std::map<std::string, std::vector<ArtShape>> art_;
  std::vector<Vertex> vertices_;
  std::vector<SDL_Vertex> sdlVertices_;
};

}  // namespace sdl
