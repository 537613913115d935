#include "platform/sim/SimResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "platform/Logger.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

fs::path canonicalOrSelf(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : c;
}

// Refused before touching the file system: leaves the folder by its spelling.
bool suspicious(const std::string& path) {
  if (path.find('\0') != std::string::npos) return true;
  if (path.find('\\') != std::string::npos) return true;
  if (!path.empty() && path.front() == '/') return true;
  if (path.find("..") != std::string::npos) return true;
  if (path.find("~") == 0) return true;
  return fs::path(path).is_absolute() || fs::path(path).has_root_name();
}

// Closes the descriptor it holds when it goes. Opened without blocking: a fifo is not waited
// on, it is turned away as not a regular file.
class OpenFile {
 public:
  explicit OpenFile(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Where an open file really is, read from the kernel (every link resolved, and no race with
// a path that changes between the check and the read); empty if /proc cannot say.
fs::path openedPath(int fd) {
  std::array<char, 4096> target{};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
  return fs::path(std::string_view(target.data(), static_cast<std::size_t>(n)));
}

std::optional<std::string> readAll(int fd) {
  std::string text;
  std::array<char, 16384> chunk{};
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n == 0) return text;
    if (n < 0) return std::nullopt;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

}  // namespace

SimResources::SimResources(fs::path root, platform::Logger& log)
    : root_(std::move(root)), log_(log) {
  if (!root_.empty()) canonicalRoot_ = canonicalOrSelf(root_);
}

void SimResources::overrideText(const std::string& path, std::string text) {
  overrides_[path] = std::move(text);
}

bool SimResources::insideRoot(const fs::path& resolved) const {
  // Strictly below the folder (not the folder itself): the folder's name, a separator, more.
  const std::string& root = canonicalRoot_.native();
  const std::string& file = resolved.native();
  if (root.empty()) return false;
  const bool endsInSeparator = root.back() == '/';
  const std::size_t withSeparator = endsInSeparator ? root.size() : root.size() + 1;
  return file.size() > withSeparator && file.compare(0, root.size(), root) == 0 &&
         (endsInSeparator || file[root.size()] == '/');
}

std::optional<std::string> SimResources::loadText(const std::string& path) {
  if (suspicious(path)) {
    log_.error("Resources: refused path outside the resources folder: " + path);
    return std::nullopt;
  }
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  if (path.empty() || root_.empty()) return std::nullopt;
  for (const char* extension : {".json", ".txt", ""}) {
    const fs::path candidate = root_ / (path + extension);
    const OpenFile file(candidate);
    if (file.fd() < 0) continue;  // not there (or not readable): the next spelling
    fs::path resolved = openedPath(file.fd());
    if (resolved.empty()) resolved = canonicalOrSelf(candidate);
    if (!insideRoot(resolved)) {
      log_.error("Resources: refused path outside the resources folder: " + path);
      return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (auto text = readAll(file.fd())) return text;
  }
  return std::nullopt;
}

}  // namespace sim
