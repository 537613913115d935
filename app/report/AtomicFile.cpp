#include "app/report/AtomicFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

namespace fs = std::filesystem;

std::optional<AtomicFile> AtomicFile::create(const fs::path& path, std::string& error) {
  if (path.empty() || !path.has_filename()) {
    error = "not a file name";
    return std::nullopt;
  }
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "is a directory";
    return std::nullopt;
  }
  // Beside the target, so the rename stays on one file system.
  const std::string pattern = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX"));
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // mkstemp makes it private; the report is an ordinary file of the user's.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  AtomicFile file(path, fs::path(name.data()));
  if (!file.out_) {
    error = "cannot open a temporary file beside it";
    return std::nullopt;
  }
  return file;
}

AtomicFile::AtomicFile(fs::path path, fs::path temporary)
    : path_(std::move(path)),
      temporary_(std::move(temporary)),
      out_(temporary_, std::ios::binary | std::ios::trunc) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, {})),
      out_(std::move(other.out_)) {}

AtomicFile::~AtomicFile() {
  if (temporary_.empty()) return;
  out_.close();
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

bool AtomicFile::commit(std::string& error) {
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written || out_.fail()) {
    error = "writing failed";
    return false;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace app
