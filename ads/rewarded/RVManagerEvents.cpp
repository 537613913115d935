// The ad networks' events of RVManager.
#include <exception>
#include <utility>

#include "ads/AdReport.h"
#include "ads/RetryDelay.h"
#include "ads/rewarded/RVManager.h"
#include "analytics/FirebaseManager.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobFullScreenAd.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"
#include "platform/FirebaseAnalytics.h"

namespace {
using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
}  // namespace

// ---- AppLovin MAX rewarded events (one subscription for the controller's life).

platform::MaxFullScreenEvents RVManager::maxEvents() {
  platform::MaxFullScreenEvents events;
  events.onLoaded = [this](const std::string&, const platform::MaxAdInfo&) {
    log("HandleRewardedVideoAdLoaded event received");
  };
  events.onLoadFailed = [this](const std::string&, const platform::MaxErrorInfo&) {
    onMaxLoadFailed();
  };
  events.onDisplayed = [](const std::string&, const platform::MaxAdInfo&) {};
  events.onDisplayFailed = [this](const std::string&, const platform::MaxErrorInfo&,
                                  const platform::MaxAdInfo&) { onMaxDisplayFailed(); };
  // Only notes the reward; onMaxHidden pays it out, so the game's callback does not run while the
  // video still covers the screen.
  events.onReceivedReward = [this](const std::string&, const platform::MaxReward&,
                                   const platform::MaxAdInfo&) {
    rewardedVideoAdisCompleted = true;
  };
  events.onHidden = [this](const std::string&, const platform::MaxAdInfo&) { onMaxHidden(); };
  events.onRevenuePaid = [this](const std::string&, const platform::MaxAdInfo& info) {
    onMaxRevenuePaid(info);
  };
  events.onClicked = [this](const std::string&, const platform::MaxAdInfo& info) {
    onMaxClicked(info);
  };
  return events;
}

void RVManager::onMaxLoadFailed() {
  log("HandleRewardedAdFailedToLoad event received");
  // Counted up before the delay is worked out, so the first failure asks for the delay of attempt
  // 1. The retry goes through loadRewardedVideoAds and is therefore reported as a new ad request.
  ++retryAttempt;
  retryDelay = RetryDelaySeconds(retryAttempt);
  engine().invoke(*this, retryDelay, [this] { loadRewardedVideoAds(); });
}

void RVManager::onMaxDisplayFailed() {
  // Lifts the pause set by showRewardedVideoAds; no hidden event can be counted on for an ad that
  // was never displayed.
  if (Quillora* facade = Quillora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
  log("OnRewardedAdFailedToDisplayEvent");
}

void RVManager::onMaxHidden() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  log("HandleRewardedVideoAdClosed event received");
  setLastAdShownTimeToNow(*facade);
  // The next ad is requested before the game's callback runs, so a callback that checks
  // availability finds the load already under way.
  loadRewardedVideoAds();
  facade->AdShowingAtTheMoment = false;
  // A video closed early has no reward noted, so the callback is skipped. MAX settles here
  // directly and does not raise rewardedVideoAdClosed, which keeps update() from handling the same
  // close again.
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    rewardedVideoAdisCompleted = false;
    runCompletedCallback();
  }
  // Lifted last, so app-open ads stay paused while the game's callback runs.
  facade->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::onMaxRevenuePaid(const platform::MaxAdInfo& info) {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  facade->firebase().logMaxAdImpression(info);
  setLastAdShownTimeToNow(*facade);
  // The displayed handler does nothing, so it is this event that marks a MAX video as on screen;
  // onMaxHidden clears the mark. The time set above is set again at the close, so the gap to the
  // next ad counts from the later moment.
  facade->AdShowingAtTheMoment = true;
  Quillora_AppsFlyer::Instance().trackMaxRevenue(info, Formats::RewardedVideo);
  facade->firebase().logMaxAdData(Status::AdPaid, Formats::RewardedVideo, facade->Placeholder_RV,
                                  toReport(info));
}

void RVManager::onMaxClicked(const platform::MaxAdInfo& info) {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  facade->firebase().logMaxAdData(Status::AdClick, Formats::RewardedVideo, facade->Placeholder_RV,
                                  toReport(info));
}

// ---- Google AdMob events (subscribed per loaded ad).

void RVManager::endAdmobShow() {
  // Clearing the field lets AdMob requests through again, while the local pointer keeps the ad
  // alive until this method returns.
  std::shared_ptr<platform::AdmobFullScreenAd> ended = std::exchange(shownAdmobAd_, nullptr);
  // Still held, it goes with the next request; replaced meanwhile, nothing else would free it.
  if (ended && ended != rewardedVideoAd) ended->destroy();
}

// Called once for each loaded ad, from onAdmobLoaded. Opening and impression are only logged; the
// other events go to the methods below.
void RVManager::subscribeAdmobEvents(platform::AdmobFullScreenAd& ad) {
  platform::AdmobFullScreenEvents events;
  events.onFullScreenContentOpened = [this] {
    log("HandleRewardedAdOpening event received for RV");
  };
  events.onFullScreenContentClosed = [this] { onAdmobClosed(); };
  events.onImpressionRecorded = [this] {
    log("HandleRewardedVideoAdImpressionRecorded event received");
  };
  events.onClicked = [this] { onAdmobClicked(); };
  events.onFullScreenContentFailed = [this](const platform::AdmobAdError& error) {
    onAdmobFailedToShow(error);
  };
  events.onPaid = [this](const platform::AdmobPaidValue& value) { onAdmobPaid(value); };
  ad.setEvents(std::move(events));
}

void RVManager::onAdmobClosed() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  log("HandleRewardedVideoAdClosed event received");
  // Has to come before loadRewardedVideoAds, which skips AdMob as long as shownAdmobAd_ is set;
  // the other way round, no new ad would be requested at this close.
  endAdmobShow();
  setLastAdShownTimeToNow(*facade);
  loadRewardedVideoAds();
  facade->AdShowingAtTheMoment = false;
  // Leaves the callback to update(), which runs it if the reward was noted and otherwise just
  // lowers the flag.
  rewardedVideoAdClosed = true;
  facade->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::onAdmobClicked() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  log("HandleRewardedVideoAdClicked event received");
  facade->firebase().logAdmobData(Status::AdClick, Formats::RewardedVideo, facade->Placeholder_RV,
                                  std::nullopt);
}

void RVManager::onAdmobFailedToShow(const platform::AdmobAdError& error) {
  log("HandleRewardedAdFailedToShow event received with message: " + error.message);
  // Without this, shownAdmobAd_ would stay set and block every later AdMob request. No reward is
  // settled, as rewardedVideoAdClosed is not raised.
  endAdmobShow();
  // The show paused app-open ads; nothing else would lift the pause.
  if (Quillora* facade = Quillora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
}

void RVManager::onAdmobPaid(const platform::AdmobPaidValue& value) {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  log("Admob Ad Paid.");
  setLastAdShownTimeToNow(*facade);
  // As with MAX, the paid event marks the video as on screen, and onAdmobClosed clears the mark.
  facade->AdShowingAtTheMoment = true;
  // The amount is passed on in micros, millionths of the currency unit: 2500 stands for 0.0025.
  // The leading :: selects the global report type instead of the platform type of the same name.
  facade->firebase().logAdmobData(Status::AdPaid, Formats::RewardedVideo, facade->Placeholder_RV,
                                  ::AdmobPaidValue{value.micros, value.currencyCode});
  Quillora_AppsFlyer::Instance().trackAdmobRevenue(value, Formats::RewardedVideo);
}
