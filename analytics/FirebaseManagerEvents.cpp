// The analytics operations of FirebaseManager.
#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/ByteBrewHelper.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"

namespace {

// The plain event methods log this line. The ad, level and power-up methods log kHasIssues for the
// same state, so the wording in a log shows which group was called.
constexpr const char* kNotReady = "Firebase is not Ready to use for Analytics.";
constexpr const char* kHasIssues = "Firebase has issues cannot log Event.";
constexpr const char* kCustomLogsDisabled =
    "Firebase Custom Logs are Disabled. No Custom event will be logged.";
// Fills the fields for which a call has no data, so an ad event keeps the same set of parameters
// whatever its status.
constexpr const char* kNotAvailable = "N.A";

// The facade's switches, or their creation values while there is no facade.
struct Switches {
  // With no facade, Firebase events still go out while the ByteBrew copies and the extra
  // attribution event stay off.
  bool enableFirebaseLogs = true;
  bool EnableByteBrew = false;
  bool LogAFExtraEvents = false;
};

// Takes a fresh copy on each call, so a switch changed on the facade applies from the next event,
// while one logging call keeps the values it read at its start.
Switches switches() {
  Switches s;
  if (const Quillora* facade = Quillora::Instance()) {
    s.enableFirebaseLogs = facade->enableFirebaseLogs;
    s.EnableByteBrew = facade->EnableByteBrew;
    s.LogAFExtraEvents = facade->LogAFExtraEvents;
  }
  return s;
}

// A failure is logged as `failureLine`, its text and `after` (empty for most operations).
template <class F>
void guarded(FirebaseManager& manager, const char* failureLine, F&& body,
             std::string_view after = {}) {
  // The body runs to its end or to its first exception before guarded returns, which is why
  // callers can pass lambdas that capture their arguments by reference. An exception skips the
  // rest of the body: if the ByteBrew copy throws, the Firebase event after it is not sent, but
  // the game code that logged the event carries on.
  try {
    body();
  } catch (const std::exception& e) {
    manager.log(std::string(failureLine) + e.what() + std::string(after));
  } catch (...) {
    manager.log(std::string(failureLine) + "unknown error" + std::string(after));
  }
}

}  // namespace

std::string_view FirebaseManager::name(AdFormats value) {
  constexpr std::string_view names[] = {"Banner",        "MedRect",       "OpenAd",
                                        "Interestitial", "RewardedVideo", "RewardedInterestitial"};
  // The array is indexed by the enumerator's number, so its order must match the declaration of
  // AdFormats: RewardedVideo is 4 and picks the fifth entry. A new enumerator needs its name at
  // the same position, since there is no range check. The views point at string literals, so they
  // stay valid after the local array is gone.
  return names[static_cast<int>(value)];
}

std::string_view FirebaseManager::name(AdStatus value) {
  constexpr std::string_view names[] = {"AdRequest", "AdClick", "AdPaid", "AdFailedToShow"};
  // These texts double as Firebase event names in sendAdData, so changing one renames the event in
  // the reports.
  return names[static_cast<int>(value)];
}

std::string_view FirebaseManager::name(LevelType value) {
  constexpr std::string_view names[] = {"Classic", "Boss",  "Multiplayer", "Challenge", "MetaGame",
                                        "Puzzle",  "Mode1", "Mode2",       "Mode3"};
  return names[static_cast<int>(value)];
}

std::string_view FirebaseManager::name(LevelStatus value) {
  constexpr std::string_view names[] = {"LevelStart", "LevelFailed", "LevelComplete", "LevelSkip"};
  // logLevelProgression uses these texts as event names and also keeps the latest one in
  // currentLevelStatus.
  return names[static_cast<int>(value)];
}

std::string_view FirebaseManager::name(LevelFailReason value) {
  constexpr std::string_view names[] = {"NotApplicable", "OutOfTime", "OutOfMoves", "Collided",
                                        "OutOfHealth"};
  return names[static_cast<int>(value)];
}

std::string_view FirebaseManager::name(PowerUpNames value) {
  constexpr std::string_view names[] = {"PowerUp1", "PowerUp2", "PowerUp3", "PowerUp4",
                                        "PowerUp5", "PowerUp6", "PowerUp7", "PowerUp8",
                                        "PowerUp9", "PowerUp10"};
  // The standard name goes out beside the game's own name for the power-up, so both can be read
  // from one event.
  return names[static_cast<int>(value)];
}

ByteBrewHelper* FirebaseManager::byteBrewWhenEnabled() const {
  // Testing the link before calling it matters, because calling an empty std::function throws. The
  // helper itself may still be null, so callers check the result as well.
  if (!switches().EnableByteBrew || !links_.byteBrewHelper) return nullptr;
  return links_.byteBrewHelper();
}

// ---- Plain events.

void FirebaseManager::logEvent(const std::string& eventName) {
  // The ByteBrew copy comes before the readiness test, so it goes out even when Firebase is not
  // ready. The enableFirebaseLogs switch is not consulted here or in the two single-parameter
  // methods; it governs the ad-data, level and power-up events.
  guarded(*this, "Firebasebase Exception while logging Event ", [&] {
    if (auto* bb = byteBrewWhenEnabled()) bb->logEvent(eventName);
    if (_FirebaseOkToUse) {
      links_.firebase->analytics().logEvent(eventName);
      log("FBEvent Loged: " + eventName);
    } else {
      log(kNotReady);
    }
  });
}

void FirebaseManager::logEventWithStringValueParameter(const std::string& eventName,
                                                       const std::string& parameterName,
                                                       const std::string& parameterValue) {
  guarded(*this, "Firebasebase Exception while logging String Param Event ", [&] {
    if (auto* bb = byteBrewWhenEnabled()) {
      bb->logCustomEvent(eventName, parameterName, parameterValue);
    }
    if (!_FirebaseOkToUse) {
      log(kNotReady);
      return;
    }
    // A parameter needs both a name and a value. With "shop", "item" and an empty value, Firebase
    // receives the bare event "shop" and no success line is logged, while ByteBrew has already
    // been given all three texts.
    if (!parameterName.empty() && !parameterValue.empty()) {
      links_.firebase->analytics().logEvent(eventName, parameterName, parameterValue);
      log(fmt::format("FBEvent Loged Parameterized: {} {} {}", eventName, parameterName,
                      parameterValue));
    } else {
      links_.firebase->analytics().logEvent(eventName);
    }
  });
}

void FirebaseManager::logEventWithIntValueParameter(const std::string& eventName,
                                                    const std::string& parameterName,
                                                    int parameterValue) {
  guarded(*this, "Firebasebase Exception while logging Event Int Param ", [&] {
    if (auto* bb = byteBrewWhenEnabled()) {
      bb->logCustomEvent(eventName, parameterName, std::to_string(parameterValue));
    }
    if (!_FirebaseOkToUse) {
      log(kNotReady);
      return;
    }
    // Only the name is tested, because every int is a usable value: 0 is sent as a parameter like
    // any other number.
    if (!parameterName.empty()) {
      links_.firebase->analytics().logEvent(eventName, parameterName, parameterValue);
      log(fmt::format("FBEvent Loged Parameterized: {} {} {}", eventName, parameterName,
                      parameterValue));
    } else {
      links_.firebase->analytics().logEvent(eventName);
    }
  });
}

// ---- Ad data.

void FirebaseManager::sendAdData(AdStatus adStatus,
                                 const platform::AnalyticsParameters& parameters) {
  // Makes no checks of its own. Callers must have passed the _FirebaseOkToUse test first and must
  // run inside guarded.
  links_.firebase->analytics().logEvent(std::string(name(adStatus)), parameters);
}

namespace {

using Value = std::variant<std::string, std::int64_t, double>;

// The ten parameters of an ad-data event, "LevelNo" twice.
platform::AnalyticsParameters adDataParameters(std::string placeholder, std::int64_t levelNo,
                                               std::string adSource, std::string platformName,
                                               std::string unitName, std::string currency,
                                               Value value, std::string levelType,
                                               std::string_view format) {
  // "value" can hold text or a number: a payment sends its amount as a double, and an event
  // without one sends the text "N.A". The strings arrive by value so that they can be moved into
  // the list.
  return {{"Placeholder", std::move(placeholder)},
          {"LevelNo", levelNo},
          {"AdSource", std::move(adSource)},
          {"AdPlatform", std::move(platformName)},
          {"AdUnitName", std::move(unitName)},
          {"Currency", std::move(currency)},
          {"value", std::move(value)},
          {"LevelNo", levelNo},
          {"LevelType", std::move(levelType)},
          {"AdFormat", std::string(format)}};
}

}  // namespace

// Copies the event to ByteBrew, then passes two gates, the facade's log switch and Firebase's
// readiness, before building the Firebase event. The logAdRequests and logBannerAdData switches
// are not read here; they apply to logMaxAdData.
void FirebaseManager::logAdmobData(AdStatus adStatus, AdFormats adFormat,
                                   Placeholders placeholderName,
                                   const std::optional<AdmobPaidValue>& admobData) {
  guarded(
      *this, "Firebasebase Exception while logging AdmobData ",
      [&] {
        const std::string placeholder(PlaceholderName(placeholderName));
        const Switches s = switches();
        // Without payment data ByteBrew gets no copy, though the Firebase event can still go out
        // with "N.A" fields.
        if (auto* bb = admobData ? byteBrewWhenEnabled() : nullptr) {
          bb->logAdmobData(adStatus, adFormat, placeholder, admobData);
        }
        if (!s.enableFirebaseLogs) {
          engineInfo(kCustomLogsDisabled);
          return;
        }
        if (!_FirebaseOkToUse) {
          log(kHasIssues);
          return;
        }
        // Both conditions are needed: data passed with an AdClick is not reported as revenue, and
        // an AdPaid without data must not dereference the empty optional. For a payment,
        // valueMicros is in millionths of the currency unit, so 12500 becomes 0.0125.
        const bool paid = adStatus == AdStatus::AdPaid && admobData.has_value();
        // Single precision, as the payment is reported everywhere else.
        const float amount = paid ? static_cast<float>(admobData->valueMicros) / 1000000.0f : 0.0f;
        sendAdData(adStatus, adDataParameters(
                                 placeholder, currentLevelNumber, kNotAvailable, "Admob",
                                 kNotAvailable, paid ? admobData->currencyCode : kNotAvailable,
                                 paid ? Value(static_cast<double>(amount)) : Value(kNotAvailable),
                                 currentLevelType, name(adFormat)));
        // This hand-off sits behind both gates and after the send, so it is reached only when the
        // Firebase call returned without throwing. The link is optional and is tested because an
        // empty one would throw.
        if (paid && links_.updateUserLevelLTV) {
          links_.updateUserLevelLTV(amount, std::string(name(adFormat)));
        }
        log(fmt::format("Admob Ad Data Log to Firebase Successful for event {}", name(adStatus)));
      },
      name(adStatus));
}

void FirebaseManager::logMaxAdImpression(const platform::MaxAdInfo& info) {
  // Returns silently, unlike the other event methods, and reads none of the facade's switches.
  // Revenue is passed on unchanged, with the currency fixed as USD.
  if (!isFirebaseOkToUse() || links_.firebase == nullptr) return;
  guarded(*this, "Firebasebase Exception while logging ad_impression ", [&] {
    links_.firebase->analytics().logEvent("ad_impression",
                                          {{"ad_platform", std::string("AppLovin")},
                                           {"ad_source", info.networkName},
                                           {"ad_unit_name", info.adUnitId},
                                           {"ad_format", info.format},
                                           {"value", info.revenue},
                                           {"currency", std::string("USD")}});
  });
}

void FirebaseManager::logMaxAdData(AdStatus adStatus, AdFormats adFormat,
                                   Placeholders placeholderName,
                                   const std::optional<MaxAdInfo>& maxAdData) {
  guarded(*this, "Firebasebase Exception while logging MaxData ", [&] {
    const std::string placeholder(PlaceholderName(placeholderName));
    const Switches s = switches();
    // The copy is made ahead of all the gates below, so requests and banner events that are held
    // back from Firebase still reach ByteBrew whenever they carry data.
    if (auto* bb = maxAdData ? byteBrewWhenEnabled() : nullptr) {
      bb->logMaxAdData(adStatus, adFormat, placeholder, maxAdData);
    }
    if (!s.enableFirebaseLogs) {
      engineInfo(kCustomLogsDisabled);
      return;
    }
    // This switch and the banner one are off by default. The return leaves the whole method, so a
    // banner payment with logBannerAdData off sends no Firebase event and makes no lifetime-value
    // hand-off.
    if (adStatus == AdStatus::AdRequest && !logAdRequests) {
      log("Not logging ADREQUESTS to FB");
      return;
    }
    if (adFormat == AdFormats::Banner && !logBannerAdData) {
      log("Not logging BannerAd Data to FB");
      return;
    }
    if (!_FirebaseOkToUse) {
      log(kHasIssues);
      return;
    }
    const std::string successLine =
        fmt::format("Max Request Data Log Successful to Firebase with Event {}", name(adStatus));
    // These two statuses can occur with no ad loaded, so the branch never reads maxAdData, and the
    // placeholder, source, unit and value all go out as "N.A" even if data was passed.
    if (adStatus == AdStatus::AdRequest || adStatus == AdStatus::AdFailedToShow) {
      sendAdData(adStatus, adDataParameters(kNotAvailable, currentLevelNumber, kNotAvailable, "Max",
                                            kNotAvailable, "USD", Value(kNotAvailable),
                                            currentLevelType, name(adFormat)));
      log(successLine);
    } else if (maxAdData) {
      sendAdData(adStatus,
                 adDataParameters(placeholder, currentLevelNumber, maxAdData->networkName, "Max",
                                  maxAdData->adUnitIdentifier, "USD", Value(maxAdData->revenue),
                                  currentLevelType, name(adFormat)));
      log(successLine);
      // A click event also carries the ad's revenue in "value", but only AdPaid hands it on, so
      // one ad that is both clicked and paid is added once.
      if (adStatus == AdStatus::AdPaid && links_.updateUserLevelLTV) {
        links_.updateUserLevelLTV(static_cast<float>(maxAdData->revenue),
                                  std::string(name(adFormat)));
      }
    } else {
      log("Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check "
          "Integration.");
    }
  });
}

// ---- Levels and power-ups.

void FirebaseManager::logLevelProgression(LevelStatus levelStatus, LevelType levelType,
                                          int LevelNumber, LevelFailReason levelFailReason) {
  guarded(*this, "Firebasebase Exception while logging progressions ", [&] {
    log(fmt::format("ProgressionEvent::{}:{}:{}: {}", name(levelStatus), name(levelType),
                    LevelNumber, name(levelFailReason)));
    // The level state is stored before any switch is tested, because later ad and power-up events
    // read it. It must be kept even when this event itself goes nowhere.
    currentLevelNumber = LevelNumber;
    currentLevelStatus = std::string(name(levelStatus));
    currentLevelType = std::string(name(levelType));
    const Switches s = switches();
    // Depends on its own switch and link alone, so turning off enableFirebaseLogs does not stop
    // it.
    if (s.LogAFExtraEvents && links_.appsFlyerEvent) {
      links_.appsFlyerEvent("af_level_achieved",
                            {{"af_level", std::to_string(currentLevelNumber)}});
    }
    if (auto* bb = byteBrewWhenEnabled()) {
      bb->logLevelProgression(levelStatus, levelType, LevelNumber, levelFailReason);
    }
    if (!s.enableFirebaseLogs) {
      engineInfo(kCustomLogsDisabled);
    } else if (!_FirebaseOkToUse) {
      log(kHasIssues);
    } else {
      // The status is the event name. Completing boss level 12 sends "LevelComplete" with
      // LevelType "Boss", LevelNo 12 and LevelFailReason "NotApplicable", if that is the reason
      // the caller passed.
      links_.firebase->analytics().logEvent(
          currentLevelStatus, {{"LevelType", currentLevelType},
                               {"LevelNo", std::int64_t{currentLevelNumber}},
                               {"LevelFailReason", std::string(name(levelFailReason))}});
    }
  });
}

void FirebaseManager::logPowerUpUsage(PowerUpNames PowerUpNameStanderdized,
                                      const std::string& powerUpNameAsPerGame) {
  guarded(*this, "Firebasebase Exception while logging PowerUp Usage ", [&] {
    const std::string standard(name(PowerUpNameStanderdized));
    const Switches s = switches();
    if (auto* bb = byteBrewWhenEnabled()) {
      bb->logPowerUpUsage(PowerUpNameStanderdized, powerUpNameAsPerGame);
    }
    if (!s.enableFirebaseLogs) {
      engineInfo(kCustomLogsDisabled);
      return;
    }
    // The level number and type come from the last logLevelProgression call; before the first one
    // they are -1 and "Default". The line is written before the readiness test, so the usage shows
    // in the log even when Firebase cannot take it.
    log(fmt::format("PowerUp Used::: {}:::{}LevelNo:{}LevelType:{}", standard, powerUpNameAsPerGame,
                    currentLevelNumber, currentLevelType));
    if (!_FirebaseOkToUse) {
      log(kHasIssues);
      return;
    }
    links_.firebase->analytics().logEvent("PowerUpUsed",
                                          {{"LevelType", currentLevelType},
                                           {"LevelNo", std::int64_t{currentLevelNumber}},
                                           {"StandardPowerUpName", standard},
                                           {"GamePowerUpName", powerUpNameAsPerGame}});
  });
}
