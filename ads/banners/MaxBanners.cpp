/*
 * Shows, hides and reports banners and medium rectangles on MAX, where a view is addressed by
 * format and unit id and no view object is held here. Start subscribes one set of handlers per
 * format, so the network must be set before it runs. Shows are refused until the facade says the
 * SDK is initialised. Load and failure events then keep the facade's shown marks current, while
 * clicks and payments go on to Firebase and attribution.
 */
#include "ads/banners/MaxBanners.h"

#include <exception>

#include "ads/AdReport.h"
#include "ads/banners/BannerClick.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Firebase.h"
#include "platform/FirebaseAnalytics.h"
#include "platform/MaxNetwork.h"

namespace {

using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;
constexpr auto kBanner = platform::MaxViewFormat::Banner;
constexpr auto kMrec = platform::MaxViewFormat::Mrec;

}  // namespace

void MaxBanners::awake() {
  // A registered instance is kept; otherwise the engine's search is used, with this object as the
  // fallback.
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<MaxBanners>();
    if (instance_ == nullptr) instance_ = this;
  }
}

void MaxBanners::start() {
  // Without a network nothing is subscribed, and the second test prevents a repeated start from
  // doubling every event and therefore every report.
  if (max_ == nullptr || subscribed_) return;
  using Unit = const std::string&;
  using Info = const platform::MaxAdInfo&;
  using Error = const platform::MaxErrorInfo&;
  // Each format gets its own set of handlers. That is why the handlers can ignore the unit id they
  // are given.
  platform::MaxViewEvents banner;
  banner.onLoaded = whileAlive([this](Unit u, Info i) { SimpleHandleOnAdLoaded(u, i); });
  banner.onLoadFailed = whileAlive([this](Unit u, Error e) { SimpleHandleOnAdFailedToLoad(u, e); });
  banner.onRevenuePaid = whileAlive([this](Unit u, Info i) { OnAdRevenuePaidEventBanner(u, i); });
  banner.onClicked = whileAlive([this](Unit u, Info i) { onBannerClicked(u, i); });
  // The returned number is the only handle for ending the subscription, so it is kept for
  // onDestroy.
  bannerSubscription_ = max_->subscribe(kBanner, std::move(banner));
  platform::MaxViewEvents mrec;
  mrec.onLoaded = whileAlive([this](Unit u, Info i) { BigHandleOnAdLoaded(u, i); });
  mrec.onLoadFailed = whileAlive([this](Unit u, Error e) { BigHandleOnAdFailedToLoad(u, e); });
  mrec.onRevenuePaid = whileAlive([this](Unit u, Info i) { OnAdRevenuePaidEventBigBanner(u, i); });
  mrec.onClicked = whileAlive([this](Unit u, Info i) { onBigBannerClicked(u, i); });
  mrecSubscription_ = max_->subscribe(kMrec, std::move(mrec));
  subscribed_ = true;
}

void MaxBanners::onDestroy() {
  *alive_ = false;
  // The two numbers mean something only after a completed start, so subscribed_ is tested before
  // they are handed back.
  if (max_ != nullptr && subscribed_) {
    max_->unsubscribe(bannerSubscription_);
    max_->unsubscribe(mrecSubscription_);
  }
  subscribed_ = false;
  if (instance_ == this) instance_ = nullptr;
}

void MaxBanners::log(const std::string& msg) {
  if (Quillora* q = Quillora::Instance()) q->log(msg);
}

// ---- Showing.

void MaxBanners::ShowBanner(platform::MaxBannerPosition bannerPosition, bool canBannerBeAdaptive) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // Cancels an earlier hide, which would otherwise make the load handler destroy this banner when
  // it arrives.
  q->bannerHideCallSent = false;
  // Stored ahead of the initialisation check, so a banner that is set aside still leaves its
  // wanted position behind.
  CurrentSimpleBannerPosition = bannerPosition;
  if (!q->AdsSDKInitialized) {
    // The initialisation asks again for a banner set aside here.
    q->bannerCalledBeforeInit = true;
    log(" Calling Show Banner SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  if (max_ == nullptr) {
    log("Max network is not set; cannot show banners.");
    return;
  }
  const std::string& unit = q->ApplovinBannerUnitID;
  if (canBannerBeAdaptive) {
    // Both branches follow the same order: create the view, apply the setting that belongs to the
    // branch, and only then show it below.
    max_->createView(kBanner, unit, bannerPosition);
    max_->setViewExtraParameter(kBanner, unit, "adaptive_banner", "true");
    log("Showing Adaptive Banner");
  } else {
    log("Showing Banner: Size Banner");
    max_->createView(kBanner, unit, bannerPosition);
    max_->setViewBackgroundColor(kBanner, unit, platform::MaxColor{0, 0, 0, 1});
  }
  max_->showView(kBanner, unit);
  q->firebase().logMaxAdData(Status::AdRequest, Format::Banner, q->Placeholder_Banner,
                             std::nullopt);
}

void MaxBanners::showBigBanner(platform::MaxBannerPosition bigBannerPosition) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  q->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  // An early call is dropped here with a log line. Unlike ShowBanner, it leaves no mark for the
  // initialisation, though the position stays recorded.
  if (!q->AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  q->firebase().logMaxAdData(Status::AdRequest, Format::MedRect, q->Placeholder_BigBanner,
                             std::nullopt);
  if (max_ == nullptr) {
    log("Max network is not set; cannot show banners.");
    return;
  }
  max_->createView(kMrec, q->ApplovinBigBannerUnitID, bigBannerPosition);
  max_->showView(kMrec, q->ApplovinBigBannerUnitID);
}

// ---- Hiding: both ask the network whether anything is on screen or not.

void MaxBanners::hideBanner() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // The marks are set before the network is looked at. The subscription outlives the view, so a
  // load answer can still arrive after this call, and its handler needs to know of the hide.
  q->bannerHideCallSent = true;
  q->bannerBeingShown = false;
  log("Hiding BannerAds");
  if (max_ == nullptr) return;
  // A std::exception from the network ends in the log, so the load handler, which also calls this
  // method, still gets to lower its mark afterwards.
  try {
    max_->destroyView(kBanner, q->ApplovinBannerUnitID);
  } catch (const std::exception& e) {
    log(std::string("Exception while Hiding Max Banner: ") + e.what());
  }
}

void MaxBanners::hideBigBanner() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  q->bigBannerHideCallSent = true;
  q->BigbannerBeingShown = false;
  log("Hiding BigBannerAds: ");
  if (max_ != nullptr) max_->destroyView(kMrec, q->ApplovinBigBannerUnitID);
}

// ---- Events.

void MaxBanners::reportPayment(const platform::MaxAdInfo& info, FirebaseManager::AdFormats format,
                               Placeholders placeholder) {
  // The facade is used without a check: both callers have already returned if there is none.
  FirebaseManager& fb = Quillora::Instance()->firebase();
  if (fb.isFirebaseOkToUse()) {
    fb.logMaxAdImpression(info);
    fb.logMaxAdData(Status::AdPaid, format, placeholder, toReport(info));
  }
  // Stands outside the Firebase test, so attribution hears of a payment even while Firebase cannot
  // be used.
  if (trackMaxRevenue) trackMaxRevenue(info, format);
}

void MaxBanners::SimpleHandleOnAdLoaded(const std::string&, const platform::MaxAdInfo&) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerHandleAdLoaded event received");
  // A load that completes after a hide must not bring the banner back, so the view is destroyed
  // once more instead of being marked as shown.
  if (q->bannerHideCallSent) {
    hideBanner();
    // Must follow hideBanner, which has just raised the mark again.
    q->bannerHideCallSent = false;
  } else {
    q->bannerBeingShown = true;
  }
}

void MaxBanners::SimpleHandleOnAdFailedToLoad(const std::string&,
                                              const platform::MaxErrorInfo& error) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerHandleFailedToReceiveAd event received with message: " + error.message);
  // After a failed load the banner no longer counts as shown; a later load event sets the mark
  // again.
  q->bannerBeingShown = false;
}

void MaxBanners::OnAdRevenuePaidEventBanner(const std::string&, const platform::MaxAdInfo& info) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  reportPayment(info, Format::Banner, q->Placeholder_Banner);
}

void MaxBanners::onBannerClicked(const std::string&, const platform::MaxAdInfo& info) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerAd Clicked");
  PauseOpenAdsForBannerClick();
  // The click report carries the ad's details, converted by toReport into the analytics layer's
  // own type.
  q->firebase().logMaxAdData(Status::AdClick, Format::Banner, q->Placeholder_Banner,
                             toReport(info));
}

void MaxBanners::BigHandleOnAdLoaded(const std::string&, const platform::MaxAdInfo&) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BigBannerHandleAdLoaded event received");
  if (q->bigBannerHideCallSent) {
    hideBigBanner();
    // Lowered last, because hideBigBanner raises it on every call.
    q->bigBannerHideCallSent = false;
  } else {
    q->BigbannerBeingShown = true;
  }
}

void MaxBanners::BigHandleOnAdFailedToLoad(const std::string&,
                                           const platform::MaxErrorInfo& error) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BigBannerHandleFailedToReceiveAd event received with message: " + error.message);
  q->BigbannerBeingShown = false;
}

void MaxBanners::OnAdRevenuePaidEventBigBanner(const std::string&,
                                               const platform::MaxAdInfo& info) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // Shares reportPayment with the banner; only the format and the placeholder tell the two incomes
  // apart.
  reportPayment(info, Format::MedRect, q->Placeholder_BigBanner);
}

void MaxBanners::onBigBannerClicked(const std::string&, const platform::MaxAdInfo& info) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerAd Clicked");
  PauseOpenAdsForBannerClick();
  q->firebase().logMaxAdData(Status::AdClick, Format::MedRect, q->Placeholder_BigBanner,
                             toReport(info));
}
