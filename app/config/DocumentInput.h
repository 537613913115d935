#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// Reads a document from a file, or from `in` for "-", refusing one larger than `cap` bytes so
// an endless or huge input cannot exhaust memory.
class DocumentInput {
 public:
  static constexpr std::size_t kDefaultCap = 16u * 1024u * 1024u;

  // None on failure, with `problem` saying why.
  static std::optional<std::string> read(const std::string& file, std::istream& in, std::size_t cap,
                                         std::string& problem);
};

}  // namespace app
