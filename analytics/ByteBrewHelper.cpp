/*
 * Runs the second analytics service's life cycle: start, remote values, readiness and the
 * per-level ad counters. start() initializes the service and asks for its remote values, trying
 * again every three seconds while it is not ready and the device is online. The event methods pass
 * through isByteBrewInitialized() before they use the service for level, power-up and ad events,
 * and read the counters and start time kept here.
 */
#include "analytics/ByteBrewHelper.h"

#include <utility>

#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SecondAnalytics.h"

void ByteBrewHelper::awake() {
  // A duplicate returns before it touches any shared state, and the check in onDestroy keeps its
  // removal from clearing the real instance.
  if (instance_ != nullptr && instance_ != this) {
    engine().destroy(gameObject());
    return;
  }
  instance_ = this;
  gameObject().setSurvivesSceneLoad(true);
  // Gives TimeTakenInSeconds() a starting point before the first level start is logged.
  LevelStartTime = localNowMillis();
}

void ByteBrewHelper::onDestroy() {
  *alive_ = false;
  if (instance_ == this) instance_ = nullptr;
}

void ByteBrewHelper::start() {
  // Keeps a duplicate awaiting destruction from initializing the service a second time.
  if (instance_ != this || !enabled()) return;
  if (service_ != nullptr) service_->initialize();
  fetchRemoteConfig();
}

void ByteBrewHelper::log(const std::string& msg) {
  engine().log().info("Quillora BB:: " + msg);
}

void ByteBrewHelper::facadeLog(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

bool ByteBrewHelper::enabled() {
  const Quillora* facade = Quillora::Instance();
  if (facade != nullptr && facade->EnableByteBrew) return true;
  log("ByteBrew is Disabled in Quillora Settings. Enable it to use ByteBrew.");
  return false;
}

std::int64_t ByteBrewHelper::localNowMillis() const {
  const auto& clock = engine().clock();
  // An offset of 330 minutes, for example, adds 19,800,000 ms to UTC.
  return clock.utcNowMillis() + std::int64_t{clock.utcOffsetMinutes()} * 60 * 1000;
}

double ByteBrewHelper::TimeTakenInSeconds() const {
  return static_cast<double>(localNowMillis() - LevelStartTime) / 1000.0;
}

// ---- Remote configuration.

void ByteBrewHelper::fetchRemoteConfig() {
  if (!enabled()) return;
  if (service_ != nullptr && service_->isInitialized()) {
    log("Fetching Byte Brew Remote Values");
    // The token is held weakly: the answer is dropped both after onDestroy has lowered it and once
    // the object itself is gone.
    std::weak_ptr<bool> alive = alive_;
    service_->loadRemoteConfigs([this, alive] {
      if (auto a = alive.lock(); a && *a) onRemoteConfig();
    });
    return;
  }
  log("Remote Failed. Trying Again.");
  // The retry comes back through fetchRemoteConfig, which tests everything again. The chain ends
  // when the service is ready, the switch is off or the device is offline; nothing here restarts
  // it later.
  if (engine().device().internetReachable()) engine().startRoutine(*this, retryFetch());
}

platform::Routine ByteBrewHelper::retryFetch() {
  co_await platform::WaitForSeconds(3);
  fetchRemoteConfig();
}

void ByteBrewHelper::onRemoteConfig() {
  log("Byte Brew Update Started");
  // The facade keeps the game's callback until it hands it over; take it from there meanwhile.
  const Quillora* facade = Quillora::Instance();
  if (!customRemoteValuesMethod && facade != nullptr) {
    // Kept after the first use, so later answers no longer ask the facade.
    customRemoteValuesMethod = facade->byteBrewHelperRemoteFuntion;
  }
  if (customRemoteValuesMethod) {
    customRemoteValuesMethod();
  } else {
    log("Bytebrew Remote Values are not Set.");
  }
  log("Byte Brew Update End");
}

void ByteBrewHelper::setRemoteConfigOnSuccess(std::function<void()> SuccessMethod) {
  // Only stores the callback: values that have already arrived do not trigger it. An empty
  // function brings back the facade's callback at the next answer.
  customRemoteValuesMethod = std::move(SuccessMethod);
}

bool ByteBrewHelper::isByteBrewInitialized() {
  if (!enabled()) return false;
  if (service_ == nullptr) return false;
  if (service_->isInitialized()) return true;
  // Still answers false after this call, so the event that prompted it is dropped and only later
  // ones can go out. A true result also guarantees that service_ is not null, which the event
  // methods rely on.
  service_->initialize();
  return false;
}

// ---- Counters.

void ByteBrewHelper::AdWatched(AdFormats adFormat) {
  switch (adFormat) {
    case AdFormats::RewardedVideo:
    // Both rewarded formats share one counter, reported as RVWatched at the end of a level.
    case AdFormats::RewardedInterestitial:
      ++totalRewardedVideoAds;
      break;
    case AdFormats::Interestitial:
      ++totalInterestitialAds;
      break;
    default:
      break;
  }
}

void ByteBrewHelper::ResetAds() {
  totalInterestitialAds = 0;
  totalRewardedVideoAds = 0;
}

// Uses service_ unchecked, so callers must have had true from isByteBrewInitialized() first.
void ByteBrewHelper::trackAdEvent(AdFormats adFormat, const std::string& placeholderName) {
  switch (adFormat) {
    case AdFormats::Interestitial:
      service_->trackAdEvent(platform::SecondAnalyticsAdType::Interstitial, placeholderName);
      break;
    case AdFormats::RewardedVideo:
      service_->trackAdEvent(platform::SecondAnalyticsAdType::Reward, placeholderName);
      break;
    case AdFormats::Banner:
      service_->trackAdEvent(platform::SecondAnalyticsAdType::Banner, placeholderName);
      break;
    default:
      break;  // the other formats are not ad events of this service
  }
}
