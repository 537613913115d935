// The network events of InterestitialsManager: AppLovin MAX (both units) and the held AdMob ad.
#include <chrono>

#include "ads/AdReport.h"
#include "ads/NetworkCodes.h"
#include "ads/RetryDelay.h"
#include "ads/interstitials/InterestitialsManager.h"
#include "analytics/FirebaseManager.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"
#include "platform/FirebaseAnalytics.h"

namespace {

using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

// Reads the engine's clock as milliseconds and wraps the count in UtcTime, so the show and close
// times stamped below share one clock and one unit.
UtcTime utcNow(platform::Engine& engine) {
  return UtcTime(std::chrono::milliseconds(engine.clock().utcNowMillis()));
}

}  // namespace

// The counter goes up before the delay is worked out, so the first failure asks RetryDelaySeconds
// for attempt 1 and the third for attempt 3, whichever units failed. The delayed call runs
// loadInterestitials as a whole rather than a request for the failed unit.
void InterestitialsManager::backOff() {
  ++retryAttempt;
  retryDelay = RetryDelaySeconds(retryAttempt);
  engine().invoke(*this, retryDelay, [this] { loadInterestitials(); });
}

// ---- AppLovin MAX.

void InterestitialsManager::OnInterstitialLoadedEvent(const std::string& adUnitId,
                                                      const platform::MaxAdInfo&) {
  // The ad unit id is the one thing that tells the two units apart here. An id that matches
  // neither falls to None and leaves both availability flags as they were.
  switch (unitOf(adUnitId)) {
    case MaxUnit::First:
      MaxAdAvailable = true;
      log("Max Inter Ad Loaded 1");
      break;
    case MaxUnit::Second:
      DoubleAdAvailable = true;
      log("Max Inter Ad Loaded 2");
      break;
    case MaxUnit::None:
      break;
  }
}

void InterestitialsManager::OnInterstitialFailedEvent(const std::string& adUnitId,
                                                      const platform::MaxErrorInfo& error) {
  log("InterHandleFailedToReceiveAd event received with message: " + error.message);
  switch (unitOf(adUnitId)) {
    case MaxUnit::First:
      MaxAdAvailable = false;
      log("Max Inter Ad Load Failed 1");
      break;
    case MaxUnit::Second:
      DoubleAdAvailable = false;
      log("Max Inter Ad Load Failed 2");
      break;
    case MaxUnit::None:
      break;
  }
  // Runs after the switch, so the failed unit's flag is already down when the delayed load is
  // scheduled.
  backOff();
}

void InterestitialsManager::OnInterstitialDisplayedEvent(const std::string&,
                                                         const platform::MaxAdInfo&) {
  log("InterHandleAdOpening event received");
}

void InterestitialsManager::OnInterstitialClickedEvent(const std::string&,
                                                       const platform::MaxAdInfo& adInfo) {
  auto* f = facade();
  if (f == nullptr) return;
  f->firebase().logMaxAdData(Status::AdClick, Format::Interestitial, f->Placeholder_Inter,
                             toReport(adInfo));
}

void InterestitialsManager::InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                                             const platform::MaxErrorInfo&,
                                                             const platform::MaxAdInfo&) {
  // The game's callback stays stored: it runs at the next interstitial close.
  if (auto* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
  // The ad that could not be shown counts as spent, so its unit's flag goes down before a new load
  // is scheduled. The other unit's flag keeps its value.
  switch (unitOf(adUnitId)) {
    case MaxUnit::First:
      MaxAdAvailable = false;
      break;
    case MaxUnit::Second:
      DoubleAdAvailable = false;
      break;
    case MaxUnit::None:
      break;
  }
  backOff();
}

void InterestitialsManager::OnInterstitialHiddenEvent(const std::string& adUnitId,
                                                      const platform::MaxAdInfo&) {
  auto* f = facade();
  if (f == nullptr) return;
  log("InterHandleAdClosed event received");
  // The close time and the showing flag are updated before the callback runs, so game code called
  // from there already finds the ad recorded as closed.
  f->lastAdShownTime = utcNow(engine());
  f->AdShowingAtTheMoment = false;
  runClosedCallback();
  f->enableOpenAdsWhichWereTemporarilyPaused();
  switch (unitOf(adUnitId)) {
    case MaxUnit::First: {
      MaxAdAvailable = false;
      const std::string placeholder = std::string(PlaceholderName(f->Placeholder_Inter));
      // A second ad follows when the stored placeholder asks for double ads and its network is not
      // the second unit's own. For a placeholder already served by the second unit the test fails,
      // and the close leads straight to a reload.
      if (interTemp && interTemp->Inter.DoubleAds &&
          interTemp->Inter.Network != kSecondMaxUnitNetwork) {
        showDoubleAd = true;
        log("Showing Double Ads. For " + placeholder);
        // Null is passed because the closed callback step has already run above for this close.
        // This branch requests no load itself; the close of the second unit does that.
        ShowInterestitial(nullptr);
      } else {
        log("No Double Ads Enabled." + placeholder);
        loadInterestitials();
      }
      break;
    }
    case MaxUnit::Second:
      // Closing the second unit ends the chain: this case starts no further show, just the next
      // round of loads.
      DoubleAdAvailable = false;
      loadInterestitials();
      break;
    case MaxUnit::None:
      break;
  }
}

// The displayed handler above just writes a log line, so this event is where a MAX interstitial
// gets marked as showing and its time is stamped. The close handler later takes the mark away and
// stamps the time again.
void InterestitialsManager::OnAdRevenuePaidEvent(const std::string&,
                                                 const platform::MaxAdInfo& adInfo) {
  auto* f = facade();
  if (f == nullptr) return;
  FirebaseManager& firebase = f->firebase();
  firebase.logMaxAdImpression(adInfo);
  f->lastAdShownTime = utcNow(engine());
  f->AdShowingAtTheMoment = true;
  firebase.logMaxAdData(Status::AdPaid, Format::Interestitial, f->Placeholder_Inter,
                        toReport(adInfo));
  Quillora_AppsFlyer::Instance().trackMaxRevenue(adInfo, Format::Interestitial);
}

// ---- Google AdMob.

void InterestitialsManager::AdmobInterHandleAdOpening() {
  log("AdmobInterHandleAdOpening event received");
}

void InterestitialsManager::AdmobInterHandleAdClosed() {
  auto* f = facade();
  if (f == nullptr) return;
  // Must go down before loadInterestitials is called below, because a flag still up would keep
  // that call from requesting a new AdMob ad.
  AdmobAdAvailable = false;
  log("AdmobInterHandleAdClosed event received");
  f->lastAdShownTime = utcNow(engine());
  loadInterestitials();
  f->AdShowingAtTheMoment = false;
  // Unlike the MAX close handler, this one does not call runClosedCallback itself. It leaves the
  // flag for the frame update to pick up.
  interAdClosed = true;
  f->enableOpenAdsWhichWereTemporarilyPaused();
}

void InterestitialsManager::AdmobInterHandleAdRecorded() {
  log("AdmobInterHandleAdRecorded event received");
}

void InterestitialsManager::AdmobInterHandleAdClicked() {
  auto* f = facade();
  if (f == nullptr) return;
  log("AdmobInterHandleAdClicked event received");
  // The AdMob click event carries no ad data, so the report goes without any; the MAX click
  // handler passes on the info it receives.
  f->firebase().logAdmobData(Status::AdClick, Format::Interestitial, f->Placeholder_Inter,
                             std::nullopt);
}

void InterestitialsManager::AdmobInterHandleAdFailedToShowAd(const platform::AdmobAdError& error) {
  log("AdmobInterHandleAdFailedToShowAd event received with error: " + error.message);
  // Cleared so that the next loadInterestitials requests a new AdMob ad.
  AdmobAdAvailable = false;
  // No backOff here: a failed AdMob show neither raises retryAttempt nor schedules a load. Open
  // ads are resumed because no close event is handled for an ad that did not open.
  if (auto* f = facade()) f->enableOpenAdsWhichWereTemporarilyPaused();
}

// Plays the same part as the MAX revenue handler: it marks the ad as showing, stamps the time and
// then reports the value to both analytics services.
void InterestitialsManager::AdmobInterHandleAdPaid(const platform::AdmobPaidValue& value) {
  auto* f = facade();
  if (f == nullptr) return;
  f->lastAdShownTime = utcNow(engine());
  f->AdShowingAtTheMoment = true;
  f->firebase().logAdmobData(Status::AdPaid, Format::Interestitial, f->Placeholder_Inter,
                             toReport(value));
  Quillora_AppsFlyer::Instance().trackAdmobRevenue(value, Format::Interestitial);
}
