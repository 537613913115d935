#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/Rgba.h"

namespace sdl {

// Text in the DejaVu font, rendered once per text, size and colour and kept as a texture.
class SdlText {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFontPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool open(std::string& problem);
  // Which point of the text (x, y) gives: its centre, its left or its right end.
  enum class Align { Centre, Left, Right };
  // Draws `text` at (x, y), shrunk to `maxWidth` when wider (0: no limit).
  void draw(const std::string& text, float x, float y, int pixelSize, Rgba colour,
            float maxWidth = 0, bool bold = false, Align align = Align::Centre);
  // The width `text` is drawn at, in pixels (0 when the font cannot be had).
  float width(const std::string& text, int pixelSize, bool bold = false);
  // Drops the textures of the last frames when too many have gathered.
  void trim();

 private:
  TTF_Font* font(int pixelSize, bool bold);
  using Key = std::tuple<std::string, int, std::uint32_t, bool>;
  SDL_Renderer* renderer_;
  bool initialised_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<Key, SDL_Texture*> textures_;
};

}  // namespace sdl
