/*
 * Starts the ad networks and loads, shows and reports app-open ads on AdMob. A load answer puts
 * the ad into appOpenAd and attaches the event handlers, and showStep copies it to shownAd_, so a
 * newer ad can arrive while the older one is on screen. Closing empties both pointers and
 * schedules a reload, while a failed show empties shownAd_ alone. Handlers are detached in a
 * delayed call, because an ad must not lose the handler that is still running. Load answers and
 * events also set the flags that end the wait in the splash scene.
 */
#include "ads/open_ads/AdmobOpenAds.h"

#include <utility>

#include "ads/AdReport.h"
#include "ads/open_ads/OtherFormatLoads.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/AdmobFullScreenAd.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MaxNetwork.h"

// The first registered controller keeps its place: a later one finds instance_ set and leaves it
// alone. loadTime gets a start value here, so it can be read before the first ad has loaded.
void AdmobOpenAds::awake() {
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<AdmobOpenAds>();
    if (instance_ == nullptr) instance_ = this;
  }
  loadTime = utcNow();
}

// The ads are shared and may outlive this controller, so their handlers, which capture this, are
// emptied. If both pointers hold the same ad, it is emptied twice with the same result. The last
// test keeps a duplicate controller from clearing another one's registration.
void AdmobOpenAds::onDestroy() {
  OpenAdsController::onDestroy();
  if (appOpenAd) appOpenAd->setEvents({});
  if (shownAd_) shownAd_->setEvents({});
  if (instance_ == this) instance_ = nullptr;
}

bool AdmobOpenAds::adHeld() {
  return appOpenAd != nullptr;
}

void AdmobOpenAds::markLaunchLoad() {
  flg_temp = true;
}

// ---- Start-up.

void AdmobOpenAds::InternalOpeanAdOnStartup() {
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot start it.");
    return;
  }
  // The waiting launch is a chain: AdMob comes first, and launchCheck runs once it has answered.
  // MAX is started from inside that answer, and just when banners, interstitials or rewarded ads
  // are set to use it.
  admob_->initialize(whileAlive([this](const platform::AdmobInitStatus&) {
    admob_->setRaiseAdEventsOnMainThread(true);
    launchCheck();
    log("Admob SDK Initted.");
    AdmobSDKInnit = true;
    const PlaceholderReader& reader = PlaceholderReader::Instance();
    if (reader.areBannerMax || reader.areInterMax || reader.areRewardedMax) {
      log("Inters or Rewarded are Max, Initing Max.");
      startMaxForWaitingLaunch();
    } else {
      log("Inters & RV from Admob.");
    }
  }));
}

void AdmobOpenAds::startMaxForWaitingLaunch() {
  if (max_ == nullptr) {
    log("Max network is not set; cannot start it.");
    return;
  }
  // The listener is registered before initialize is called further down, so an answer that comes
  // at once still finds it.
  max_->addInitializedListener(whileAlive([this](const platform::MaxSdkConfiguration&) {
    MaxSDKInitted = true;
    debuggerChoice();
    log("Max SDK Initted.");
  }));
  const Quillora& q = facade();
  max_->setSdkKey(q.ApplovinSDKKey);
  max_->setUserId("USER_ID");
  max_->setIsAgeRestrictedUser(q.isChildDirected);
  max_->setDoNotSell(q.isChildDirected);
  max_->initialize();
}

void AdmobOpenAds::startNetworksWithoutWaiting() {
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  // MAX is skipped when none of the three formats uses it or when no MAX network was handed in.
  // Neither case stops the AdMob start below, which does not wait for MAX.
  if ((reader.areBannerMax || reader.areInterMax || reader.areRewardedMax) && max_ != nullptr) {
    max_->addInitializedListener(whileAlive([this](const platform::MaxSdkConfiguration&) {
      debuggerChoice();
      MaxSDKInitted = true;
      log("Max SDK Initted.");
    }));
    const Quillora& q = facade();
    max_->setSdkKey(q.ApplovinSDKKey);
    max_->setHasUserConsent(true);
    max_->setUserId("USER_ID");
    max_->setIsAgeRestrictedUser(q.isChildDirected);
    max_->initialize();
  }
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot start it.");
    return;
  }
  admob_->setRaiseAdEventsOnMainThread(true);
  admob_->initialize(
      whileAlive([this](const platform::AdmobInitStatus&) { AdmobSDKInnit = true; }));
}

// ---- First loads of the other formats.

void AdmobOpenAds::firstAdmobLoads() {
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  const Placeholders placeholder = facade().Placeholder_RV;
  if (reader.areInterAdmob) {
    OtherFormatLoads::loadAdmobInterAd();
    firebase().logAdmobData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::Interestitial, placeholder, std::nullopt);
  }
  auto rvInter = rvInterRecord();
  // The rewarded interstitial needs a record that exists, is enabled and names network 2, the
  // value tied to the AdMob load here. A record with Network 3, or a disabled one with Network 2,
  // loads nothing. Its ads are enabled before the load is requested.
  if (rvInter && rvInter->Enabled && rvInter->Network == 2) {
    facade().enabelRVInterAds();
    OtherFormatLoads::loadAdmobRVInter();
    firebase().logAdmobData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::RewardedInterestitial, placeholder,
                            std::nullopt);
  }
  if (reader.areRewardedAdmob) {
    firebase().logAdmobData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::RewardedVideo, placeholder, std::nullopt);
    OtherFormatLoads::loadAdmobRewardedAds();
  }
}

void AdmobOpenAds::firstMaxLoads() {
  OtherFormatLoads::loadMaxAd();
  if (PlaceholderReader::Instance().areRewardedMax) {
    firebase().logMaxAdData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::RewardedVideo, facade().Placeholder_RV,
                            std::nullopt);
    if (max_ != nullptr) {
      max_->load(platform::MaxFullScreenFormat::Rewarded, facade().ApplovoinRewardedVideoUnitID);
    }
  }
}

// ---- Loading.

void AdmobOpenAds::LoadOpenAds() {
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot load OpenAds.");
    return;
  }
  adRequest = platform::AdmobAdRequest{};
  // The answer may come much later and is handled in onLoadAnswer. Until then the ad already in
  // appOpenAd stays there and can still be shown.
  admob_->load(platform::AdmobFullScreenFormat::AppOpen, facade().AdmobOpenAdID, adRequest,
               whileAlive([this](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                                 const std::optional<platform::AdmobAdError>& error) {
                 onLoadAnswer(std::move(ad), error);
               }));
  log("Loading OpenAds!");
}

void AdmobOpenAds::onLoadAnswer(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                                const std::optional<platform::AdmobAdError>& error) {
  // An answer with neither ad nor error counts as a failed load with no message.
  if (ad == nullptr || error) {
    log("Failed to load the open ad. (reason: {0}) " + (error ? error->message : std::string()));
    // No ad will come from this load, so the splash scene is told to stop waiting. An ad held from
    // an earlier load is left untouched by the failure.
    if (inSplashScene()) flg_stopSceneWait = true;
    return;
  }
  engine().log().info("Admob App open ad loaded with response : " + ad->responseInfo());
  // A replaced ad no longer reaches this controller, unless it is on screen: its close is
  // still to come.
  if (appOpenAd && appOpenAd != ad && appOpenAd != shownAd_) appOpenAd->setEvents({});
  appOpenAd = std::move(ad);
  // Handlers go on as soon as the ad is held, well before showStep can show it, so no event of the
  // show is missed.
  RegisterEventHandlers(*appOpenAd);
  loadTime = utcNow();
  // The first ad loaded in the splash scene ends the wait and asks to be shown. A second load
  // there finds openAdIsShownOnceOnStart set and is just held.
  if (inSplashScene() && !openAdIsShownOnceOnStart) {
    flg_stopSceneWait = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
}

void AdmobOpenAds::RegisterEventHandlers(platform::AdmobFullScreenAd& ad) {
  platform::AdmobFullScreenEvents events;
  events.onPaid = whileAlive([this](const platform::AdmobPaidValue& v) { handlePaid(v); });
  events.onImpressionRecorded =
      whileAlive([this] { engine().log().info("App open ad recorded an impression."); });
  events.onClicked = whileAlive([this] { handleClicked(); });
  events.onFullScreenContentOpened = whileAlive([this] { handleDisplayed(); });
  events.onFullScreenContentClosed = whileAlive([this] { handleClosed(); });
  events.onFullScreenContentFailed = whileAlive([this](const platform::AdmobAdError& e) {
    handleFailedToPresent(e.message);
    // Comes after the shared failure handling, and afterwards shownAd_ no longer names an ad that
    // is not on screen.
    forgetFailedShow();
  });
  ad.setEvents(std::move(events));
}

// ---- Showing.

void AdmobOpenAds::showStep() {
  // The request is reported before the readiness test, so the report counts attempts to show,
  // including those that end in the "not ready" log line.
  firebase().logAdmobData(FirebaseManager::AdStatus::AdRequest, FirebaseManager::AdFormats::OpenAd,
                          facade().Placeholder_OpenAd, std::nullopt);
  if (appOpenAd == nullptr || !appOpenAd->canShowAd()) {
    log("App open ad is not ready yet.");
    return;
  }
  // The backdrop waits for the readiness test, so an attempt without a usable ad does not cover
  // the screen. shownAd_ is set before show is called, because a handler fired during that call
  // already relies on it.
  showBackdrop();
  shownAd_ = appOpenAd;
  appOpenAd->show();
}

// ---- Events.

void AdmobOpenAds::handleClosed() {
  log("Closed app open ad");
  isShowingOpenAd = false;
  setLastAdShownTimeOnClose();
  bringBannersBack();
  OpenAdDismissed = true;
  if (inSplashScene()) flg_stopSceneWait = true;
  scheduleReloadAfterClose();
  // The close drops what is held, also an ad that arrived while this one was up: a return
  // right after the close must find none, or a second ad would follow the first at once.
  std::shared_ptr<platform::AdmobFullScreenAd> closed = shownAd_ ? std::move(shownAd_) : appOpenAd;
  // With A on screen and B loaded meanwhile, closed is A and arrived is B, and both are released.
  // With A alone, both names point to A, and the next line resets one so that A is handled once.
  std::shared_ptr<platform::AdmobFullScreenAd> arrived = std::exchange(appOpenAd, nullptr);
  if (arrived == closed) arrived.reset();
  // Their events are done; dropping them here must not free the running handler.
  if (closed || arrived) {
    // The lambda's copies keep the ads alive until the delayed call, by which time the close
    // handler has returned and its function can be destroyed.
    engine().invoke(*this, 0, [closed, arrived] {
      if (closed) closed->setEvents({});
      if (arrived) arrived->setEvents({});
    });
  }
}

void AdmobOpenAds::forgetFailedShow() {
  // Moving out empties shownAd_ whatever happens next. If the failed ad is still the one in
  // appOpenAd, it stays there with its handlers and may be tried again. If a newer ad has taken
  // its place, the failed one loses its handlers in a delayed call, since this code runs inside
  // one of them.
  std::shared_ptr<platform::AdmobFullScreenAd> failed = std::move(shownAd_);
  // Replaced while it tried to show: nothing of it reaches this controller any more.
  if (failed && failed != appOpenAd) engine().invoke(*this, 0, [failed] { failed->setEvents({}); });
}

void AdmobOpenAds::handlePaid(const platform::AdmobPaidValue& value) {
  Quillora_AppsFlyer::Instance().trackAdmobRevenue(value, FirebaseManager::AdFormats::OpenAd);
  firebase().logAdmobData(FirebaseManager::AdStatus::AdPaid, FirebaseManager::AdFormats::OpenAd,
                          facade().Placeholder_OpenAd, toReport(value));
}

void AdmobOpenAds::handleClicked() {
  engine().log().info("App open ad was clicked.");
  firebase().logAdmobData(FirebaseManager::AdStatus::AdClick, FirebaseManager::AdFormats::OpenAd,
                          facade().Placeholder_OpenAd, std::nullopt);
}
