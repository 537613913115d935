#include "app/config/DocumentInput.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>

namespace app {
namespace {

std::optional<std::string> readCapped(std::istream& in, std::size_t cap, std::string& problem) {
  std::string text;
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (text.size() + got > cap) {
      problem = "larger than " + std::to_string(cap / (1024 * 1024)) + " MiB";
      return std::nullopt;
    }
    text.append(chunk.data(), got);
  }
  // Standard input reads through the C library's stream, whose read error the C++ stream takes
  // for an end of input: a directory or a failing device would pass as an empty document.
  if (in.bad() || (&in == &std::cin && std::ferror(stdin))) {
    problem = "reading failed";
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> DocumentInput::read(const std::string& file, std::istream& in,
                                               std::size_t cap, std::string& problem) {
  if (file == "-") return readCapped(in, cap, problem);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    problem = "is a directory";
    return std::nullopt;
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    problem = "cannot be opened";
    return std::nullopt;
  }
  return readCapped(stream, cap, problem);
}

}  // namespace app
