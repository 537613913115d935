#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Parameters of a second-analytics event, in the order they are sent.
using SecondAnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

enum class SecondAnalyticsProgression { Started, Completed, Failed };
enum class SecondAnalyticsAdType { Interstitial, Reward, Banner };

// The second analytics service: custom and progression events, ad events and a remote
// configuration of its own.
class SecondAnalytics {
 public:
  virtual ~SecondAnalytics() = default;
  // Starts the service; it reports itself initialised some time later.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;
  virtual void newCustomEvent(const std::string& name) = 0;
  virtual void newCustomEvent(const std::string& name,
                              const SecondAnalyticsParameters& parameters) = 0;
  virtual void newProgressionEvent(SecondAnalyticsProgression progression,
                                   const std::string& environment, const std::string& stage) = 0;
  virtual void trackAdEvent(SecondAnalyticsAdType type, const std::string& location) = 0;
  // `done()` on a later frame, once the remote configuration has been fetched.
  virtual void loadRemoteConfigs(std::function<void()> done) = 0;
};

}  // namespace platform
