/*
 * Stands in for an analytics service by writing its calls to the engine's trace instead of sending
 * them anywhere. Initialisation and remote configuration are answered later through the engine's
 * queue, while events are recorded at once, whether or not the service is initialised. Delayed
 * answers share a life flag with the object, so one that arrives after its destruction does
 * nothing.
 */
#include "platform/sim/SimSecondAnalytics.h"

#include <utility>

#include "platform/sim/SimEngine.h"

namespace sim {

namespace {

const char* ProgressionName(platform::SecondAnalyticsProgression p) {
  switch (p) {
    case platform::SecondAnalyticsProgression::Started:
      return "started";
    case platform::SecondAnalyticsProgression::Completed:
      return "completed";
    case platform::SecondAnalyticsProgression::Failed:
      return "failed";
  }
  // Reached only by a value outside the named ones, such as a cast integer.
  return "unknown";
}

const char* AdTypeName(platform::SecondAnalyticsAdType t) {
  switch (t) {
    case platform::SecondAnalyticsAdType::Interstitial:
      return "interstitial";
    case platform::SecondAnalyticsAdType::Reward:
      return "reward";
    case platform::SecondAnalyticsAdType::Banner:
      return "banner";
  }
  return "unknown";
}

}  // namespace

SimSecondAnalytics::SimSecondAnalytics(SimEngine& engine, SimSecondAnalyticsOptions options)
    : engine_(engine), options_(options) {}

void SimSecondAnalytics::initialize() {
  ++initializeCalls_;
  engine_.trace().add("bytebrew", Json{{"call", "initialize"}});
  // Repeated calls are still counted and traced above, but only one answer can be pending, and
  // none is queued once initialised.
  if (initialized_ || initPending_ || !options_.initialises) return;
  initPending_ = true;
  // A weak pointer, so that a queued answer does not keep the flag alive after the object has
  // gone.
  std::weak_ptr<bool> alive = alive_;
  engine_.deliverLater(options_.initLatency, [this, alive] {
    // This must come before any member is touched, because the captured this may already be
    // destroyed.
    if (auto a = alive.lock(); !a || !*a) return;
    initPending_ = false;
    initialized_ = true;
  });
}

void SimSecondAnalytics::newCustomEvent(const std::string& name) {
  newCustomEvent(name, {});
}

void SimSecondAnalytics::newCustomEvent(const std::string& name,
                                        const platform::SecondAnalyticsParameters& parameters) {
  Json params = Json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  // The list grows only while the trace keeps records, so events() stays empty otherwise.
  if (engine_.trace().keepsRecords()) events_.push_back({name, parameters});
  engine_.trace().add("analytics",
                      Json{{"service", "bytebrew"}, {"name", name}, {"params", params}});
}

void SimSecondAnalytics::newProgressionEvent(platform::SecondAnalyticsProgression progression,
                                             const std::string& environment,
                                             const std::string& stage) {
  engine_.trace().add("bytebrew", Json{{"call", "progression"},
                                       {"progression", ProgressionName(progression)},
                                       {"environment", environment},
                                       {"stage", stage}});
}

void SimSecondAnalytics::trackAdEvent(platform::SecondAnalyticsAdType type,
                                      const std::string& location) {
  engine_.trace().add(
      "bytebrew", Json{{"call", "adEvent"}, {"adType", AdTypeName(type)}, {"location", location}});
}

void SimSecondAnalytics::loadRemoteConfigs(std::function<void()> done) {
  ++remoteConfigRequests_;
  engine_.trace().add("bytebrew", Json{{"call", "remoteConfig"}});
  std::weak_ptr<bool> alive = alive_;
  engine_.deliverLater(options_.remoteLatency, [alive, done = std::move(done)] {
    // An empty callback is allowed and skipped; the request is still counted and traced.
    if (auto a = alive.lock(); a && *a && done) done();
  });
}

}  // namespace sim
