/*
 * Takes one AdMob rewarded interstitial at a time through request, show and reload.
 * loadAdmobRVInter asks the network, onLoaded keeps the ad and hooks up its events, and
 * showAdmobRVInter puts it on screen. Outcomes only raise flags; update() reads them on a game
 * frame, runs the callback of the latest show and schedules the delayed reload.
 * CurrentlyTheAdIsBeingLoaded and adOnScreen_ together keep a new request from replacing an ad
 * that is awaited, still showable or being watched.
 */
#include "ads/rv_inter/AdmobRVInter.h"

#include <exception>
#include <utility>

#include "ads/GameCallback.h"
#include "ads/RetryDelay.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"

namespace {
using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
}  // namespace

// An instance already set is kept; a second component is not destroyed, it just stays
// unregistered.
void AdmobRVInter::awake() {
  if (_Instance == nullptr) {
    _Instance = engine().findObjectOfType<AdmobRVInter>();
    if (_Instance == nullptr) _Instance = this;
  }
  // Serves the facade for the whole run, past the switch to the main menu.
  gameObject().setSurvivesSceneLoad(true);
}

void AdmobRVInter::onDestroy() {
  *alive_ = false;
  if (_rewardedInterstitialAd) std::exchange(_rewardedInterstitialAd, nullptr)->destroy();
  if (_Instance == this) _Instance = nullptr;
}

void AdmobRVInter::log(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

bool AdmobRVInter::adShowable() const {
  return _rewardedInterstitialAd && _rewardedInterstitialAd->canShowAd();
}

// ---- Requests.

void AdmobRVInter::loadAdmobRVInter() {
  if (adOnScreen_) return;
  // A held ad that can no longer be shown would otherwise block every later request.
  const bool stale = _rewardedInterstitialAd && !_rewardedInterstitialAd->canShowAd();
  if (CurrentlyTheAdIsBeingLoaded && !stale) return;
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  // Raised before the request goes out, because the answer can come at once: the no-network answer
  // below lowers it again inside this very call.
  CurrentlyTheAdIsBeingLoaded = true;
  facade->firebase().logAdmobData(Status::AdRequest, Formats::RewardedInterestitial,
                                  facade->Placeholder_RVInter, std::nullopt);
  // The member is emptied before destroy() runs, so adShowable() no longer sees the old ad.
  if (_rewardedInterstitialAd) std::exchange(_rewardedInterstitialAd, nullptr)->destroy();
  if (admob_ == nullptr) {
    onLoaded(nullptr, platform::AdmobAdError{0, "no ad network"});
    return;
  }
  admob_->load(platform::AdmobFullScreenFormat::RewardedInterstitial, facade->AdmobRVInterID,
               platform::AdmobAdRequest{},
               [this, alive = alive_](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                                      const std::optional<platform::AdmobAdError>& error) {
                 if (*alive) onLoaded(std::move(ad), error);
               });
}

void AdmobRVInter::onLoaded(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                            const std::optional<platform::AdmobAdError>& error) {
  if (ad && !error) {
    log("Rewarded interstitial ad loaded with response : " + ad->responseInfo());
    // CurrentlyTheAdIsBeingLoaded stays raised while the ad is held; onOpened or a failed opening
    // lowers it.
    _rewardedInterstitialAd = std::move(ad);
    RegisterEventHandlers(*_rewardedInterstitialAd);
    return;
  }
  log("rewarded interstitial ad failed to load an ad with error : " +
      (error ? error->message : std::string()));
  // No reload is scheduled here; lowering the flag lets the next loadAdmobRVInter call through.
  CurrentlyTheAdIsBeingLoaded = false;
}

void AdmobRVInter::invokeLoadAd() {
  // Counted before the delay is worked out, so the first reload uses attempt 1, not 0.
  ++retryAttempt;
  retryDelay = RetryDelaySeconds(retryAttempt);
  engine().invoke(*this, retryDelay, [this] { loadAdmobRVInter(); });
}

// ---- Showing.

bool AdmobRVInter::showAdmobRVInter(Placeholders /*placeHolderName*/,
                                    std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  if (adShowable()) {
    // Raised before show(), so that a failure reported from inside that call can lower it again.
    adOnScreen_ = true;
    // The reward is only noted here. onClosed turns it into the completion callback, so the game
    // is not told while the ad still covers the screen.
    _rewardedInterstitialAd->show([this, alive = alive_](const platform::AdmobReward&) {
      if (*alive) adRewarded = true;
    });
    return true;
  }
  log("Admob RV Inter Failed to Show. Either it is Null of is not Able to Show. Trying to Load "
      "Again.");
  // The failure callback waits for update(), so it does not run inside the caller's own show
  // request.
  adFailed = true;
  invokeLoadCall = true;
  if (Quillora* facade = Quillora::Instance()) {
    facade->firebase().logAdmobData(Status::AdFailedToShow, Formats::RewardedInterestitial,
                                    facade->Placeholder_RVInter, std::nullopt);
  }
  return false;
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
  try {
    return adShowable();
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Per-frame hand-off.

void AdmobRVInter::update() {
  // Copies run: a callback may make the next show request, which replaces the stored ones.
  if (adCompleted) {
    // Each flag is lowered before its callback runs: if the callback asks for another show and
    // that fails, the newly raised flag is kept.
    adCompleted = false;
    RunGameCallback(std::function<void()>(rvCompletedCallBack),
                    "Rewarded interstitial completed callback failed.");
  }
  if (adFailed) {
    adFailed = false;
    RunGameCallback(std::function<void()>(rvFailedCallBack),
                    "Rewarded interstitial failed callback failed.");
  }
  // Checked last, so a reload asked for by a show inside the callbacks above is scheduled in this
  // same frame, as one reload.
  if (invokeLoadCall) {
    invokeLoadCall = false;
    invokeLoadAd();
  }
}
