#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {
class Logger;
}

namespace sim {

// What the simulated Remote Config keeps on the device between launches.
struct SimFirebaseCacheContents {
  std::optional<std::int64_t> fetchTimeMillis;  // device UTC clock of the last server fetch
  std::map<std::string, std::string> fetched;
  std::map<std::string, std::string> active;
};

// The cache file in the data directory. Writes go to a temporary file that is renamed over the
// old one, so a process killed mid-write leaves the previous file intact. An empty directory
// means memory only: nothing is read or written.
class SimFirebaseCache {
 public:
  static constexpr const char* kFileName = "firebase_remote_config.json";
  // A file larger than this is not one this app wrote: it is ignored unread.
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

  SimFirebaseCache(std::filesystem::path dataDir, platform::Logger& log);

  // The stored contents; empty when there is no file, and when the file is unreadable or
  // malformed (a warning is logged and the file is left for the next write to replace).
  SimFirebaseCacheContents load() const;
  // false (and a warning) when the file could not be written; the old file then stays.
  bool save(const SimFirebaseCacheContents& contents);
  // Whether some save of this launch failed (the run then kept less than it claims), and the
  // warning of the first that did.
  bool lostWrites() const { return !firstLoss_.empty(); }
  const std::string& firstLoss() const { return firstLoss_; }

  std::filesystem::path path() const;

 private:
  std::filesystem::path dataDir_;
  platform::Logger& log_;
  void loseWrite(const std::string& why);
  std::string firstLoss_;
};

}  // namespace sim
