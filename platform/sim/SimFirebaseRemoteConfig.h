#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/FirebaseRemoteConfig.h"
#include "platform/sim/SimFirebaseCache.h"
#include "platform/sim/SimFirebaseOptions.h"

namespace sim {

class SimEngine;

// Remote Config on the simulated device: the server is the options' `remote` values; the last
// fetched values, their fetch time and the active values live in the cache file, so a later
// launch with the same data directory starts from them.
class SimFirebaseRemoteConfig : public platform::FirebaseRemoteConfig {
 public:
  SimFirebaseRemoteConfig(SimEngine& engine, const SimFirebaseOptions& options);

  void setDefaults(const platform::RemoteDefaults& defaults,
                   std::function<void(bool)> done) override;
  void fetch(std::int64_t cacheExpirationSeconds,
             std::function<void(platform::FirebaseFetchOutcome)> done) override;
  void activate(std::function<void(bool)> done) override;
  platform::FirebaseRemoteConfigValue getValue(const std::string& key) const override;

  // For tests: how many fetches reached the server.
  int serverFetches() const { return serverFetches_; }
  // The cache of the data directory, whose writes this launch did not all land.
  const SimFirebaseCache& cache() const { return cache_; }

 private:
  // The stored fetch is younger than the expiration (false for a time that cannot be right).
  bool cacheIsFresh(std::int64_t cacheExpirationSeconds) const;
  void save();

  SimEngine& engine_;
  const SimFirebaseOptions& options_;
  SimFirebaseCache cache_;
  SimFirebaseCacheContents stored_;
  std::map<std::string, std::string> defaults_;
  int serverFetches_ = 0;
};

}  // namespace sim
