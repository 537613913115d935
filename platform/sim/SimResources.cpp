#include "platform/sim/SimResources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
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

}  // namespace

SimResources::SimResources(fs::path root, platform::Logger& log)
    : root_(std::move(root)), log_(log) {
  if (!root_.empty()) canonicalRoot_ = canonicalOrSelf(root_);
}

void SimResources::overrideText(const std::string& path, std::string text) {
  overrides_[path] = std::move(text);
}

bool SimResources::insideRoot(const fs::path& candidate) const {
  fs::path resolved = canonicalOrSelf(candidate);
  auto rootIt = canonicalRoot_.begin();
  auto it = resolved.begin();
  for (; rootIt != canonicalRoot_.end(); ++rootIt, ++it) {
    if (it == resolved.end() || *it != *rootIt) return false;
  }
  // Strictly below the folder (not the folder itself).
  return it != resolved.end();
}

std::optional<std::string> SimResources::loadText(const std::string& path) {
  if (suspicious(path)) {
    log_.error("Resources: refused path outside the resources folder: " + path);
    return std::nullopt;
  }
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  if (path.empty() || root_.empty()) return std::nullopt;
  for (const char* extension : {".json", ".txt", ""}) {
    fs::path candidate = root_ / (path + extension);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    if (!insideRoot(candidate)) {
      log_.error("Resources: refused path outside the resources folder: " + path);
      return std::nullopt;
    }
    if (!fs::is_regular_file(candidate, ec)) continue;
    std::ifstream in(candidate, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

}  // namespace sim
