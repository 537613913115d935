/*
 * Draws text by rendering each distinct string once into a texture and copying that texture on
 * later frames. Fonts are cached by size and weight, textures by text, size, colour and weight.
 * trim() bounds the texture cache, while the fonts stay open until destruction.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>

namespace sdl {

// Fonts must be closed before TTF_Quit, and the renderer must still exist when the textures are
// destroyed.
SdlText::~SdlText() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (initialised_) TTF_Quit();
}

bool SdlText::open(std::string& problem) {
  if (TTF_Init() != 0) {
    problem = TTF_GetError();
    return false;
  }
  initialised_ = true;
  // Loads one regular font as a trial, so a missing font file is reported here and not as text
  // that silently fails to appear.
  if (font(24, false) == nullptr) {
    problem = std::string(kFontPath) + ": " + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* SdlText::font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kFontPath, pixelSize);
  // The regular font stands in for a missing bold one and is stored under the bold key, so the
  // failed lookup is not repeated.
  if (f == nullptr && bold) f = TTF_OpenFont(kFontPath, pixelSize);
  if (f != nullptr) fonts_.emplace(key, f);
  return f;
}

void SdlText::draw(const std::string& text, float x, float y, int pixelSize, Rgba colour,
                   float maxWidth, bool bold, Align align) {
  if (text.empty()) return;
  // Packs the colour into one comparable number: red 255, green 128, blue 0, alpha 255 gives
  // 0xff8000ff.
  const std::uint32_t packed = (static_cast<std::uint32_t>(colour.r) << 24) |
                               (static_cast<std::uint32_t>(colour.g) << 16) |
                               (static_cast<std::uint32_t>(colour.b) << 8) | colour.a;
  const Key key{text, pixelSize, packed, bold};
  SDL_Texture* texture = nullptr;
  if (auto it = textures_.find(key); it != textures_.end()) {
    texture = it->second;
  } else {
    TTF_Font* f = font(pixelSize, bold);
    if (f == nullptr) return;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, colour.a});
    if (surface == nullptr) return;
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) return;
    textures_.emplace(key, texture);
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  float scale = 1;
  // Shrinks wide text but never enlarges it, keeping its proportions. A 200 by 40 texture with
  // maxWidth 100 is drawn 100 by 20; centred at x 300, y 50, its corner is at 250, 40.
  if (maxWidth > 0 && w > maxWidth) scale = maxWidth / static_cast<float>(w);
  const float width = w * scale;
  const float left = align == Align::Left ? x : (align == Align::Right ? x - width : x - width / 2);
  const SDL_FRect to{left, y - h * scale / 2, width, h * scale};
  SDL_RenderCopyF(renderer_, texture, nullptr, &to);
}

// Measures without making a texture. The result is the natural width, before any shrinking by
// draw().
float SdlText::width(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  int w = 0, h = 0;
  if (f == nullptr || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

void SdlText::trim() {
  // Changing labels (the countdown, clip sizes) would otherwise gather textures for ever.
  if (textures_.size() < 2000) return;
  // The whole cache goes at once; labels still in use are rendered again at their next draw.
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  textures_.clear();
}

}  // namespace sdl
