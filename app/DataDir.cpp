#include "app/DataDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sim/SimFirebaseCache.h"
#include "platform/sim/SqlitePrefs.h"

namespace app {

std::optional<DataDir> DataDir::open(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (path.empty()) {
    error = "--data-dir: expected a directory, got an empty path";
    return std::nullopt;
  }
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec)) {
    error = path.string() + ": expected a data directory, but it is not a directory";
    return std::nullopt;
  }
  // The folders this call makes, outermost first, to take away again if no launch uses them.
  // Made one by one along the name as given, so ".." and a trailing slash count as the file
  // system reads them, and only what did not exist is listed.
  std::vector<std::filesystem::path> made;
  std::filesystem::path prefix;
  for (const auto& part : path) {
    prefix /= part;
    if (part.empty() || part == "." || part == "..") continue;
    if (std::filesystem::exists(std::filesystem::symlink_status(prefix, ec))) continue;
    if (!std::filesystem::create_directory(prefix, ec)) break;  // reported just below
    made.push_back(prefix);
  }
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = path.string() + ": cannot create the data directory: " + ec.message();
    return std::nullopt;
  }
  if (!canCreateFilesIn(path, error)) return std::nullopt;
  if (!storedFilesArePlain(path, error)) return std::nullopt;
  if (!canWriteStoredFiles(path, error)) return std::nullopt;
  DataDir dir(path, false);
  dir.made_ = std::move(made);
  if (!dir.lockForThisRun(error)) return std::nullopt;
  return dir;
}

const std::vector<std::string>& DataDir::OwnFileNames() {
  static const std::vector<std::string> names = [] {
    const std::string settings = sim::SqlitePrefs::kFileName;
    const std::string cache = sim::SimFirebaseCache::kFileName;
    return std::vector<std::string>{
        settings, settings + "-journal", settings + "-wal", settings + "-shm",
        cache,    cache + ".tmp",        kLockFileName,     kWriteCheckFileName};
  }();
  return names;
}

bool DataDir::storedFilesArePlain(const std::filesystem::path& path, std::string& error) {
  // The app writes these itself, as plain files. A link there would take the writes (or
  // SQLite's journal beside its target) out of the directory; a pipe would block the launch.
  for (const std::string& name : OwnFileNames()) {
    const std::filesystem::path file = path / name;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) continue;
    error = file.string() + ": expected a plain file of the app's own, found " +
            (std::filesystem::is_symlink(status)     ? "a link"
             : std::filesystem::is_directory(status) ? "a directory"
                                                     : "a pipe, socket or device") +
            "; it is left as it is";
    return false;
  }
  return true;
}

bool DataDir::lockForThisRun(std::string& error) {
  // Two launches at once would each write over the other's settings from their own copy.
  const std::filesystem::path file = path_ / kLockFileName;
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (lockFd_ < 0) {
    error = file.string() + ": cannot lock the data directory: " + std::strerror(errno);
    return false;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(lockFd_);
    lockFd_ = -1;  // not ours: nothing of the directory is this object's to take away
    errno = why;
    error = errno == EWOULDBLOCK
                ? path_.string() + ": the data directory is in use by another gunsim run or play"
                : file.string() + ": cannot lock the data directory: " + std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<LostWrite> DataDir::LostWrites(const platform::Prefs& prefs) {
  const auto* stored = dynamic_cast<const sim::SqlitePrefs*>(&prefs);
  if (stored == nullptr || !stored->lostWrites()) return std::nullopt;
  return LostWrite{stored->file(), stored->firstLoss()};
}

bool DataDir::canCreateFilesIn(const std::filesystem::path& path, std::string& error) {
  // The settings live in files made there; a directory that takes none would run as a fresh
  // install with nothing kept, and still look like success.
  const std::filesystem::path probe = path / kWriteCheckFileName;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return true;
    }
    // Left by a run that was killed between the two steps.
    if (errno != EEXIST || ::unlink(probe.c_str()) != 0) break;
  }
  error = path.string() + ": cannot write the data directory: " + std::strerror(errno);
  return false;
}

bool DataDir::canWriteStoredFiles(const std::filesystem::path& path, std::string& error) {
  // A stored file there that this run may not write (read-only, a link to nothing, not a file)
  // would lose every write while the run still looked like success.
  const std::pair<const char*, const char*> files[] = {
      {sim::SqlitePrefs::kFileName, "the settings file"},
      {sim::SimFirebaseCache::kFileName, "the remote configuration's cache"}};
  for (const auto& [name, what] : files) {
    const std::filesystem::path file = path / name;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      error = file.string() + ": cannot write " + what + ": " + std::strerror(errno);
      return false;
    }
    ::close(fd);
  }
  return true;
}

void DataDir::removeIfUnused() {
  // Made for a launch that never came (a failure before it): only the lock is in it. Called
  // while the lock is held, so no other launch is in the directory.
  std::error_code ec;
  const bool madeItself = std::filesystem::equivalent(made_.back(), path_, ec);
  if (madeItself) {
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
      if (entry.path().filename() != kLockFileName) return;
    }
    if (ec) return;
    std::filesystem::remove(path_ / kLockFileName, ec);
  }
  // Innermost first; remove() leaves a folder that is not empty.
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) std::filesystem::remove(*it, ec);
}

std::optional<DataDir> DataDir::makeTemporary(std::string& error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  // mkdtemp picks an unused name and creates it in one step, so no other process can take it.
  std::string pattern = (base / "gunsim-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    error = "cannot create a temporary data directory in " + base.string() + ": " +
            std::strerror(errno);
    return std::nullopt;
  }
  return DataDir(std::filesystem::path(buffer.data()), true);
}

DataDir::DataDir(DataDir&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(other.temporary_),
      lockFd_(other.lockFd_),
      made_(std::move(other.made_)) {
  other.temporary_ = false;
  other.lockFd_ = -1;
  other.made_.clear();
}

DataDir::~DataDir() {
  if (lockFd_ >= 0) {
    if (!made_.empty()) removeIfUnused();
    ::close(lockFd_);  // the lock goes with it
  }
  if (!temporary_) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
