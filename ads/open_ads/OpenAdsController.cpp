/*
 * Runs the part of app-open ads that does not depend on the network: the launch choice between
 * waiting for an ad and going on to the menu, the age check, the show with banners hidden, and the
 * return-to-app check. Network answers and timers mostly just raise flags; update() clears them
 * and acts on them in a fixed order, once a frame. A show passes from showOpenAds through
 * delayedShowStep to the subclass's showStep, and the banner marks it leaves on the facade are
 * used up by bringBannersBack.
 */
#include "ads/open_ads/OpenAdsController.h"

#include <fmt/format.h>

#include <chrono>

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/Engine.h"
#include "platform/MaxNetwork.h"

namespace {

const char* boolText(bool value) {
  return value ? "True" : "False";
}

// The limit is exclusive: an ad loaded 3.9 hours ago still counts as available, one loaded exactly
// 4 hours ago does not.
constexpr double kMaxAdAgeHours = 4;
constexpr double kMinSecondsSinceLastAd = 30;
constexpr double kMenuDelayWithoutLaunchAd = 5;
constexpr double kShowDelayRealSeconds = 0.2;

}  // namespace

// ---- Shared helpers.

Quillora& OpenAdsController::facade() const {
  return *Quillora::Instance();
}

UtcTime OpenAdsController::utcNow() const {
  return UtcTime(std::chrono::milliseconds(engine().clock().utcNowMillis()));
}

bool OpenAdsController::inSplashScene() const {
  return facade().currentActiveSceneName == facade().SplashSceneName;
}

void OpenAdsController::log(const std::string& msg) {
  if (Quillora* q = Quillora::Instance()) q->log(msg);
}

// Looked up again on each call instead of being kept here, so callers must handle an empty answer
// every time; they read it as "not enabled" or as a default.
std::optional<AdType> OpenAdsController::openAdRecord() const {
  auto section =
      PlaceholderReader::Instance().getPlceHolderObj(PlaceholderReader::OpenAdPlaceHolder);
  if (!section) return std::nullopt;
  return section->OpenAd;
}

std::optional<AdType> OpenAdsController::rvInterRecord() const {
  auto section =
      PlaceholderReader::Instance().getPlceHolderObj(PlaceholderReader::RVInterPlaceholder);
  if (!section) return std::nullopt;
  return section->RVInter;
}

bool OpenAdsController::rvInterOnAdmob() const {
  auto record = rvInterRecord();
  return record && record->Network == 2;
}

void OpenAdsController::debuggerChoice() {
  if (max_ == nullptr) return;
  if (facade().isTestModeEnabled) {
    max_->showMediationDebugger();
  } else {
    max_->setCreativeDebuggerEnabled(false);
  }
}

// The closures made by whileAlive share this flag and can outlive the controller. Once it is false
// they drop their answer without touching the destroyed object.
void OpenAdsController::onDestroy() {
  *alive_ = false;
}

// ---- Per-frame hand-off.

void OpenAdsController::update() {
  // facade() dereferences the instance unchecked, so the rest of the step relies on this guard.
  // Flags raised meanwhile stay up until a facade exists.
  if (Quillora::Instance() == nullptr) return;
  // Each flag is lowered before its work starts, so that a flag raised again by that work survives
  // to the next frame instead of being wiped.
  if (AdmobSDKInnit) {
    AdmobSDKInnit = false;
    log("Admob Inited Calling LoadAds.");
    firstAdmobLoads();
  }
  if (MaxSDKInitted) {
    MaxSDKInitted = false;
    log("Max Inited Calling LoadAds.");
    firstMaxLoads();
  }
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    if (facade().OpenAdBG != nullptr) facade().OpenAdBG->setActive(false);
  }
  // Stands above the load block because launchDecision may raise flg_LoadOpenAd, which is then
  // served in this same frame.
  if (CallFromFirebase_StartOpenAdFuntionality) {
    CallFromFirebase_StartOpenAdFuntionality = false;
    launchDecision();
  }
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  // A show that finds no usable ad raises flg_LoadOpenAd, whose block has already passed, so that
  // load goes out on the next frame.
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (flg_stopSceneWait) {
    flg_stopSceneWait = false;
    // Stops the timeout so that it cannot switch scenes a second time. An id of 0 means no wait is
    // running.
    if (AdWaitRoutine != 0) engine().stopRoutine(AdWaitRoutine);
    AdWaitRoutine = 0;
    shouldSetMainMenu = true;
    sendStartTimeEvent();
  }
  // Comes last so that a scene wait ended just above reaches the menu in the same frame.
  if (shouldSetMainMenu) {
    shouldSetMainMenu = false;
    facade().setMainmenuScene();
  }
}

void OpenAdsController::sendStartTimeEvent() {
  // With no recorded start the current time stands in, and the event reports 0 seconds. The cast
  // drops fractions: 7.9 s is sent as 7.
  const UtcTime start = facade().SDKStartTime.value_or(utcNow());
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(utcNow() - start);
  facade().logEventWithIntValueParameter("SDKStartTime", "Seconds",
                                         static_cast<int>(elapsed.count()));
}

// ---- Launch.

void OpenAdsController::launchDecision() {
  if (FirebaseManager::Instance().shouldShowOpenAdsOnStartUpBasedOnSessionNumber()) {
    // The timeout is started before the networks, so the splash scene is left even if no network
    // ever answers.
    AdWaitRoutine =
        engine().startRoutine(*this, maxWaitToSwitchScenes(facade().maxWaitToShowOpenAd));
    InternalOpeanAdOnStartup();
    return;
  }
  startNetworksWithoutWaiting();
  openAdIsShownOnceOnStart = true;
  flg_LoadOpenAd = true;
  engine().startRoutine(*this, delayedLoadMenu());
  log("Not waiting for OpenAds, Directly Loading Menu.");
}

platform::Routine OpenAdsController::maxWaitToSwitchScenes(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  // The routine is about to end, so its id is dropped; a later flg_stopSceneWait then has nothing
  // to stop.
  AdWaitRoutine = 0;
  // If the splash scene is already gone, neither the switch nor the start-time event is repeated.
  if (!inSplashScene()) co_return;
  // The wait as it began: a fetch during it may have changed the setting.
  log(fmt::format("Scene Switched after Waiting for Ad. {}S", seconds));
  shouldSetMainMenu = true;
  sendStartTimeEvent();
}

platform::Routine OpenAdsController::delayedLoadMenu() {
  co_await platform::WaitForSeconds(kMenuDelayWithoutLaunchAd);
  shouldSetMainMenu = true;
}

void OpenAdsController::launchCheck() {
  auto record = openAdRecord();
  // A missing section counts as switched off. In the splash scene that ends the wait at once
  // instead of letting it run to its timeout.
  if (!record || !record->ShowOnLaunch) {
    if (inSplashScene()) {
      flg_stopSceneWait = true;
      log("Open Ads are disabled. Cannot Show.");
    }
    return;
  }
  if (!IsOpenAdAvailable()) {
    // This only queues the load for update(), so the launch mark below is in place before
    // LoadOpenAds runs.
    flg_LoadOpenAd = true;
    markLaunchLoad();
    log("Call sent to load OpenAds.");
  }
}

// ---- Availability and showing.

bool OpenAdsController::IsOpenAdAvailable() {
  // The ratio makes the count fractional hours: 90 minutes gives 1.5. A loadTime that was never
  // set is the clock's epoch, which makes the age far too large to pass.
  const std::chrono::duration<double, std::ratio<3600>> age = utcNow() - loadTime;
  log(fmt::format("IsOpenAdAvailable Values: {}", age.count()));
  const bool held = adHeld();
  log(held ? "OpenAd is not Null." : "OpenAd is Null.");
  return held && age.count() < kMaxAdAgeHours;
}

void OpenAdsController::showOpenAds() {
  // A missing or outdated ad turns the show request into a load; the show itself is not retried.
  if (!IsOpenAdAvailable()) {
    flg_LoadOpenAd = true;
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  Quillora& q = facade();
  // Only a banner that is visible now gets a mark, so bringBannersBack restores just what was
  // hidden here.
  if (q.bannerBeingShown) {
    q.OpenAdCheck_BannerBeingShown = true;
    q.hideBanner();
  }
  if (q.BigbannerBeingShown) {
    q.OpenAdCheck_BigBannerBeingShown = true;
    q.hideBigBanner();
  }
  engine().startRoutine(*this, delayedShowStep());
}

platform::Routine OpenAdsController::delayedShowStep() {
  co_await platform::WaitForRealSeconds(kShowDelayRealSeconds);
  // The facade is checked again because it may have gone away during the wait.
  if (Quillora::Instance() != nullptr) showStep();
}

void OpenAdsController::showBackdrop() {
  if (facade().OpenAdBG != nullptr) facade().OpenAdBG->setActive(true);
}

// ---- Events shared by both networks.

void OpenAdsController::handleDisplayed() {
  isShowingOpenAd = true;
  log("Displayed app open ad");
}

bool OpenAdsController::setLastAdShownTimeOnClose() {
  Quillora& q = facade();
  const bool launchAd = flg_temp;
  // The mark works once. For a marked ad the time is moved back by the interstitial interval: with
  // adTimerInter at 60 and a close at 12:00:00, 11:59:00 is stored, so a 60-second gap counted
  // from it has already passed.
  if (flg_temp) {
    flg_temp = false;
    q.lastAdShownTime = utcNow() - std::chrono::seconds(q.adTimerInter);
  } else {
    q.lastAdShownTime = utcNow();
  }
  return launchAd;
}

void OpenAdsController::scheduleReloadAfterClose() {
  if (facade().getShowMultipleOpenAds()) {
    // The delayed call only raises flg_LoadOpenAd; update() then makes the request.
    engine().invoke(*this, 1, [this] { delayLoadCall(); });
  }
}

void OpenAdsController::handleFailedToPresent(const std::string& message) {
  log("Failed to present the ad (reason: {0}) " + message);
  bringBannersBack();
  // A failed launch ad must not hold the player in the splash scene, so the wait ends here.
  // OpenAdDismissed makes update() take the backdrop down, as after a normal close.
  if (inSplashScene()) flg_stopSceneWait = true;
  OpenAdDismissed = true;
}

void OpenAdsController::bringBannersBack() {
  Quillora& q = facade();
  AdmobBanners* admob = AdmobBanners::Instance();
  MaxBanners* max = MaxBanners::Instance();
  if (q.OpenAdCheck_BannerBeingShown) {
    // The mark is cleared first, so a second call does not show the banner again. The fixed sizes
    // and positions serve when a banner controller is not live.
    q.OpenAdCheck_BannerBeingShown = false;
    q.ShowBanner(q.Placeholder_Banner,
                 admob ? admob->CurrentSimpleBannerSize : platform::AdmobAdSize::Banner,
                 admob ? admob->CurrentSimpleBannerPosition : platform::AdmobAdPosition::Top,
                 max ? max->CurrentSimpleBannerPosition : platform::MaxBannerPosition::TopCenter);
  }
  if (q.OpenAdCheck_BigBannerBeingShown) {
    q.OpenAdCheck_BigBannerBeingShown = false;
    q.showBigBanner(q.Placeholder_BigBanner,
                    admob ? admob->CurrentBigBannerPosition : platform::AdmobAdPosition::BottomLeft,
                    max ? max->CurrentBigBannerPosition : platform::MaxBannerPosition::BottomLeft);
  }
}

// ---- Return to the app.

bool OpenAdsController::shouldShowOpenAdOnAppStateChanged() {
  Quillora& q = facade();
  const std::chrono::duration<double> since = utcNow() - q.lastAdShownTime;
  log(fmt::format("Pause OpenAds Value is:{} & LastAdShow Time: {}", boolText(q.pauseOpenAds),
                  since.count()));
  auto record = openAdRecord();
  // Without a record the threshold is 0. With a threshold of 3, sessions 1 and 2 are refused and
  // session 3 is allowed, provided more than 30 seconds have passed since the last ad and app-open
  // ads are not paused.
  const int resumeSession = record ? record->ResumeOpenAdSessionNumber : 0;
  return since.count() > kMinSecondsSinceLastAd && !q.pauseOpenAds &&
         q.SDKsessionNumber >= resumeSession;
}

void OpenAdsController::checkForOpenAdsOnStateChanged(bool focus) {
  if (Quillora::Instance() == nullptr) return;
  Quillora& q = facade();
  if (focus && q.getShowMultipleOpenAds() && shouldShowOpenAdOnAppStateChanged() &&
      !q.AdShowingAtTheMoment) {
    flg_showOpenAd = true;
    q.Placeholder_OpenAd = Placeholders::Revive;
    log("Showing OpenAd on State Changed.");
    return;
  }
  // Also reached when focus is lost. The values are worked out again just for the log, and the
  // third is negated: True means no other ad is on screen.
  const bool multiple = q.getShowMultipleOpenAds();
  const bool allowed = shouldShowOpenAdOnAppStateChanged();
  log(fmt::format("Cannot Show Open Ads on State Changed.{} : {} : {}", boolText(multiple),
                  boolText(allowed), boolText(!q.AdShowingAtTheMoment)));
}
