// The events of a loaded AdmobRVInter ad.
#include <fmt/format.h>

#include <utility>

#include "ads/rv_inter/AdmobRVInter.h"
#include "analytics/FirebaseManager.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobFullScreenAd.h"

namespace {
using Formats = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
}  // namespace

// Has to run before the ad is shown, or its opening and closing go unnoticed. The handlers capture
// this without checking alive_, so they count on the held ad being destroyed along with the
// controller, as onDestroy does.
void AdmobRVInter::RegisterEventHandlers(platform::AdmobFullScreenAd& ad) {
  platform::AdmobFullScreenEvents events;
  events.onPaid = [this](const platform::AdmobPaidValue& value) { onPaid(value); };
  events.onImpressionRecorded = [this] {
    log("Admob Rewarded interstitial ad recorded an impression.");
  };
  events.onClicked = [this] { onClicked(); };
  events.onFullScreenContentOpened = [this] { onOpened(); };
  events.onFullScreenContentClosed = [this] { onClosed(); };
  events.onFullScreenContentFailed = [this](const platform::AdmobAdError& error) {
    onFailedToOpen(error);
  };
  ad.setEvents(std::move(events));
}

void AdmobRVInter::onPaid(const platform::AdmobPaidValue& value) {
  // The amount is logged in micros: 2500 with USD means 0.0025 dollars.
  log(fmt::format("Rewarded interstitial ad paid {0} {1}.", value.micros, value.currencyCode));
  Quillora_AppsFlyer::Instance().trackAdmobRevenue(value, Formats::RewardedInterestitial);
  if (Quillora* facade = Quillora::Instance()) {
    // The leading :: picks the analytics struct rather than platform::AdmobPaidValue; its first
    // field takes the micros unchanged.
    facade->firebase().logAdmobData(Status::AdPaid, Formats::RewardedInterestitial,
                                    facade->Placeholder_RVInter,
                                    ::AdmobPaidValue{value.micros, value.currencyCode});
  }
}

void AdmobRVInter::onClicked() {
  log("Rewarded interstitial ad was clicked.");
  if (Quillora* facade = Quillora::Instance()) {
    facade->firebase().logAdmobData(Status::AdClick, Formats::RewardedInterestitial,
                                    facade->Placeholder_RVInter, std::nullopt);
  }
}

void AdmobRVInter::onOpened() {
  // The ad is used up once opened, so it no longer counts as held. Requests still wait, because
  // adOnScreen_ stays raised until the close.
  CurrentlyTheAdIsBeingLoaded = false;
  if (Quillora* facade = Quillora::Instance()) facade->pauseOpenAdsTemporarily();
}

void AdmobRVInter::onClosed() {
  adOnScreen_ = false;
  if (Quillora* facade = Quillora::Instance()) facade->enableOpenAdsWhichWereTemporarilyPaused();
  log("Rewarded interstitial ad full screen content closed.");
  // With a reward noted, the next update() runs the completion callback; an ad closed early takes
  // the failure path instead. The note is cleared so that it cannot count for the next ad.
  if (adRewarded) {
    adRewarded = false;
    adCompleted = true;
  } else {
    adFailed = true;
  }
  CurrentlyTheAdIsBeingLoaded = false;
  invokeLoadCall = true;
}

// Open ads are not re-enabled here, since only onOpened pauses them.
void AdmobRVInter::onFailedToOpen(const platform::AdmobAdError& error) {
  adOnScreen_ = false;
  CurrentlyTheAdIsBeingLoaded = false;
  adFailed = true;
  log("Rewarded interstitial ad failed to open full screen content with error : " + error.message);
  invokeLoadCall = true;
}
