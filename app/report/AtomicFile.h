#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace app {

// A file written under a temporary name next to its place and renamed there when complete, so
// the path never holds half a file. Dropped without commit(), the temporary file is removed.
// A path that names a device or a pipe is written in place; a link, through to its target.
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
  explicit AtomicFile(std::filesystem::path path);  // in place
  AtomicFile(std::filesystem::path path, std::filesystem::path temporary);

  std::filesystem::path path_;
  std::filesystem::path temporary_;  // empty once committed, moved from, or written in place
  std::ofstream out_;
};

}  // namespace app
