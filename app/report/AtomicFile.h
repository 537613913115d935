#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace app {

// A file written under a temporary name next to its place and renamed there when complete, so
// the path never holds half a file. Dropped without commit(), the temporary file is removed.
class AtomicFile {
 public:
  // None on failure, with `error` saying why.
  static std::optional<AtomicFile> create(const std::filesystem::path& path, std::string& error);

  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  AtomicFile(const AtomicFile&) = delete;
  ~AtomicFile();

  std::ostream& stream() { return out_; }
  bool commit(std::string& error);

 private:
  AtomicFile(std::filesystem::path path, std::filesystem::path temporary);

  std::filesystem::path path_;
  std::filesystem::path temporary_;  // empty once committed or moved from
  std::ofstream out_;
};

}  // namespace app
