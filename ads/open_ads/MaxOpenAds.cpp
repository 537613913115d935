/*
 * Starts the ad networks and loads, shows and reports app-open ads on AppLovin MAX. It holds no ad
 * object: MAX keeps the ad under its unit id, and loading, showing and the readiness test all go
 * by that id. start subscribes to the app-open events once, after the networks have been handed
 * in, and the handlers pass them to the shared steps of the base class. A load answer also sets
 * the launch flags that release the splash scene and settle how a launch load ended. onDestroy
 * ends the subscription.
 */
#include "ads/open_ads/MaxOpenAds.h"

#include <exception>
#include <utility>

#include "ads/AdReport.h"
#include "ads/open_ads/OtherFormatLoads.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/PlaceholderReader.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"
#include "platform/FirebaseAnalytics.h"
#include "platform/FirebaseValues.h"
#include "platform/GameObject.h"
#include "platform/MaxNetwork.h"

namespace {

// One name for the format, so that subscribing, loading, the readiness test and showing cannot
// drift apart.
constexpr auto kAppOpen = platform::MaxFullScreenFormat::AppOpen;

}  // namespace

// A controller that is already registered is not replaced by a later one, and loadTime has a
// usable value before the first load.
void MaxOpenAds::awake() {
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<MaxOpenAds>();
    if (instance_ == nullptr) instance_ = this;
  }
  loadTime = utcNow();
}

// Needs the MAX network to be set already; without it nothing is subscribed. subscribed_ guards
// against a second run, which would deliver each event twice and double the revenue and click
// reports.
void MaxOpenAds::start() {
  if (max_ == nullptr || subscribed_) return;
  platform::MaxFullScreenEvents events;
  events.onDisplayed = whileAlive([this](const std::string& unit, const platform::MaxAdInfo& i) {
    HandleAdDidPresentFullScreenContent(unit, i);
  });
  events.onDisplayFailed =
      whileAlive([this](const std::string& unit, const platform::MaxErrorInfo& e,
                        const platform::MaxAdInfo& i) {
        HandleAdFailedToPresentFullScreenContent(unit, e, i);
      });
  events.onHidden = whileAlive([this](const std::string& unit, const platform::MaxAdInfo& i) {
    HandleAdDidDismissFullScreenContent(unit, i);
  });
  events.onLoadFailed =
      whileAlive([this](const std::string& unit, const platform::MaxErrorInfo& e) {
        onOpenAdFailed(unit, e);
      });
  events.onLoaded = whileAlive(
      [this](const std::string& unit, const platform::MaxAdInfo& i) { onOpenAdLoaded(unit, i); });
  events.onRevenuePaid = whileAlive([this](const std::string& unit, const platform::MaxAdInfo& i) {
    OnAdRevenuePaidEvent(unit, i);
  });
  events.onClicked = whileAlive(
      [this](const std::string& unit, const platform::MaxAdInfo& i) { onClick(unit, i); });
  subscription_ = max_->subscribe(kAppOpen, std::move(events));
  subscribed_ = true;
}

void MaxOpenAds::onDestroy() {
  OpenAdsController::onDestroy();
  // subscription_ holds a real id just when start got as far as subscribing, so the flag is tested
  // along with the pointer.
  if (max_ != nullptr && subscribed_) max_->unsubscribe(subscription_);
  subscribed_ = false;
  if (instance_ == this) instance_ = nullptr;
}

// Asks MAX afresh on each call instead of keeping a flag, so the answer follows what the network
// holds at that moment. Without a network it is false.
bool MaxOpenAds::adHeld() {
  return max_ != nullptr && max_->isReady(kAppOpen, facade().ApplovinOpenAdID);
}

// Marks the coming load as the launch load. The next load answer, good or bad, reads this flag and
// clears it, so it has to be set before that answer arrives.
void MaxOpenAds::markLaunchLoad() {
  flg_loadOpenAdonStartUpForInterLoading = true;
}

// One format on AdMob is enough. Even with banners, interstitials and rewarded ads all off AdMob,
// a rewarded interstitial on it still makes the result true.
bool MaxOpenAds::admobNeeded() const {
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  return reader.areBannerAdmob || reader.areInterAdmob || reader.areRewardedAdmob ||
         rvInterOnAdmob();
}

// Uses max_ without a test, so the caller must have checked it. Both callers do, and both call
// this before initialize so that the key and user settings are in place when MAX starts.
void MaxOpenAds::setMaxUserFlags() {
  const Quillora& q = facade();
  max_->setSdkKey(q.ApplovinSDKKey);
  max_->setHasUserConsent(true);
  max_->setUserId("USER_ID");
  max_->setIsAgeRestrictedUser(q.isChildDirected);
}

// ---- Start-up.

void MaxOpenAds::InternalOpeanAdOnStartup() {
  if (max_ == nullptr) {
    log("Max network is not set; cannot start it.");
    return;
  }
  // Two listeners are registered. The early returns in this first one end that listener alone, so
  // the second still sets MaxSDKInitted when AdMob is not needed or not set.
  max_->addInitializedListener(whileAlive([this](const platform::MaxSdkConfiguration&) {
    log("Max SDK Initted.");
    launchCheck();
    debuggerChoice();
    if (!admobNeeded()) {
      log("Admob Not Inited for Banners.");
      return;
    }
    if (admob_ == nullptr) {
      log("Admob network is not set; cannot start it.");
      return;
    }
    // In the waiting launch AdMob starts from inside the MAX answer, after launchCheck, so it does
    // not hold up the open ad.
    admob_->setRaiseAdEventsOnMainThread(true);
    admob_->initialize(whileAlive([this](const platform::AdmobInitStatus&) {
      log("Admob SDK Initted.");
      AdmobSDKInnit = true;
    }));
  }));
  max_->addInitializedListener(whileAlive([this](const platform::MaxSdkConfiguration&) {
    debuggerChoice();
    log("Max SDK Initted.");
    MaxSDKInitted = true;
  }));
  setMaxUserFlags();
  max_->initialize();
}

void MaxOpenAds::startNetworksWithoutWaiting() {
  // A missing MAX network is logged but does not end the method, because other formats may still
  // need AdMob. The two networks start side by side here, neither waiting for the other.
  if (max_ != nullptr) {
    max_->addInitializedListener(whileAlive([this](const platform::MaxSdkConfiguration&) {
      debuggerChoice();
      log("Max SDK Initted.");
      MaxSDKInitted = true;
    }));
    setMaxUserFlags();
    max_->initialize();
  } else {
    log("Max network is not set; cannot start it.");
  }
  if (!admobNeeded()) {
    log("Admob Not Inited for Banners.");
    return;
  }
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot start it.");
    return;
  }
  admob_->setRaiseAdEventsOnMainThread(true);
  admob_->initialize(whileAlive([this](const platform::AdmobInitStatus&) {
    log("Admob SDK Inited");
    AdmobSDKInnit = true;
  }));
}

// ---- First loads of the other formats.

void MaxOpenAds::firstAdmobLoads() {
  OtherFormatLoads::loadAdmobInterAd();
  auto rvInter = rvInterRecord();
  // Same test as in the AdMob controller: the record must exist, be enabled and name network 2.
  // The format is enabled before its ad is requested.
  if (rvInter && rvInter->Enabled && rvInter->Network == 2) {
    facade().enabelRVInterAds();
    OtherFormatLoads::loadAdmobRVInter();
  }
  if (PlaceholderReader::Instance().areRewardedAdmob) {
    firebase().logAdmobData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::RewardedVideo, facade().Placeholder_RV,
                            std::nullopt);
    OtherFormatLoads::loadAdmobRewardedAds();
  }
}

void MaxOpenAds::firstMaxLoads() {
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  const Placeholders placeholder = facade().Placeholder_RV;
  // Each MAX format is reported and loaded just when the reader says it is in use, with the
  // request reported ahead of the load.
  if (reader.areInterMax) {
    firebase().logMaxAdData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::Interestitial, placeholder, std::nullopt);
    OtherFormatLoads::loadMaxAd();
  }
  if (reader.areRewardedMax) {
    firebase().logMaxAdData(FirebaseManager::AdStatus::AdRequest,
                            FirebaseManager::AdFormats::RewardedVideo, placeholder, std::nullopt);
    if (max_ != nullptr) {
      max_->load(platform::MaxFullScreenFormat::Rewarded, facade().ApplovoinRewardedVideoUnitID);
    }
  }
}

// ---- Loading and showing.

void MaxOpenAds::LoadOpenAds() {
  log("Loading Open Ads. ");
  if (max_ == nullptr) {
    log("Max network is not set; cannot load OpenAds.");
    return;
  }
  // Returns without a result; the answer arrives later through the onLoaded or onLoadFailed
  // handler subscribed in start.
  max_->load(kAppOpen, facade().ApplovinOpenAdID);
}

void MaxOpenAds::showStep() {
  firebase().logMaxAdData(FirebaseManager::AdStatus::AdRequest, FirebaseManager::AdFormats::OpenAd,
                          facade().Placeholder_OpenAd, std::nullopt);
  // The attempt has been reported by now, ready or not. Leaving here, before the backdrop is
  // shown, keeps an attempt without an ad from covering the screen.
  if (!adHeld()) {
    log("Cannot Show OpenAd, Either its Null of Its Not Loaded.");
    return;
  }
  showBackdrop();
  max_->show(kAppOpen, facade().ApplovinOpenAdID);
}

// ---- Events.

void MaxOpenAds::onOpenAdFailed(const std::string&, const platform::MaxErrorInfo& error) {
  log("Failed to load the open ad. (reason: {0}) " + error.message);
  // A failed load brings no ad to wait for, so the splash scene is released.
  if (inSplashScene()) flg_stopSceneWait = true;
  if (flg_loadOpenAdonStartUpForInterLoading) {
    flg_loadOpenAdonStartUpForInterLoading = false;
    // Moves the last-shown time back by the whole interstitial timer. With adTimerInter at 30, the
    // time becomes 30 seconds ago, so an interval of that length counted from it has already run
    // out. The flag was cleared first, so later failed loads leave the time alone.
    facade().lastAdShownTime = utcNow() - std::chrono::seconds(facade().adTimerInter);
    log("Setting LAST at onOpenAdFailed");
  }
}

void MaxOpenAds::onOpenAdLoaded(const std::string&, const platform::MaxAdInfo&) {
  loadTime = utcNow();
  // Holds for the first ad loaded in the splash scene. Later loads find openAdIsShownOnceOnStart
  // set and change none of these three flags.
  if (inSplashScene() && !openAdIsShownOnceOnStart) {
    flg_stopSceneWait = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
  // A successful launch load hands its mark on to flg_temp, while a failed one moves the
  // last-shown time back instead. Either way the launch flag is used up by one answer.
  if (flg_loadOpenAdonStartUpForInterLoading) {
    flg_temp = true;
    flg_loadOpenAdonStartUpForInterLoading = false;
  }
}

void MaxOpenAds::HandleAdDidPresentFullScreenContent(const std::string&,
                                                     const platform::MaxAdInfo&) {
  handleDisplayed();
}

void MaxOpenAds::HandleAdDidDismissFullScreenContent(const std::string&,
                                                     const platform::MaxAdInfo&) {
  log("Closed app open ad");
  isShowingOpenAd = false;
  // The call inside the log argument does real work: it updates the last-shown time, and its
  // result just picks the text. Dropping this log line would drop the update too.
  log(setLastAdShownTimeOnClose() ? "Setting LAST at HandleAdDidDismissFullScreenContent if "
                                  : "Setting LAST at HandleAdDidDismissFullScreenContent else ");
  bringBannersBack();
  OpenAdDismissed = true;
  // MAX keeps the ad itself, so there is nothing to release here as the AdMob controller has to;
  // what is left is to schedule the next load.
  scheduleReloadAfterClose();
}

void MaxOpenAds::HandleAdFailedToPresentFullScreenContent(const std::string&,
                                                          const platform::MaxErrorInfo& error,
                                                          const platform::MaxAdInfo&) {
  // Just the message is passed on, since the shared handler of the base class serves both networks
  // and their error types differ.
  handleFailedToPresent(error.message);
}

// One paid event feeds three reports: the impression, the revenue for AppsFlyer and the paid
// status under the open-ad placeholder.
void MaxOpenAds::OnAdRevenuePaidEvent(const std::string&, const platform::MaxAdInfo& info) {
  FirebaseManager& fb = firebase();
  fb.logMaxAdImpression(info);
  Quillora_AppsFlyer::Instance().trackMaxRevenue(info, FirebaseManager::AdFormats::OpenAd);
  fb.logMaxAdData(FirebaseManager::AdStatus::AdPaid, FirebaseManager::AdFormats::OpenAd,
                  facade().Placeholder_OpenAd, toReport(info));
}

void MaxOpenAds::onClick(const std::string&, const platform::MaxAdInfo& info) {
  // The MAX click brings its ad info along, so the report carries it, whereas the AdMob controller
  // has none to send.
  firebase().logMaxAdData(FirebaseManager::AdStatus::AdClick, FirebaseManager::AdFormats::OpenAd,
                          facade().Placeholder_OpenAd, toReport(info));
}
