#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdl {

// Encodes 8-bit RGBA pixels (rows top to bottom) as a PNG file.
class PngWriter {
 public:
  static std::vector<std::uint8_t> Encode(int width, int height,
                                          const std::vector<std::uint8_t>& rgba);
  // False (with the reason in `problem`) when the file cannot be written.
  static bool Write(const std::filesystem::path& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba, std::string& problem);
};

}  // namespace sdl
