/*
 * Answers configuration lookups from the activated server values first, then from the defaults,
 * then with an empty static value. fetch() changes only stored_.fetched, and activate() copies
 * that into stored_.active, so fetched values stay invisible to getValue until activation. Both
 * save stored_ after changing it, and the constructor loads it again, which carries values over to
 * the next launch. Answers go out through the engine's deliverLater.
 */
#include "platform/sim/SimFirebaseRemoteConfig.h"

#include <fmt/format.h>

#include <type_traits>
#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

std::string defaultText(const platform::RemoteDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

// Text is passed on without quotes, null becomes empty text, and anything else its JSON form: the
// number 5 gives "5".
std::string serverText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

}  // namespace

SimFirebaseRemoteConfig::SimFirebaseRemoteConfig(SimEngine& engine,
                                                 const SimFirebaseOptions& options)
    : engine_(engine),
      options_(options),
      cache_(engine.options().dataDir, engine.log()),
      stored_(cache_.load()) {}

void SimFirebaseRemoteConfig::setDefaults(const platform::RemoteDefaults& defaults,
                                          std::function<void(bool)> done) {
  // The new set replaces the old one entirely and applies at once, before done is called.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = defaultText(value);
  engine_.deliverLater(0, [done = std::move(done)] { done(true); });
}

bool SimFirebaseRemoteConfig::cacheIsFresh(std::int64_t cacheExpirationSeconds) const {
  // Without an earlier fetch, or with an expiration of zero or less, the server is always asked.
  // This also keeps a negative number out of the unsigned cast below.
  if (!stored_.fetchTimeMillis || cacheExpirationSeconds <= 0) return false;
  const std::int64_t now = engine_.clock().utcNowMillis();
  const std::int64_t fetched = *stored_.fetchTimeMillis;
  // The age in unsigned arithmetic: exact for any stored time up to now, and huge (expired) for
  // a time after now, which cannot be right.
  const std::uint64_t age = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(fetched);
  // With 60 seconds allowed, an age of 59,999 ms is fresh and one of 60,000 ms is expired.
  return age < static_cast<std::uint64_t>(cacheExpirationSeconds) * 1000;
}

void SimFirebaseRemoteConfig::fetch(std::int64_t cacheExpirationSeconds,
                                    std::function<void(platform::FirebaseFetchOutcome)> done) {
  // A fresh cache answers Success without looking at the network or the configured outcome, and
  // does not count as a server fetch.
  if (cacheIsFresh(cacheExpirationSeconds)) {
    engine_.deliverLater(
        0, [done = std::move(done)] { done(platform::FirebaseFetchOutcome::Success); });
    return;
  }
  ++serverFetches_;
  // The network state, the outcome and the served values are read when the answer arrives, not
  // when fetch is called.
  engine_.deliverLater(options_.fetchLatency, [this, done = std::move(done)] {
    // Without the network the server cannot be reached, whatever it would have answered.
    const platform::FirebaseFetchOutcome outcome = engine_.device().internetReachable()
                                                       ? options_.fetch
                                                       : platform::FirebaseFetchOutcome::Failure;
    if (outcome == platform::FirebaseFetchOutcome::Success) {
      // Cleared first so that keys the server no longer serves disappear. An unsuccessful fetch
      // leaves the earlier values and their time untouched.
      stored_.fetched.clear();
      for (const auto& [key, value] : options_.remote.items()) {
        stored_.fetched[key] = serverText(value);
      }
      stored_.fetchTimeMillis = engine_.clock().utcNowMillis();
      save();
    }
    done(outcome);
  });
}

void SimFirebaseRemoteConfig::activate(std::function<void(bool)> done) {
  engine_.deliverLater(0, [this, done = std::move(done)] {
    const bool succeeds = options_.activateSucceeds;
    if (succeeds) {
      // Replaces the whole active set, so keys missing from the last fetch fall back to their
      // defaults.
      stored_.active = stored_.fetched;
      save();
    }
    done(succeeds);
  });
}

platform::FirebaseRemoteConfigValue SimFirebaseRemoteConfig::getValue(
    const std::string& key) const {
  using Source = platform::FirebaseRemoteConfigValue::Source;
  if (auto it = stored_.active.find(key); it != stored_.active.end()) {
    return {it->second, Source::Remote};
  }
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, Source::Default};
  return {"", Source::Static};
}

void SimFirebaseRemoteConfig::save() {
  // A failed save does not fail the fetch or activation: the values remain in memory, and the
  // cache remembers the loss.
  cache_.save(stored_);
}

}  // namespace sim
