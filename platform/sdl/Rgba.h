#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sdl {

// A colour of the procedural art.
struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  // "#rrggbb" or "#aarrggbb" (alpha first); none for anything else.
  static std::optional<Rgba> Parse(std::string_view text);
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

}  // namespace sdl
