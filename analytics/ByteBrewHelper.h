#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/AdmobPaidValue.h"
#include "analytics/FirebaseManager.h"
#include "analytics/MaxAdInfo.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class SecondAnalytics;
}

// The link to the second analytics service: copies of the plain, level, power-up and ad events,
// per-level counters of paid ads and the time spent in the level. A scene component that
// survives scene loads; the first one created is the instance, later ones destroy themselves.
// Every operation does nothing but say so while the facade's EnableByteBrew is off.
class ByteBrewHelper : public platform::Component {
 public:
  using AdFormats = FirebaseManager::AdFormats;
  using AdStatus = FirebaseManager::AdStatus;

  static ByteBrewHelper* Instance() { return instance_; }

  // The service, handed in by whoever builds the scene (before the first frame).
  void setService(platform::SecondAnalytics* service) { service_ = service; }

  int totalInterestitialAds = 0;
  int totalRewardedVideoAds = 0;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  // Local time, ms since 1970 on the device's local clock.
  std::int64_t LevelStartTime = 0;
  std::function<void()> customRemoteValuesMethod;

  // Seconds, with fraction, since LevelStartTime on the local clock.
  double TimeTakenInSeconds() const;

  void setRemoteConfigOnSuccess(std::function<void()> SuccessMethod);
  void logEvent(const std::string& eventName);
  void logCustomEvent(const std::string& eventName, const std::string& parameterName,
                      const std::string& parameterValue);
  void logLevelProgression(FirebaseManager::LevelStatus levelStatus,
                           FirebaseManager::LevelType levelType, int LevelNumber,
                           FirebaseManager::LevelFailReason levelFailReason);
  void logPowerUpUsage(FirebaseManager::PowerUpNames PowerUpNameStanderdized,
                       const std::string& powerUpNameAsPerGame);
  void logMaxAdData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                    const std::optional<MaxAdInfo>& maxAdData);
  void logAdmobData(AdStatus adStatus, AdFormats adFormat, const std::string& placeholderName,
                    const std::optional<AdmobPaidValue>& admobData);
  bool isByteBrewInitialized();
  void AdWatched(AdFormats adFormat);
  void ResetAds();
  void initializeForiOS() {}  // nothing to do on this platform
  // "Quillora BB:: " + msg, straight to the engine's log.
  void log(const std::string& msg);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // False (after saying so) while the facade's EnableByteBrew is off.
  bool enabled();
  void fetchRemoteConfig();
  platform::Routine retryFetch();
  void onRemoteConfig();
  void trackAdEvent(AdFormats adFormat, const std::string& placeholderName);
  std::int64_t localNowMillis() const;
  void facadeLog(const std::string& msg);

  static inline ByteBrewHelper* instance_ = nullptr;
  platform::SecondAnalytics* service_ = nullptr;
  // Answers of the service may come after this object is gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
