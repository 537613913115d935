#include "app/DataDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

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
  std::filesystem::create_directories(path, ec);
  if (ec) {
    error = path.string() + ": cannot create the data directory: " + ec.message();
    return std::nullopt;
  }
  return DataDir(path, false);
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
    : path_(std::move(other.path_)), temporary_(other.temporary_) {
  other.temporary_ = false;
}

DataDir::~DataDir() {
  if (!temporary_) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
