#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/FirebaseRemoteConfigValue.h"
#include "platform/FirebaseValues.h"

namespace platform {

enum class FirebaseFetchOutcome { Success, Failure, Cancelled };

// The default Remote Config instance. Every answer arrives on the main thread on a later frame.
class FirebaseRemoteConfig {
 public:
  virtual ~FirebaseRemoteConfig() = default;
  // Replaces the defaults; `done(succeeded)`.
  virtual void setDefaults(const RemoteDefaults& defaults, std::function<void(bool)> done) = 0;
  // Values fetched less than `cacheExpirationSeconds` ago (device clock) are served from the
  // cache without asking the server.
  virtual void fetch(std::int64_t cacheExpirationSeconds,
                     std::function<void(FirebaseFetchOutcome)> done) = 0;
  // Makes the fetched values the active ones; `done(succeeded)`.
  virtual void activate(std::function<void(bool)> done) = 0;
  // The active value of the key, else its default, else an empty static value.
  virtual FirebaseRemoteConfigValue getValue(const std::string& key) const = 0;
};

}  // namespace platform
