/*
 * Reads colour text strictly: a leading "#", then exactly six or eight hex digits in either case.
 * Any bad digit rejects the whole text.
 */
#include "platform/sdl/Rgba.h"

namespace sdl {

namespace {

// Callers pass exactly two digits, so the value stays within 0 to 255: "f0" gives 15 * 16 + 0 =
// 240.
std::optional<std::uint8_t> HexByte(std::string_view two) {
  int value = 0;
  for (char c : two) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<Rgba> Rgba::Parse(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  Rgba colour;
  if (text.size() == 8) {
    auto a = HexByte(text.substr(0, 2));
    if (!a) return std::nullopt;
    colour.a = *a;
    // Once alpha is removed, both forms share the code below: "#80ff0000" becomes alpha 128 and
    // "ff0000".
    text.remove_prefix(2);
  }
  auto r = HexByte(text.substr(0, 2));
  auto g = HexByte(text.substr(2, 2));
  auto b = HexByte(text.substr(4, 2));
  if (!r || !g || !b) return std::nullopt;
  colour.r = *r;
  colour.g = *g;
  colour.b = *b;
  return colour;
}

}  // namespace sdl
