// The logging operations of ByteBrewHelper.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

#include "analytics/ByteBrewHelper.h"
#include "platform/SecondAnalytics.h"

namespace {

using FM = FirebaseManager;

// Plain decimal text, shortest that reads back the same: a small revenue such as 0.00002 must
// not go out as "2e-05".
template <typename Number>
std::string Text(Number value) {
  // Infinity and NaN have no decimal digits to write out, so they are left to fmt.
  if (!std::isfinite(value)) return fmt::format("{}", value);
  char text[400];  // the largest double written out in full has 309 digits
  // The value keeps its own type here: the float 0.0025 gives "0.0025", while the same float
  // widened to double would bring out a long tail of extra digits.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return end.ec == std::errc{} ? std::string(text, end.ptr) : fmt::format("{}", value);
}

}  // namespace

void ByteBrewHelper::logEvent(const std::string& eventName) {
  // Unlike the level, power-up and ad methods, this one and logCustomEvent do not wait for the
  // service to be initialized; they only need it to exist.
  if (!enabled() || service_ == nullptr) return;
  service_->newCustomEvent(eventName);
}

void ByteBrewHelper::logCustomEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  if (!enabled() || service_ == nullptr) return;
  service_->newCustomEvent(eventName, {{parameterName, parameterValue}});
}

void ByteBrewHelper::logLevelProgression(FM::LevelStatus levelStatus, FM::LevelType levelType,
                                         int LevelNumber, FM::LevelFailReason levelFailReason) {
  if (!enabled()) return;
  // Stored before the readiness check, so that later power-up and ad events carry the right level
  // even when this event itself is dropped.
  currentLevelNumber = LevelNumber;
  currentLevelStatus = std::string(FM::name(levelStatus));
  currentLevelType = std::string(FM::name(levelType));
  if (!isByteBrewInitialized()) {
    facadeLog("ByteBrew has issues cannot log Event.");
    return;
  }
  const std::string number = std::to_string(LevelNumber);
  const std::string& type = currentLevelType;
  if (levelStatus == FM::LevelStatus::LevelStart) {
    // The clock and the ad counters start again here, and the end of the level reports what has
    // gathered since. A level start itself therefore carries neither time nor counts.
    LevelStartTime = localNowMillis();
    ResetAds();
    service_->newCustomEvent("LevelStart", {{"LevelNo", number}, {"LevelType", type}});
    service_->newProgressionEvent(platform::SecondAnalyticsProgression::Started, type, number);
    log(fmt::format("LevelStart : {} : {}", type, number));
    return;
  }
  // Taken once, so the event and the log line agree. After 12,345 ms with one interstitial and two
  // rewarded ads, the line ends in "12.345Sec : 1INT : 2RV".
  const std::string seconds = Text(TimeTakenInSeconds());
  const std::string inter = std::to_string(totalInterestitialAds);
  const std::string rewarded = std::to_string(totalRewardedVideoAds);
  platform::SecondAnalyticsParameters parameters{{"LevelNo", number},
                                                 {"LevelType", type},
                                                 {"TimeTaken", seconds},
                                                 {"InterWatched", inter},
                                                 {"RVWatched", rewarded}};
  const std::string status = currentLevelStatus;
  const std::string line = fmt::format("{} : {} : {} : {}Sec : {}INT : {}RV", status, type, number,
                                       seconds, inter, rewarded);
  switch (levelStatus) {
    case FM::LevelStatus::LevelFailed: {
      const std::string reason(FM::name(levelFailReason));
      // Only a failure carries a reason; for the other statuses the levelFailReason argument is
      // ignored.
      parameters.emplace_back("FailReason", reason);
      service_->newCustomEvent(status, parameters);
      service_->newProgressionEvent(platform::SecondAnalyticsProgression::Failed, type, number);
      log(line + " : " + reason);
      break;
    }
    case FM::LevelStatus::LevelComplete:
      service_->newCustomEvent(status, parameters);
      service_->newProgressionEvent(platform::SecondAnalyticsProgression::Completed, type, number);
      log(line);
      break;
    // A skipped level sends the custom event but no progression event, so for the progression
    // reports it stays started.
    case FM::LevelStatus::LevelSkip:
      service_->newCustomEvent(status, parameters);
      log(line);
      break;
    default:
      break;  // a status outside the four does nothing more
  }
}

void ByteBrewHelper::logPowerUpUsage(FM::PowerUpNames PowerUpNameStanderdized,
                                     const std::string& powerUpNameAsPerGame) {
  if (!enabled()) return;
  if (!isByteBrewInitialized()) {
    facadeLog("Bytebrew has issues cannot log Event.");
    return;
  }
  // Level number and type come from the last logLevelProgression call; before the first one they
  // are -1 and "Default".
  service_->newCustomEvent("PowerUpUsed",
                           {{"StandardPowerUpName", std::string(FM::name(PowerUpNameStanderdized))},
                            {"LevelNo", std::to_string(currentLevelNumber)},
                            {"LevelType", currentLevelType},
                            {"GamePowerUpName", powerUpNameAsPerGame}});
}

void ByteBrewHelper::logMaxAdData(AdStatus adStatus, AdFormats adFormat,
                                  const std::string& placeholderName,
                                  const std::optional<MaxAdInfo>& maxAdData) {
  if (!enabled()) return;
  if (!isByteBrewInitialized()) {
    facadeLog("ByteBrew has issues cannot log Event.");
    return;
  }
  // Every status needs ad data here, because the network, unit and revenue fields below are read
  // from it.
  if (!maxAdData) {
    log("Critical Issue Found, Max Data is Null and AdStatus is not Requesting. Check "
        "Integration.");
    return;
  }
  const std::string status(FM::name(adStatus));
  // The status name serves as the event name, so each status becomes an event of its own with the
  // same set of parameters.
  service_->newCustomEvent(status, {{"Placeholder", placeholderName},
                                    {"LevelNo", std::to_string(currentLevelNumber)},
                                    {"AdSource", maxAdData->networkName},
                                    {"AdPlatform", "Max"},
                                    {"AdUnitName", maxAdData->adUnitIdentifier},
                                    {"Currency", "USD"},
                                    {"Revenue", Text(maxAdData->revenue)},
                                    {"LevelType", currentLevelType},
                                    {"AdFormat", std::string(FM::name(adFormat))}});
  log("Max Request Data Log Successful fir ByteBrew for AdStatus " + status);
  // Only a payment counts as a watched ad. Counting requests or clicks as well would inflate the
  // totals reported at the end of the level.
  if (adStatus == AdStatus::AdPaid) {
    AdWatched(adFormat);
    trackAdEvent(adFormat, placeholderName);
  }
}

// Unlike logMaxAdData, this sends payments alone: requests, clicks and failed shows arrive without
// a paid value and end quietly below.
void ByteBrewHelper::logAdmobData(AdStatus adStatus, AdFormats adFormat,
                                  const std::string& placeholderName,
                                  const std::optional<AdmobPaidValue>& admobData) {
  if (!enabled()) return;
  if (!isByteBrewInitialized()) {
    facadeLog("Bytebrew has issues cannot log Event.");
    return;
  }
  if (!admobData) return;  // only payments carry a paid value
  // Single precision, as the payment is reported to Firebase.
  const float revenue = static_cast<float>(admobData->valueMicros) / 1000000.0f;
  // The event name is fixed, whatever adStatus says, since a paid value is what marks a payment. A
  // payment of 2500 micros becomes 0.0025 and goes out as "0.0025".
  service_->newCustomEvent("AdPaid", {{"Placeholder", placeholderName},
                                      {"LevelNo", std::to_string(currentLevelNumber)},
                                      {"AdPlatform", "Admob"},
                                      {"Currency", admobData->currencyCode},
                                      {"Revenue", Text(revenue)},
                                      {"LevelType", currentLevelType},
                                      {"AdFormat", std::string(FM::name(adFormat))}});
  log("Admob Request Data Log Successful for ByteBrew for AdStatus " +
      std::string(FM::name(adStatus)));
  // Counted with no look at adStatus, so a caller must pass a paid value once per payment, or the
  // ad is counted twice.
  AdWatched(adFormat);
  // A rewarded interstitial raises the rewarded counter above but sends no ad event, as
  // trackAdEvent has no case for it.
  trackAdEvent(adFormat, placeholderName);
}
