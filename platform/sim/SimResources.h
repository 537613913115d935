#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Resources.h"

namespace platform {
class Logger;
}

namespace sim {

// Reads resources from a folder (assets/Resources): "<path>.json", "<path>.txt" or the bare
// path, first found. A path with "..", a backslash, an absolute path, or one that resolves
// outside the folder (symbolic links included) is refused with the error line
// "Resources: refused path outside the resources folder: <path>" and answers none.
class SimResources : public platform::Resources {
 public:
  SimResources(std::filesystem::path root, platform::Logger& log);
  std::optional<std::string> loadText(const std::string& path) override;
  // Replaces a resource's text for this run (e.g. the scenario's `adsConfig`); answers it from
  // now on instead of the file.
  void overrideText(const std::string& path, std::string text);
  const std::filesystem::path& root() const { return root_; }

 private:
  // `resolved` has every link resolved already.
  bool insideRoot(const std::filesystem::path& resolved) const;
  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
  platform::Logger& log_;
  std::map<std::string, std::string> overrides_;
};

}  // namespace sim
