/*
 * Loads and shows interstitials from three sources: one AdMob ad held as an object, and two MAX
 * units addressed by id. The placeholder configuration decides which sources are loaded and which
 * one a show uses. Availability flags limit repeated requests, and network events return through
 * handlers attached in start or after an AdMob load. A show stores the game's closing callback,
 * which update runs once the closed mark is up. App-open ads are paused just before an
 * interstitial is handed to its network.
 */
#include "ads/interstitials/InterestitialsManager.h"

#include <exception>
#include <utility>

#include "ads/GameCallback.h"
#include "ads/NetworkCodes.h"
#include "analytics/FirebaseManager.h"
#include "monetisation/PlaceholderReader.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobFullScreenAd.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"
#include "platform/Logger.h"

namespace {

using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

std::string nameOf(Placeholders placeholder) {
  return std::string(PlaceholderName(placeholder));
}

}  // namespace

// ---- Hooks.

void InterestitialsManager::awake() {
  // The first instance to wake is registered; later ones leave it in place.
  if (_Instance == nullptr) _Instance = this;
}

void InterestitialsManager::start() {
  // The subscription is made only here, so the network has to be set before start runs.
  if (max_ == nullptr) {
    log("Max network is missing. Max Callbacks are not Added.");
    return;
  }
  platform::MaxFullScreenEvents events;
  // These handlers hold a bare pointer to this object and do not test the alive flag, so onDestroy
  // has to end the subscription.
  events.onLoaded = [this](const std::string& unit, const platform::MaxAdInfo& info) {
    OnInterstitialLoadedEvent(unit, info);
  };
  events.onLoadFailed = [this](const std::string& unit, const platform::MaxErrorInfo& error) {
    OnInterstitialFailedEvent(unit, error);
  };
  events.onDisplayed = [this](const std::string& unit, const platform::MaxAdInfo& info) {
    OnInterstitialDisplayedEvent(unit, info);
  };
  events.onClicked = [this](const std::string& unit, const platform::MaxAdInfo& info) {
    OnInterstitialClickedEvent(unit, info);
  };
  events.onHidden = [this](const std::string& unit, const platform::MaxAdInfo& info) {
    OnInterstitialHiddenEvent(unit, info);
  };
  events.onDisplayFailed = [this](const std::string& unit, const platform::MaxErrorInfo& error,
                                  const platform::MaxAdInfo& info) {
    InterstitialFailedToDisplayEvent(unit, error, info);
  };
  events.onRevenuePaid = [this](const std::string& unit, const platform::MaxAdInfo& info) {
    OnAdRevenuePaidEvent(unit, info);
  };
  maxSubscription_ = max_->subscribe(platform::MaxFullScreenFormat::Interstitial, events);
  log("Max Callbacks Added.");
}

void InterestitialsManager::update() {
  if (interAdClosed) {
    // Lowered before the callback runs, so a mark raised during the callback is kept for the next
    // frame.
    interAdClosed = false;
    runClosedCallback();
  }
}

void InterestitialsManager::onDestroy() {
  *alive_ = false;
  // Zero stands for no subscription, which is the case when start found no network.
  if (max_ != nullptr && maxSubscription_ != 0) max_->unsubscribe(maxSubscription_);
  maxSubscription_ = 0;
  // The ad's handlers also hold a bare pointer to this object, and the ad is shared, so they are
  // removed before this object goes away.
  if (AdmobInterestitialAd) AdmobInterestitialAd->setEvents({});
  if (_Instance == this) _Instance = nullptr;
}

// ---- Helpers.

Quillora* InterestitialsManager::facade() const {
  return Quillora::Instance();
}

void InterestitialsManager::log(const std::string& msg) {
  // Without a facade the message goes straight to the engine's log, so it is not lost.
  if (auto* f = facade()) {
    f->log(msg);
  } else {
    engine().log().info("Quillora: " + msg);
  }
}

// Tells which of the two configured units an event belongs to. The first unit is compared first,
// so it wins if both ids are equal; an unknown id, or no facade, gives None.
InterestitialsManager::MaxUnit InterestitialsManager::unitOf(const std::string& adUnitId) const {
  const auto* f = facade();
  if (f == nullptr) return MaxUnit::None;
  if (adUnitId == f->ApplovoinInterestitialUnitID) return MaxUnit::First;
  if (adUnitId == f->ApplovoinInterestitialUnitIDWithoutAdmob) return MaxUnit::Second;
  return MaxUnit::None;
}

bool InterestitialsManager::admobReady() const {
  // A true answer also proves that the ad pointer is set, which ShowInterestitial relies on when
  // it calls show.
  return AdmobInterestitialAd && AdmobInterestitialAd->canShowAd();
}

bool InterestitialsManager::maxReady(const std::string& unitId) const {
  // A missing network counts as not ready, so callers may use max_ without a further check after a
  // true answer.
  return max_ != nullptr && max_->isReady(platform::MaxFullScreenFormat::Interstitial, unitId);
}

void InterestitialsManager::requestMaxUnit(const std::string& unitId) {
  if (max_ == nullptr) {
    log("Max network is missing. Cannot Load Max Inter.");
    return;
  }
  max_->load(platform::MaxFullScreenFormat::Interstitial, unitId);
}

void InterestitialsManager::runClosedCallback() {
  // The callback is taken out of the member before it runs. It therefore runs at most once, and if
  // the game asks for another interstitial from inside it, the new callback is not wiped
  // afterwards. A moved-from std::function has no guaranteed state, hence the explicit reset.
  auto callback = std::move(InterAdClosedCallBack);
  InterAdClosedCallBack = nullptr;
  // The game's code runs inside an event of the network: a failure must not leave it.
  RunGameCallback(callback, "Inter closed callback failed.");
}

// ---- Loading.

void InterestitialsManager::loadInterestitials() {
  auto* f = facade();
  if (f == nullptr) return;
  log("Trying to Load Interestitials.");
  const auto& reader = PlaceholderReader::Instance();
  // The flag goes up when loadAdmobInterAd sends its request, not when the ad arrives, so calls
  // made while the load is pending skip this source.
  if (reader.areInterAdmob && !AdmobAdAvailable) {
    f->firebase().logAdmobData(Status::AdRequest, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
    loadAdmobInterAd();
    log("Call Sent to Load Admob Inter 1");
  }
  if (reader.areInterMax && !MaxAdAvailable) {
    // Not raised here: a second call before the answer requests the unit again.
    requestMaxUnit(f->ApplovoinInterestitialUnitID);
    f->firebase().logMaxAdData(Status::AdRequest, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
    log("Call Sent to Load Max Inter 1");
  }
  // The second unit depends on its own setting and flag, so it can be requested whether or not the
  // first one was.
  if (reader.DoubleAdsEnabled && !DoubleAdAvailable) {
    requestMaxUnit(f->ApplovoinInterestitialUnitIDWithoutAdmob);
    f->firebase().logMaxAdData(Status::AdRequest, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
    log("Call Sent to Load Max Inter 2");
  }
}

void InterestitialsManager::loadMaxAd() {
  auto* f = facade();
  if (f == nullptr) return;
  if (!MaxAdAvailable) {
    // Raised before the answer, unlike in loadInterestitials, so further calls to either method do
    // not request the first unit again while the flag is up.
    MaxAdAvailable = true;
    requestMaxUnit(f->ApplovoinInterestitialUnitID);
    log("Call Sent to Load Max Inter For the First Time");
    f->firebase().logMaxAdData(Status::AdRequest, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
  }
  if (PlaceholderReader::Instance().DoubleAdsEnabled && !DoubleAdAvailable) {
    requestMaxUnit(f->ApplovoinInterestitialUnitIDWithoutAdmob);
    f->firebase().logMaxAdData(Status::AdRequest, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
    log("Call Sent to Load Max Inter 2 For the First Time");
  }
}

void InterestitialsManager::loadAdmobInterAd() {
  auto* f = facade();
  if (f == nullptr) return;
  // The old ad loses its handlers before it is destroyed, so its last events cannot be mistaken
  // for those of the ad about to load.
  if (AdmobInterestitialAd) {
    AdmobInterestitialAd->setEvents({});
    AdmobInterestitialAd->destroy();
    AdmobInterestitialAd.reset();
  }
  if (admob_ == nullptr) {
    log("Admob network is missing. Cannot Load Admob Inter.");
    return;
  }
  // Raised before the load call: if the answer came at once and was a failure, raising it
  // afterwards would undo the reset made in the handler.
  AdmobAdAvailable = true;
  // The answer may come after this object is destroyed. The weak pointer is tested first, and
  // nothing of this object is touched unless the flag still exists and is true.
  std::weak_ptr<bool> alive = alive_;
  admob_->load(platform::AdmobFullScreenFormat::Interstitial, f->AdmobInterID,
               platform::AdmobAdRequest{},
               [this, alive](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                             const std::optional<platform::AdmobAdError>& error) {
                 if (auto a = alive.lock(); !a || !*a) return;
                 // Only an ad without an error counts as loaded. In the other cases the error may
                 // be absent, so the message falls back to an empty text.
                 if (ad && !error) {
                   AdmobInterestitialAd = std::move(ad);
                   log("AdmobInterHandleAdLoaded event received");
                   subscribeAdmobEvents(AdmobInterestitialAd);
                   return;
                 }
                 log("AdmobInterHandleFailedToReceiveAd event received with message: " +
                     (error ? error->message : std::string()));
                 // Makes the source eligible again for the next loadInterestitials; no retry is
                 // scheduled here.
                 AdmobAdAvailable = false;
               });
}

void InterestitialsManager::subscribeAdmobEvents(
    const std::shared_ptr<platform::AdmobFullScreenAd>& ad) {
  // Called only for a freshly loaded ad, so the handlers are in place before anything can show it.
  platform::AdmobFullScreenEvents events;
  events.onFullScreenContentOpened = [this] { AdmobInterHandleAdOpening(); };
  events.onFullScreenContentClosed = [this] { AdmobInterHandleAdClosed(); };
  events.onImpressionRecorded = [this] { AdmobInterHandleAdRecorded(); };
  events.onClicked = [this] { AdmobInterHandleAdClicked(); };
  events.onFullScreenContentFailed = [this](const platform::AdmobAdError& error) {
    AdmobInterHandleAdFailedToShowAd(error);
  };
  events.onPaid = [this](const platform::AdmobPaidValue& value) { AdmobInterHandleAdPaid(value); };
  ad->setEvents(std::move(events));
}

// ---- Showing.

bool InterestitialsManager::ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) {
  // True means that the ad was handed to its network, not that it has appeared. The checks run
  // from the configuration to the session, then the source and its readiness.
  auto* f = facade();
  if (f == nullptr) return false;
  const Placeholders placeholder = f->Placeholder_Inter;
  interTemp = PlaceholderReader::Instance().getPlceHolderObj(placeholder);
  if (!interTemp) {
    log("RV Json Object is Null. Check JSON");
    return false;
  }
  const AdType inter = interTemp->Inter;
  if (!inter.Enabled) {
    log("Inter are Disabled from Json for Placeholder: " + nameOf(placeholder));
    return false;
  }
  // With StartFromSession 3, session 2 is refused and logged as "3/2", while session 3 passes.
  if (f->SDKsessionNumber < inter.StartFromSession) {
    log("Inters Cannot be Shown Due to Session Number. " + std::to_string(inter.StartFromSession) +
        "/" + std::to_string(f->SDKsessionNumber));
    return false;
  }
  // An empty argument leaves a callback stored earlier in place. The refusals above return before
  // this point and so do not replace it.
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);

  if (showDoubleAd || inter.Network == kSecondMaxUnitNetwork) {
    // No time gate here: a double ad follows its first ad at once.
    showDoubleAd = false;
    if (maxReady(f->ApplovoinInterestitialUnitIDWithoutAdmob)) {
      log("Showing D Ad or Showing MID 3");
      f->pauseOpenAdsTemporarily();
      max_->show(platform::MaxFullScreenFormat::Interstitial,
                 f->ApplovoinInterestitialUnitIDWithoutAdmob);
      return true;
    }
    log("Double Ad is Not Loaded.");
    return false;
  }
  if (!f->canShowInterBecauseOfTimeCheck()) {
    log("Cannot Show Ads because of time.");
    return false;
  }
  // Network 2 shows the AdMob ad and 3 was handled above; any other value, such as 1, falls
  // through to the first MAX unit.
  if (inter.Network == kAdmobNetwork) {
    if (admobReady()) {
      f->pauseOpenAdsTemporarily();
      AdmobInterestitialAd->show();
      return true;
    }
    log("Admob Inter Ad Failed to Show.");
    f->firebase().logAdmobData(Status::AdFailedToShow, Format::Interestitial, f->Placeholder_Inter,
                               std::nullopt);
    // A miss also asks for new ads, so a later call may succeed; sources whose flag is already up
    // are skipped.
    loadInterestitials();
    return false;
  }
  if (maxReady(f->ApplovoinInterestitialUnitID)) {
    f->pauseOpenAdsTemporarily();
    max_->show(platform::MaxFullScreenFormat::Interstitial, f->ApplovoinInterestitialUnitID);
    return true;
  }
  log("Max Inter Ad Failed to Show.");
  f->firebase().logMaxAdData(Status::AdFailedToShow, Format::Interestitial, f->Placeholder_Inter,
                             std::nullopt);
  loadInterestitials();
  return false;
}

// Asking has side effects: it replaces interTemp and, when the answer is no, starts loads. It does
// not apply the enabled, session or time rules, so ShowInterestitial can still refuse after a true
// answer.
bool InterestitialsManager::isInterestitialReadyToShow(Placeholders placeholer) {
  auto* f = facade();
  interTemp = PlaceholderReader::Instance().getPlceHolderObj(placeholer);
  // Without a configuration or a facade there is no network to ask.
  if (f == nullptr || !interTemp) return false;
  const bool ready = interTemp->Inter.Network == kAdmobNetwork
                         ? admobReady()
                         : maxReady(f->ApplovoinInterestitialUnitID);
  if (!ready) loadInterestitials();
  return ready;
}
