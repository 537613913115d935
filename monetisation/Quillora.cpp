/*
 * Carries the facade from creation through start-up to hand-over on destruction. The start step
 * connects the configuration reader, counts the session and preloads the main menu, which stays
 * hidden until setMainmenuScene releases it. Work requested through flags is done by update on a
 * later frame. The app-open trigger either wakes an ad controller or lets the menu through, with
 * canCallStartUpScene in the Firebase manager as the shared latch against a second run.
 */
#include "monetisation/Quillora.h"

#include <cxxabi.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>

#include "ads/GameCallback.h"
#include "analytics/ByteBrewHelper.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/AdType.h"
#include "monetisation/AppSettings.h"
#include "monetisation/GooglePlayReviewManager.h"
#include "monetisation/NoInternetDialogBuilder.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/Android.h"
#include "platform/AppAndroidClasses.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

const char* boolText(bool value) {
  return value ? "True" : "False";
}

}  // namespace

// ---- Settings.

void Quillora::applySceneSettings(const AppSettings& s) {
  SplashSceneName = s.SplashSceneName;
  MainMenuSceneName = s.MainMenuSceneName;
  // awake reads this switch, so the settings must be copied before the facade's object is
  // activated.
  EnableByteBrew = s.EnableByteBrew;
  EnableBannerOnInit = s.EnableBannerOnInit;
  isChildDirected = s.isChildDirected;
  AdmobOpenAdID = s.AdmobOpenAdID;
  AdmobBannerID = s.AdmobBannerID;
  AdmobBigBannerID = s.AdmobBigBannerID;
  AdmobInterID = s.AdmobInterID;
  AdmobRVideoID = s.AdmobRVideoID;
  AdmobRVInterID = s.AdmobRVInterID;
  ApplovinSDKKey = s.ApplovinSDKKey;
  ApplovinOpenAdID = s.ApplovinOpenAdID;
  ApplovinBannerUnitID = s.ApplovinBannerUnitID;
  ApplovinBigBannerUnitID = s.ApplovinBigBannerUnitID;
  ApplovoinInterestitialUnitID = s.ApplovoinInterestitialUnitID;
  ApplovoinInterestitialUnitIDWithoutAdmob = s.ApplovoinInterestitialUnitIDWithoutAdmob;
  ApplovoinRewardedVideoUnitID = s.ApplovoinRewardedVideoUnitID;
}

void Quillora::applyConfigSettings(const AdType& c) {
  EnableLogs = c.SDKEnableLogs;
  DoubleBannerAds = c.SDKDoubleBannerAds;
  EnableQualityControl = c.SDKEnableQualityControl;
  adTimerInter = c.SDK_adTimerInter;
  enableFirebaseLogs = c.SDKEnableFirebaseLogs;
  maxWaitToShowOpenAd = static_cast<float>(c.SDKmaxWaitToShowOpenAd);
  UserReviewLevelNo = c.UserReviewLevelNo;
  isTestModeEnabled = c.SDKTestMode;
  EnableNoInternetCheck = c.SDKEnableNoInternetCheck;
  LogAFExtraEvents = c.LogAFExtraEvents;
  EnableAdBreak = c.SDKEnableAdBreak;
  AdBreakTimer = c.SDKAdBreakTimer;
  byPassCutomRateUsDialog = c.byPassCutomRateUsDialog;
  EnableForceUpdate = c.SDKEnableForceUpdate;
  // The review manager may be absent; its switch is then skipped and the other settings still
  // apply.
  if (auto* review = GooglePlayReviewManager::Instance()) {
    review->EnableInAppReview = c.SDKEnableInAppReview;
  }
  firebase().applyLogSwitches(c);
}

// ---- The facade log.

void Quillora::log(const std::string& msg) {
  // With logs off, the first message is replaced by a single notice and later ones are dropped.
  // Nothing here raises logOnce again, so switching logs on and off does not repeat the notice.
  if (EnableLogs) {
    engine().log().info("Quillora: " + msg);
  } else if (logOnce) {
    logOnce = false;
    engine().log().info("Quillora: All Logs are Disabled");
  }
}

namespace {

// The exception's kind as a reader knows it ("platform::AndroidError"), not the ABI's code.
std::string kindOf(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the owner must release it with free rather
  // than delete.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // A failed demangling falls back to the raw name, so a log line still names the kind.
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace

// Both parts go through log, so they are silenced along with everything else when EnableLogs is
// off.
void Quillora::LogException(const std::exception* e, const std::string& msg) {
  if (!msg.empty()) log("Exception Helper Message: " + msg);
  if (e != nullptr) log("Exception: " + kindOf(*e) + ": " + e->what());
}

// The manager is looked up afresh on each call, so one handed in later takes effect at once, even
// inside lambdas made earlier.
FirebaseManager& Quillora::firebase() const {
  return firebaseManager_ != nullptr ? *firebaseManager_ : FirebaseManager::Instance();
}

UtcTime Quillora::utcNow() const {
  return UtcTime(std::chrono::milliseconds(engine().clock().utcNowMillis()));
}

// ---- Hooks.

void Quillora::awake() {
  // A facade that is already registered keeps its place. Otherwise the engine's lookup decides,
  // and this object registers itself only when the lookup finds none.
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<Quillora>();
    if (instance_ == nullptr) instance_ = this;
    instance_->gameObject().setSurvivesSceneLoad(true);
  }
  // Set before the ByteBrew early return, so the time is valid whether or not ByteBrew is used.
  lastAdShownTime = utcNow();

  if (!EnableByteBrew || (ByteBrewHelperObj != nullptr && ByteBrewHelperObj->activeSelf())) {
    log("ByteBrew is Disabled in Quillora Settings. Enable it to use ByteBrew.");
    return;
  }
  if (ByteBrewHelperObj != nullptr) ByteBrewHelperObj->setActive(true);
  log("ByteBrew Enabled at Awake.");
  ByteBrewHelper* helper = ByteBrewHelper::Instance();
  // The stored function is handed over at most once: callByteBrewRemoteOnce blocks a repeat,
  // including after setByteFuntionsForGameLogic has already delivered one.
  if (byteBrewHelperRemoteFuntion && !callByteBrewRemoteOnce && helper != nullptr) {
    callByteBrewRemoteOnce = true;
    helper->setRemoteConfigOnSuccess(byteBrewHelperRemoteFuntion);
    log("ByteBrew Remote is Set.");
  }
}

void Quillora::start() {
  auto& reader = PlaceholderReader::Instance();
  PlaceholderReaderServices services;
  services.resources = &engine().resources();
  services.engineLog = &engine().log();
  services.prefs = &engine().prefs();
  services.facadeLog = [this](const std::string& msg) { log(msg); };
  services.applyConfigs = [this](const AdType& config) { applyConfigSettings(config); };
  services.canCheckCountryForAds = [this] { return firebase().canCheckCountryForAdsSwitch(); };
  // The services must be in place before getfromFile, because the reader skips steps whose service
  // is empty.
  reader.setServices(std::move(services));
  reader.getfromFile();

  log("Start Method Called.");
  engine().startRoutine(*this, preloadMainMenu());
  SDKStartTime = utcNow();
  // The total left by earlier runs, or 0 on a first launch; it is the base to which new payments
  // are added.
  previousOnedayAdRevenueCache = engine().prefs().getFloat("userLevelLTV", 0);
  // The listener below reports only later loads, so the name of the first scene is filled in by
  // hand.
  currentActiveSceneName = SplashSceneName;
  // The callback ignores the loaded scene's name and asks for the active one, since a loaded scene
  // need not be active. The id is kept so onDisable can remove the listener.
  sceneListener_ = engine().scenes().addSceneLoadedListener(
      [this](const std::string&) { currentActiveSceneName = engine().scenes().activeScene(); });
  writeStartValues();
  ensureNoInternetDialog();
  countSession();
  requestConsent();
}

// Two values differ from the creation ones: DoubleBannerAds goes from true to false and
// EnableQualityControl from false to true. EnableLogs, the ad-break settings,
// byPassCutomRateUsDialog and LogAFExtraEvents are left as they were.
void Quillora::writeStartValues() {
  DoubleBannerAds = false;
  EnableNoInternetCheck = false;
  AdShowingAtTheMoment = false;
  EnableQualityControl = true;
  lastAdShownTime = utcNow();
  adTimerInter = 0;
  enableFirebaseLogs = true;
  AdsSDKInitialized = false;
  BigbannerBeingShown = false;
  UserReviewLevelNo = 3;
  bannerCalledBeforeInit = false;
  bannerHideCallSent = false;
  bigBannerHideCallSent = false;
  bannerBeingShown = false;
  maxWaitToShowOpenAd = 10;
  isTestModeEnabled = false;
  OpenAdCheck_BannerBeingShown = false;
  OpenAdCheck_BigBannerBeingShown = false;
  EnableForceUpdate = true;
  SDKInitCallSent = false;
}

void Quillora::countSession() {
  auto& prefs = engine().prefs();
  // With nothing stored the field itself is the base: 0 makes this session 1, while a stored 4
  // makes it 5.
  const int stored = prefs.getInt("SDKsessionNumber", SDKsessionNumber);
  // A stored count at the top of the range stays there: wrapping round would shut every
  // session gate for good.
  SDKsessionNumber = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
  prefs.setInt("SDKsessionNumber", SDKsessionNumber);
  log("User Session No is " + std::to_string(SDKsessionNumber));
}

void Quillora::ensureNoInternetDialog() {
  // A scene that brings no dialog of its own gets the standard one, kept with the facade.
  if (NoInternetDialog == nullptr) {
    NoInternetDialog = &NoInternetDialogBuilder::build(engine(), &gameObject(), screen_);
  }
}

void Quillora::update() {
  // Each flag is lowered before its action runs, so a request raised during the action survives to
  // the next frame. Several requests within one frame become one run.
  if (StartFirebaseInitialization) {
    StartFirebaseInitialization = false;
    firebase().InitializeFirebase();
  }
  if (flg_openGoogleReviewDialog) {
    flg_openGoogleReviewDialog = false;
    if (auto* review = GooglePlayReviewManager::Instance()) review->ShowRateUsDialog();
  }
  if (logLTV) {
    logLTV = false;
    // Payments wait in a queue, so one flag is enough for several of them.
    updateUserLevelLTVOnMainThread();
  }
}

void Quillora::onDisable() {
  // -1 means no listener is registered, which makes a repeated disable harmless.
  if (sceneListener_ >= 0) engine().scenes().removeSceneLoadedListener(sceneListener_);
  sceneListener_ = -1;
}

void Quillora::onDestroy() {
  *alive_ = false;
  // A duplicate facade that goes away leaves the registered one untouched.
  if (instance_ != this) return;
  // Must be cleared before the walk, because the lambda accepts a candidate only while instance_
  // is null; the first match therefore wins.
  instance_ = nullptr;
  // Another live facade, if any, takes over, as a fresh lookup would find it.
  engine().forEachComponent([this](platform::Component& c) {
    auto* other = dynamic_cast<Quillora*>(&c);
    if (instance_ == nullptr && other != nullptr && other != this &&
        !other->gameObject().destroyed() && other->gameObject().activeInHierarchy()) {
      instance_ = other;
      other->gameObject().setSurvivesSceneLoad(true);
    }
  });
}

// ---- Initialisation.

void Quillora::initQuillora(platform::AdmobAdPosition AdmobBannerPosition,
                            platform::MaxBannerPosition bannerPosition,
                            bool /*isDefaultBannerAdaptive*/) {
  // A repeated call changes nothing, not even the banner positions.
  if (runOnce) return;
  engine().log().info("SDK VERSION: " + sdkVersion);
  maxBannerPosition_ = bannerPosition;
  admobBannerPosition_ = AdmobBannerPosition;
  admobBannerSize_ = platform::AdmobAdSize::Banner;
  giveBannerControllersStartUpSettings(AdmobBannerPosition, bannerPosition);

  if (EnableQualityControl) {
    try {
      // A failure in "create" also skips "start"; the error is logged and start-up goes on without
      // quality control.
      engine().android().callStatic(platform::kQualityControlClass, "create", {});
      engine().android().callStatic(platform::kQualityControlClass, "start", {});
      log("QC Started");
    } catch (const platform::AndroidError& e) {
      LogException(&e, "QualityControl could not be started.");
    }
  }
  if (auto* review = GooglePlayReviewManager::Instance()) review->loadData();
  runOnce = true;
  logEventWithStringValueParameter("SDKInfo", "Version", sdkVersion);
  if (EnableForceUpdate) {
    startCheckingForAnUpdate();
  } else {
    log("App Update is Disabled.");
  }
  // Both flags are raised before the banner request below, so code reached from ShowBanner already
  // sees the SDK as initialised.
  SDKInitCallSent = true;
  AdsSDKInitialized = true;

  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    log("Show Banner Called Before Init.");
    ShowBanner(Placeholder_Banner, admobBannerSize_, admobBannerPosition_, maxBannerPosition_);
    bannerCalledBeforeInit = false;
    RunGameCallback(SDKInitSuccessCallback, "SDK initialisation callback failed.");
  }
  // Only a stored 1 turns the check on; a missing key counts as off. The result replaces whatever
  // the field held before.
  EnableNoInternetCheck = engine().prefs().getInt("EnableNoInternetCheck", 0) == 1;
  log(std::string("Internet Check Value is ") + boolText(EnableNoInternetCheck));
}

void Quillora::setSDKInitCallback(std::function<void()> _sdkInitCallBack) {
  SDKInitSuccessCallback = std::move(_sdkInitCallBack);
}

void Quillora::StartFirebaseInitializations() {
  StartFirebaseInitialization = true;
}

void Quillora::ATTStatusRecieved(int status) {
  // Status 100 only writes the log line. Any other value, 3 for example, requests the Firebase
  // start from the registered facade, which need not be this object; with none live the request is
  // dropped.
  if (status != 100) {
    if (auto* live = Instance()) live->StartFirebaseInitialization = true;
  }
  log("ByeBrew Initiated...");
}

void Quillora::setFirebaseRemoteFuntionsForGameLogic(
    std::function<void(platform::RemoteDefaults&)> _customRemoteValuesFuntion,
    std::function<void()> PullGameLogicRemoteFuntion) {
  firebase().setFirebaseRemoteValuesGameLogicFN(std::move(_customRemoteValuesFuntion),
                                                std::move(PullGameLogicRemoteFuntion));
}

void Quillora::setByteFuntionsForGameLogic(std::function<void()> PullGameLogicRemoteFuntion) {
  ByteBrewHelper* helper = ByteBrewHelper::Instance();
  if (helper == nullptr) {
    // Kept for the creation step (or the helper's first remote answer) to pick up.
    byteBrewHelperRemoteFuntion = std::move(PullGameLogicRemoteFuntion);
    log("ByteBerewHelper Instance Was Null. Will Initialize it Later.");
    return;
  }
  if (!EnableByteBrew) {
    log("ByteBrew is Used but Disabled in Quillora Settings. Enable it to use ByteBrew.");
    return;
  }
  helper->setRemoteConfigOnSuccess(std::move(PullGameLogicRemoteFuntion));
  // Marks the hand-over as done, so awake does not set a stored function over this one.
  callByteBrewRemoteOnce = true;
}

// ---- Main-menu scene and the app-open start-up trigger.

platform::Routine Quillora::preloadMainMenu() {
  // The wait lets the rest of start finish before the scene load begins.
  co_await platform::NextFrame();
  // A load that is already pending is kept, so a second one cannot replace it.
  if (SceneSwitchasyncOperation) co_return;
  // Passing false holds back activation: the scene loads in the background while the splash stays
  // visible.
  SceneSwitchasyncOperation = engine().scenes().loadAsync(MainMenuSceneName, false);
  log("Call sent to load MainMenu");
}

void Quillora::setMainmenuScene() {
  // The operation exists only once preloadMainMenu has resumed on its next frame, so callers must
  // come after that.
  if (SceneSwitchasyncOperation) {
    SceneSwitchasyncOperation->setAllowActivation(true);
    log("Call sent to Show MainMenu ");
  } else {
    log("SceneSwitchasyncOperation is Null ");
  }
}

void Quillora::startFirebaseBackupCoroutine() {
  CR_OpenAdBackUpIfFireBaseFails = engine().startRoutine(*this, openAdBackup(5));
  log("startFirebaseBackupCoroutine");
}

platform::Routine Quillora::openAdBackup(double delayInSeconds) {
  co_await platform::WaitForSeconds(delayInSeconds);
  engine().log().info("Firebase Not initialized timely, overriding Firebase.");
  // If another trigger has already lowered canCallStartUpScene, this late call stops at the latch
  // and only logs.
  StartOpenAdLogic("Call from Timer Logic");
}

void Quillora::StartOpenAdLogic(const std::string& msg) {
  if (!firebase().canCallStartUpScene) {
    log("Cannot Call StartOpenAdLogic because of the check.: " + msg);
    return;
  }
  // Tested before the configuration is read, so no configured network can be started against the
  // consent answer.
  if (!adsAllowedByConsent) {
    // No app-open controller may start the networks; the menu is let through directly.
    firebase().canCallStartUpScene = false;
    setMainmenuScene();
    return;
  }
  const auto openAds = PlaceholderReader::Instance().getPlceHolderObj("OpenAds");
  if (!openAds) {
    // Left untriggered, so a later trigger may try again with a fetched configuration; the
    // player leaves the splash meanwhile, as no later trigger may come.
    LogException(nullptr, "StartOpenAdLogic: OpenAds Json Object is Null. Check JSON");
    setMainmenuScene();
    return;
  }
  // The configured network number selects the controller to wake; false means there was none to
  // take the flag.
  if (!raiseOpenAdStartUp(openAds->OpenAd.Network)) {
    // Nobody could start the networks: the player must still leave the splash.
    log("OpenAd controller is missing. Showing MainMenu without OpenAds.");
    setMainmenuScene();
  }
  // Lowered whether or not a controller took the flag, so later triggers are refused. Only the
  // missing-configuration path above leaves the latch raised.
  firebase().canCallStartUpScene = false;
}

void Quillora::enabelRVInterAds() {
  // The object is optional scene configuration and null by default, so the request may have
  // nothing to switch on.
  if (RVInterObj == nullptr) {
    log("RVInterObj is Null. Rewarded Inters cannot be Enabled.");
    return;
  }
  RVInterObj->setActive(true);
}
