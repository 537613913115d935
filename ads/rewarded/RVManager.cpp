/*
 * Loads, offers and shows rewarded videos, choosing AdMob or MAX by the placeholder's
 * configuration. A show stores the completion callback, the network's reward event sets
 * rewardedVideoAdisCompleted, and the close event brings the two together: AdMob through
 * rewardedVideoAdClosed and update(), MAX directly in its hidden handler. Asking for an ad that is
 * not ready also requests new ones. setNetworks has to come before start(), which makes the MAX
 * subscription.
 */
#include "ads/rewarded/RVManager.h"

#include <utility>

#include "ads/GameCallback.h"
#include "ads/NetworkCodes.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/MissingRecord.h"
#include "monetisation/Placeholder.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"

namespace {
using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
}  // namespace

void RVManager::awake() {
  if (_Instance == nullptr) {
    // An instance found in the scene takes the role, with this object as the fallback. A later
    // controller leaves an existing _Instance alone.
    _Instance = engine().findObjectOfType<RVManager>();
    if (_Instance == nullptr) _Instance = this;
  }
  // Serves the facade for the whole run, past the switch to the main menu.
  gameObject().setSurvivesSceneLoad(true);
}

void RVManager::start() {
  // The flag keeps a second start() from subscribing twice, which would run each MAX handler twice
  // per event.
  if (max_ == nullptr || maxSubscribed_) return;
  maxSubscription_ = max_->subscribe(platform::MaxFullScreenFormat::Rewarded, maxEvents());
  maxSubscribed_ = true;
}

void RVManager::onDestroy() {
  *alive_ = false;
  // The MAX handlers capture this without checking alive_, so they have to be removed before the
  // object goes.
  if (max_ != nullptr && maxSubscribed_) max_->unsubscribe(maxSubscription_);
  maxSubscribed_ = false;
  // The field is emptied before destroy() runs, so nothing reached from that call can find the
  // dying ad in it.
  if (rewardedVideoAd) std::exchange(rewardedVideoAd, nullptr)->destroy();
  if (_Instance == this) _Instance = nullptr;
}

void RVManager::log(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

void RVManager::setLastAdShownTimeToNow(Quillora& facade) {
  facade.lastAdShownTime = UtcTime(std::chrono::milliseconds(engine().clock().utcNowMillis()));
}

bool RVManager::admobAdReady() const {
  // Holding an ad object is not enough; the ad itself must still agree to be shown.
  return rewardedVideoAd && rewardedVideoAd->canShowAd();
}

bool RVManager::maxAdReady() const {
  const Quillora* facade = Quillora::Instance();
  return max_ != nullptr && facade != nullptr &&
         max_->isReady(platform::MaxFullScreenFormat::Rewarded,
                       facade->ApplovoinRewardedVideoUnitID);
}

std::optional<Placeholder> RVManager::sectionOrLog(Placeholders placeholder, bool showing) {
  auto section = PlaceholderReader::Instance().getPlceHolderObj(placeholder);
  if (!section) {
    log("RV Json Object is Null. Check JSON");
    return std::nullopt;
  }
  // A show goes on the record, and one given as null ends in the show gate's guard; a query
  // has no guard and reads it as switched off.
  if (showing) RequireRecord(*section, PlaceholderName(placeholder), &Placeholder::RV);
  // Gives the same empty answer as a missing section, so callers treat both as "no ad" and request
  // nothing.
  if (!section->RV.Enabled) {
    log("RV are Disabled from Json for Placeholder: " + std::string(PlaceholderName(placeholder)));
    return std::nullopt;
  }
  return section;
}

// ---- Loading.

void RVManager::loadRewardedVideoAds() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  const PlaceholderReader& reader = PlaceholderReader::Instance();
  // While an AdMob ad is on screen both the report and the request are skipped, so analytics does
  // not count a request that was never made. The MAX request below is independent and still goes
  // out.
  if (reader.areRewardedAdmob && !shownAdmobAd_) {
    facade->firebase().logAdmobData(Status::AdRequest, Formats::RewardedVideo,
                                    facade->Placeholder_RV, std::nullopt);
    loadAdmobRewardedAds();
  }
  if (reader.areRewardedMax) {
    facade->firebase().logMaxAdData(Status::AdRequest, Formats::RewardedVideo,
                                    facade->Placeholder_RV, std::nullopt);
    if (max_ != nullptr) {
      max_->load(platform::MaxFullScreenFormat::Rewarded, facade->ApplovoinRewardedVideoUnitID);
    }
  }
}

void RVManager::loadAdmobRewardedAds() {
  const Quillora* facade = Quillora::Instance();
  // Checked here as well because the launch loads call this method directly, without passing
  // through loadRewardedVideoAds.
  if (facade == nullptr || admob_ == nullptr || shownAdmobAd_) return;
  // Kept alive to the end of this call: it may be the ad whose close event is running.
  std::shared_ptr<platform::AdmobFullScreenAd> previous = std::exchange(rewardedVideoAd, nullptr);
  // At most one unshown AdMob ad is held: the old one goes before the new one is requested, so
  // admobAdReady() is false until the answer arrives.
  if (previous) previous->destroy();
  admob_->load(platform::AdmobFullScreenFormat::Rewarded, facade->AdmobRVideoID,
               platform::AdmobAdRequest{},
               [this, alive = alive_](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                                      const std::optional<platform::AdmobAdError>& error) {
                 // The lambda owns a share of the flag, so it can be read even after the
                 // controller is gone; this is used only if the flag is still true.
                 if (*alive) onAdmobLoaded(std::move(ad), error);
               });
}

void RVManager::onAdmobLoaded(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                              const std::optional<platform::AdmobAdError>& error) {
  log("Loading RewardedVideoAd");
  // On failure rewardedVideoAd stays empty and no retry is timed here; a later show or
  // availability check that finds no ad makes the next request.
  if (!ad || error) {
    log("HandleRewardedAdFailedToLoad event received with message: " +
        (error ? error->message : std::string()));
    return;
  }
  rewardedVideoAd = std::move(ad);
  log("HandleRewardedVideoAdLoaded event received");
  // AdMob events belong to the ad object, not the unit, so each newly loaded ad needs its own
  // handlers.
  subscribeAdmobEvents(*rewardedVideoAd);
}

// ---- Showing and availability.

bool RVManager::showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                     std::function<void()> rewardedFailedCallback) {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr || !facade->AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return false;
  }
  const auto section = sectionOrLog(facade->Placeholder_RV, /*showing=*/true);
  // Returns without running the failure callback; that callback is kept for an enabled placeholder
  // whose network has no ad ready.
  if (!section) return false;

  if (section->RV.Network == kAdmobNetwork) {
    if (admobAdReady()) {
      // Paused before the show, so that coming back from the full-screen video does not count as a
      // return to the app that earns an app-open ad.
      facade->pauseOpenAdsTemporarily();
      rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
      // A second owner for the time on screen. It blocks new AdMob requests until endAdmobShow
      // clears it.
      shownAdmobAd_ = rewardedVideoAd;
      // The reward is only noted here. The game's callback waits until the ad has closed and
      // update() sees both flags.
      rewardedVideoAd->show([this, alive = alive_](const platform::AdmobReward&) {
        if (*alive) rewardedVideoAdisCompleted = true;
      });
      return true;
    }
  } else if (maxAdReady()) {
    facade->pauseOpenAdsTemporarily();
    max_->show(platform::MaxFullScreenFormat::Rewarded, facade->ApplovoinRewardedVideoUnitID);
    rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
    return true;
  }

  // Reached when the chosen network has no ad ready. The caller hears of the failure first, then
  // new ads are requested for the next attempt.
  RunGameCallback(rewardedFailedCallback, "Rewarded video failed callback failed.");
  // Reported as MAX whichever network the placeholder uses, as the reports have always been.
  facade->firebase().logMaxAdData(Status::AdFailedToShow, Formats::RewardedVideo,
                                  facade->Placeholder_RV, std::nullopt);
  loadRewardedVideoAds();
  return false;
}

// Not a pure query: an enabled placeholder without a ready ad starts a load, so polling this each
// frame would send a request each time.
bool RVManager::isRewardedVideoAdAvailable(Placeholders placeholer) {
  const auto section = sectionOrLog(placeholer, /*showing=*/false);
  if (!section) return false;
  if (section->RV.Network == kAdmobNetwork) {
    if (admobAdReady()) return true;
    loadRewardedVideoAds();
    log("Admob RewardedAd is Null");
    return false;
  }
  if (maxAdReady()) return true;
  loadRewardedVideoAds();
  return false;
}

// ---- Per-frame hand-off of an AdMob reward.

void RVManager::update() {
  if (!rewardedVideoAdClosed) return;
  // A close without a reward, or without a callback to run, ends here, and the closed flag is
  // lowered so the check is not repeated every frame.
  if (!rewardedVideoAdCallbackAction || !rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    log("Rewarded Video Ad is not completed or callback is Null.");
    return;
  }
  // Both flags are lowered before the callback, which may start another show that needs them
  // clear.
  rewardedVideoAdisCompleted = false;
  rewardedVideoAdClosed = false;
  runCompletedCallback();
}

void RVManager::runCompletedCallback() {
  // Taken out before it runs: the callback may start the next show, which stores its own.
  RunGameCallback(std::exchange(rewardedVideoAdCallbackAction, nullptr),
                  "Rewarded video completed callback failed.");
}
