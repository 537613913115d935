/*
 * Brings up Firebase and spreads its remote configuration over the ads layer. The start is a chain
 * in which each step begins in the answer to the one before: dependency check, defaults, fetch,
 * activation, then FetchComplete, which applies the values. Until the defaults step has answered,
 * the public getters return the caller's default. The engine, the Firebase service and the
 * attribution start come in through links_, and each is checked before the chain begins to use it.
 */
#include "analytics/FirebaseManager.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <utility>

#include "monetisation/AdType.h"
#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "monetisation/Utf16Length.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// Must stay readable by RootObject::parse: the constructor takes the first thresholds from it. It
// is also the default given to Firebase for LTVjson_Android until a remote text replaces LTVjson.
const std::string FirebaseManager::kDefaultLtvJson = R"({
    "ltvjson": {
        "AdLTV_OneDay_Top10Percent": 0.035131999931763858,
        "AdLTV_OneDay_Top20Percent": 0.013849999872036278,
        "AdLTV_OneDay_Top30Percent": 0.0071549999993294477,
        "AdLTV_OneDay_Top40Percent": 0.0039739999629091471,
        "AdLTV_OneDay_Top50Percent": 0.0024639999028295279
    }
})";

FirebaseManager& FirebaseManager::Instance() {
  if (!_Instance) _Instance = std::make_unique<FirebaseManager>();
  return *_Instance;
}

// Replaces the object, so references from earlier Instance() calls are no longer valid.
FirebaseManager& FirebaseManager::ResetInstance() {
  _Instance = std::make_unique<FirebaseManager>();
  return *_Instance;
}

// Reads the built-in text at once, so the thresholds are filled before any start or fetch.
FirebaseManager::FirebaseManager() : LTVjson(kDefaultLtvJson) {
  readLtvThresholds();
}

void FirebaseManager::log(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

void FirebaseManager::engineInfo(const std::string& text) {
  if (links_.engine != nullptr) links_.engine->log().info(text);
}

// Goes to the engine's log rather than the facade's, so a failed start is reported even when there
// is no facade.
void FirebaseManager::engineError(const std::string& text) {
  if (links_.engine != nullptr) links_.engine->log().error(text);
}

// Hands back a reference, so an assignment reaches the linked flag when there is one and the
// manager's own flag otherwise.
bool& FirebaseManager::canCheckCountryForAds() {
  return links_.canCheckCountryForAds != nullptr ? *links_.canCheckCountryForAds
                                                 : ownCanCheckCountryForAds_;
}

// ---- Start.

void FirebaseManager::InitializeFirebase() {
  readLtvThresholds();
  if (links_.engine != nullptr) {
    // The bundled ads configuration is the fallback that FetchComplete uses when no remote text
    // can be read; a missing resource leaves it empty.
    AdsJson = links_.engine->resources()
                  .loadText(std::string(PlaceholderReader::jsonFileName))
                  .value_or(std::string());
  }
  Quillora* facade = Quillora::Instance();
  // Started before the dependency check, so the timer is already running if Firebase never
  // answers.
  if (canCallStartUpScene && facade != nullptr) facade->startFirebaseBackupCoroutine();
  if (links_.firebase == nullptr) {
    // Nothing will ever answer; the backup timer lets the start-up through.
    engineError("Could not resolve all Firebase dependencies: no Firebase service");
    return;
  }
  links_.firebase->checkAndFixDependencies(
      [this](const std::string& status) { onDependencies(status); });
}

void FirebaseManager::onDependencies(const std::string& status) {
  // Without Firebase the chain ends here, but open ads, the internet check and attribution still
  // start. Attribution is told through false that Firebase is not there.
  if (status != platform::Firebase::kAvailable) {
    engineError(fmt::format("Could not resolve all Firebase dependencies: {}", status));
    if (Quillora* facade = Quillora::Instance()) {
      facade->StartOpenAdLogic("Call from Default");
      facade->isInternetAvailable();
    }
    if (links_.initAppsFlyer) links_.initAppsFlyer(false);
    return;
  }
  // Emptied first, so a repeated start does not carry over entries from the last one.
  defaults.clear();
  defaults["canCheckCountryForAds"] = canCheckCountryForAds();
  defaults["LTVjson_Android"] = LTVjson;
  defaults["AdsConfig"] = AdsJson;
  // The game's hook runs once the manager's own entries are in and before setDefaults takes the
  // map.
  callFirebaseCustomDefaults();
  links_.firebase->remoteConfig().setDefaults(defaults, [this](bool) { onDefaultsSet(); });
}

void FirebaseManager::callFirebaseCustomDefaults() {
  if (customRemoteValuesFuntion) {
    customRemoteValuesFuntion(defaults);
    log("Custom Default Values Set.");
  } else {
    log("Firebase Default Set Values Funtion is Null, is this intentional?");
  }
}

void FirebaseManager::onDefaultsSet() {
  // Ready even when setting the defaults failed: the fetch still runs.
  _FirebaseOkToUse = true;
  log("Firebase is ready");
  // The getters already read the service from here on, before the fetch has answered.
  links_.firebase->remoteConfig().fetch(
      kCacheExpirySeconds, [this](platform::FirebaseFetchOutcome outcome) { onFetched(outcome); });
}

void FirebaseManager::onFetched(platform::FirebaseFetchOutcome outcome) {
  // Activation is tried whatever the fetch's outcome, so values from an earlier fetch can still be
  // put to use.
  links_.firebase->remoteConfig().activate([this, outcome](bool activated) {
    if (!activated) {
      log("Firebase Remote Config activation failed, remote values not applied.");
      return;
    }
    FetchComplete(outcome);
  });
}

// ---- Completion: runs whatever the fetch's outcome, on the values now active.

void FirebaseManager::FetchComplete(platform::FirebaseFetchOutcome) {
  // A value of the wrong type is logged by remoteBool and leaves the current flag as it was.
  if (auto value = remoteBool("canCheckCountryForAds")) canCheckCountryForAds() = *value;

  if (auto value = remoteString("AdsConfig")) AdsJson = *value;
  // A text at or below the minimum length is not passed on, so the reader keeps the configuration
  // it has.
  if (Utf16Length(AdsJson) > kMinRemoteAdsConfigLength) {
    PlaceholderReader::Instance().setRemoteJson(AdsJson);
  }

  Quillora* facade = Quillora::Instance();
  // Has to follow the hand-over above, because the settings are looked up through
  // PlaceholderReader.
  applyConfigs(facade);

  if (auto value = remoteString("LTVjson_Android")) LTVjson = *value;

  if (facade != nullptr && links_.engine != nullptr) {
    // Written after applyConfigs, so the saved flag includes whatever that step changed in the
    // facade.
    links_.engine->prefs().setInt("EnableNoInternetCheck", facade->EnableNoInternetCheck ? 1 : 0);
  }
  // The game's hook runs after the ads settings are applied, so it can rely on them.
  if (setGameLogicRemoteValuesFuntion) setGameLogicRemoteValuesFuntion();

  if (facade != nullptr) {
    logCompletion(*facade);
    // The IDs are replaced after the configuration step, which could otherwise overwrite them, and
    // before StartOpenAdLogic below, so that its first request can already use them.
    if (facade->isTestModeEnabled) {
      facade->AdmobBannerID = "ca-app-pub-3940256099942544/6300978111";
      facade->AdmobBigBannerID = "ca-app-pub-3940256099942544/6300978111";
      facade->AdmobOpenAdID = "ca-app-pub-3940256099942544/3419835294";
      facade->AdmobInterID = "ca-app-pub-3940256099942544/1033173712";
      facade->AdmobRVideoID = "ca-app-pub-3940256099942544/5224354917";
      facade->AdmobRVInterID = "ca-app-pub-3940256099942544/5354046379";
    }
    // Opens the time gate right away instead of adTimerInter seconds after start.
    facade->lastAdShownTime -= std::chrono::seconds(facade->adTimerInter);
    log("Setting LAST at Fetch Complete.");
  }
  if (links_.initAppsFlyer) links_.initAppsFlyer(true);
  if (facade != nullptr) {
    facade->StartOpenAdLogic("Call from Default");
    facade->isInternetAvailable();
  }
  // Works out the thresholds from the LTVjson taken above; until this line the fields still hold
  // those of the previous reading.
  readLtvThresholds();
}

// Without a facade the review and log switches are still applied; without a configuration record
// nothing is changed.
void FirebaseManager::applyConfigs(Quillora* facade) {
  const auto found = PlaceholderReader::Instance().configRecord();
  if (!found) {
    // The rest of the completion step does not depend on these settings.
    log("Configs section not found in the ads configuration, settings not applied.");
    return;
  }
  const AdType& config = *found;
  if (facade != nullptr) facade->applyConfigSettings(config);
  // Kept here as well, for logCompletion to fall back on when there is no review manager.
  enableInAppReview_ = config.SDKEnableInAppReview;
  if (links_.setEnableInAppReview) links_.setEnableInAppReview(config.SDKEnableInAppReview);
  applyLogSwitches(config);
}

void FirebaseManager::applyLogSwitches(const AdType& config) {
  logAdRequests = config.LogAdRequests;
  logBannerAdData = config.LogBannerAdData;
}

void FirebaseManager::logCompletion(const Quillora& f) {
  // The review manager's own switch: the local read sets it too, not only this step.
  const GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  const bool enableInAppReview = review != nullptr ? review->EnableInAppReview : enableInAppReview_;
  // Values are matched to the text by position, so a new field needs its argument at the same
  // place in the list.
  log(fmt::format(
      "FirebaseFetchData:Complete: EnableLogs:{} TestMode:{} MoreBanner: {} QC: {} AdTimer: {}S "
      "enableFirebaseLogs:{} maxWaitToShowOpenAd:{} EnableReview:{} UserReviewLevelNo:{} "
      "ForceUpdate:{} EnableNoInternetCheck:{} logAdRequests:{} logBannerAdData:{} "
      "EnableAdBreak:{} AdBreakTimer:{} ByPassDialog:{} LogExEventstraAf:{}",
      TrueFalse(f.EnableLogs), TrueFalse(f.isTestModeEnabled), TrueFalse(f.DoubleBannerAds),
      TrueFalse(f.EnableQualityControl), f.adTimerInter, TrueFalse(f.enableFirebaseLogs),
      f.maxWaitToShowOpenAd, TrueFalse(enableInAppReview), f.UserReviewLevelNo,
      TrueFalse(f.EnableForceUpdate), TrueFalse(f.EnableNoInternetCheck), TrueFalse(logAdRequests),
      TrueFalse(logBannerAdData), TrueFalse(f.EnableAdBreak), f.AdBreakTimer,
      TrueFalse(f.byPassCutomRateUsDialog), TrueFalse(f.LogAFExtraEvents)));
}

// Called at construction, at start and after the fetch. A text that cannot be parsed changes
// nothing, so the last good thresholds stay in use.
void FirebaseManager::readLtvThresholds() {
  auto parsed = RootObject::parse(LTVjson);
  if (!parsed) return;
  ltvData = parsed;
  // A text that parses but lacks this section replaces ltvData and leaves the five numbers alone.
  if (!parsed->ltvjson) return;
  const LTVData& d = *parsed->ltvjson;
  LtvDay1Top10 = d.AdLTV_OneDay_Top10Percent;
  LtvDay1Top20 = d.AdLTV_OneDay_Top20Percent;
  LtvDay1Top30 = d.AdLTV_OneDay_Top30Percent;
  LtvDay1Top40 = d.AdLTV_OneDay_Top40Percent;
  LtvDay1Top50 = d.AdLTV_OneDay_Top50Percent;
}

// ---- Remote values.

void FirebaseManager::reportWrongType(const std::string& key, std::string_view type,
                                      const std::string& text) {
  // The quotes make an empty or blank value visible in the log.
  log(fmt::format("Remote value of {} is not {}: \"{}\"", key, type, text));
}

// Empty both when there is no service and when the value is not a bool, so callers need a single
// check to keep what they have. The long and double readers work the same way.
std::optional<bool> FirebaseManager::remoteBool(const std::string& key) {
  if (links_.firebase == nullptr) return std::nullopt;
  const auto value = links_.firebase->remoteConfig().getValue(key);
  auto read = value.asBool();
  if (!read) reportWrongType(key, "a bool", value.asString());
  return read;
}

std::optional<std::int64_t> FirebaseManager::remoteLong(const std::string& key) {
  if (links_.firebase == nullptr) return std::nullopt;
  const auto value = links_.firebase->remoteConfig().getValue(key);
  auto read = value.asLong();
  if (!read) reportWrongType(key, "a 64-bit integer", value.asString());
  return read;
}

std::optional<double> FirebaseManager::remoteDouble(const std::string& key) {
  if (links_.firebase == nullptr) return std::nullopt;
  const auto value = links_.firebase->remoteConfig().getValue(key);
  auto read = value.asDouble();
  if (!read) reportWrongType(key, "a number", value.asString());
  return read;
}

// Any value can be read as text, so there is no wrong type to report; the result is empty only
// without a service.
std::optional<std::string> FirebaseManager::remoteString(const std::string& key) {
  if (links_.firebase == nullptr) return std::nullopt;
  return links_.firebase->remoteConfig().getValue(key).asString();
}

// The default comes back in three cases: Firebase not ready, no service, or a value that is not a
// whole number. Only a value really read is logged.
std::int64_t FirebaseManager::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const auto value = remoteLong(key);
  if (!value) return DefaultValue;
  log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, *value));
  return *value;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const auto value = remoteBool(key);
  if (!value) return DefaultValue;
  log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, TrueFalse(*value)));
  return *value;
}

double FirebaseManager::getValueDouble(const std::string& key, double DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, DefaultValue));
  // A remote value that is not a number is reported by remoteDouble and then replaced by the
  // default.
  return remoteDouble(key).value_or(DefaultValue);
}

std::string FirebaseManager::getValueString(const std::string& key,
                                            const std::string& DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, DefaultValue));
  return remoteString(key).value_or(DefaultValue);
}

// ---- Game hooks.

void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(
    RemoteValuesFn _customRemoteValuesFuntion, std::function<void()> GameLogicRemoteValuesFuntion) {
  // The first hook runs just before the defaults are set and the second during FetchComplete, so
  // each must be stored before its step to have an effect. A call replaces both, even with empty
  // functions.
  customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
  setGameLogicRemoteValuesFuntion = std::move(GameLogicRemoteValuesFuntion);
}

void FirebaseManager::updateSessionNumber() {
  // The facade's own count, on the facade's engine.
  if (Quillora* facade = Quillora::Instance()) facade->countSession();
}

bool FirebaseManager::shouldShowOpenAdsOnStartUpBasedOnSessionNumber() {
  const auto section =
      PlaceholderReader::Instance().getPlceHolderObj(PlaceholderReader::OpenAdPlaceHolder);
  const Quillora* facade = Quillora::Instance();
  // The session number is a lower bound: with LaunchOpenAdSessionNumber at 3, session 2 gets
  // false, while session 3 and later get true as long as ShowOnLaunch is on. A missing section or
  // facade also gives false.
  const bool show = section && facade != nullptr &&
                    facade->SDKsessionNumber >= section->OpenAd.LaunchOpenAdSessionNumber &&
                    section->OpenAd.ShowOnLaunch;
  log(show ? "Session Check Matched for OpenAds. Should Show OpenAds."
           : "OpenAds are Disabled because of Session Numbers.");
  return show;
}
