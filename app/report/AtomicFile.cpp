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

std::optional<AtomicFile> AtomicFile::create(const fs::path& given, std::string& error) {
  if (given.empty() || !given.has_filename()) {
    error = "not a file name";
    return std::nullopt;
  }
  std::error_code ec;
  if (fs::is_directory(given, ec)) {
    error = "is a directory";
    return std::nullopt;
  }
  // A device or a pipe (/dev/null, /dev/stdout, also behind a link) takes the bytes as they
  // come; renaming over it would replace the node itself.
  const fs::file_status status = fs::status(given, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    AtomicFile file(given);
    if (!file.out_) {
      error = "cannot open it for writing";
      return std::nullopt;
    }
    return file;
  }
  // A link is written through to what it names, as any program writing to it would, also when
  // that does not exist yet: renaming over the link would put a file in its place.
  fs::path path = given;
  for (int depth = 0; fs::is_symlink(fs::symlink_status(path, ec)); ++depth) {
    fs::path to = fs::read_symlink(path, ec);
    if (ec || depth == 40) {
      error = ec ? ec.message() : "too many levels of links";
      return std::nullopt;
    }
    path = to.is_relative() ? path.parent_path() / to : to;
  }
  // Beside the target, so the rename stays on one file system; a long name is cut so the
  // temporary one stays within the file system's 255 bytes.
  std::string stem = path.filename().string();
  if (stem.size() > 200) stem.resize(200);
  const std::string pattern = (path.parent_path() / ("." + stem + ".XXXXXX"));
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

AtomicFile::AtomicFile(fs::path path) : path_(std::move(path)), out_(path_, std::ios::binary) {}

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
  if (temporary_.empty()) return true;  // written in place
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace app
