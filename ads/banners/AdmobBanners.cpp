/*
 * Drives one AdMob banner view and one medium-rectangle view. A show records the wanted position,
 * retires the previous view, makes a new one, attaches handlers and then loads it. View events
 * come back to the handlers here, which update the shown and hidden marks on the shared facade and
 * report requests, clicks and payments to Firebase. A hide both retires the view and leaves a mark
 * on the facade, which the load handler checks before it declares the ad shown.
 */
#include "ads/banners/AdmobBanners.h"

#include <fmt/format.h>

#include "ads/AdReport.h"
#include "ads/banners/BannerClick.h"
#include "monetisation/Quillora.h"
#include "platform/AdmobBannerView.h"
#include "platform/AdmobNetwork.h"
#include "platform/Engine.h"

namespace {

using Format = FirebaseManager::AdFormats;
using Status = FirebaseManager::AdStatus;

// Collapsible banners open towards the screen: top codes fold down, bottom codes fold up.
const char* collapsibleSide(platform::AdmobAdPosition position) {
  // TopLeft gives "top" and BottomRight gives "bottom". A position in neither group gives null,
  // and ShowBanner then loads the banner without the collapsible extra.
  switch (position) {
    case platform::AdmobAdPosition::Top:
    case platform::AdmobAdPosition::TopLeft:
    case platform::AdmobAdPosition::TopRight:
      return "top";
    case platform::AdmobAdPosition::Bottom:
    case platform::AdmobAdPosition::BottomLeft:
    case platform::AdmobAdPosition::BottomRight:
      return "bottom";
    default:
      return nullptr;
  }
}

// Micros are millionths of the currency unit: 2500000 micros in USD become "2.5 USD". The text is
// only for the log; the reports receive the unconverted micros.
std::string paidText(const platform::AdmobPaidValue& value) {
  return fmt::format("{} {}", static_cast<float>(value.micros / 1000000.0), value.currencyCode);
}

}  // namespace

void AdmobBanners::awake() {
  // An instance that is already registered stays. Otherwise the engine's search decides, and this
  // object is the fallback when the search finds nothing.
  if (instance_ == nullptr) {
    instance_ = engine().findObjectOfType<AdmobBanners>();
    if (instance_ == nullptr) instance_ = this;
  }
}

void AdmobBanners::onDestroy() {
  *alive_ = false;
  // The views are shared, so one may outlive this controller. Its handlers are taken off here, and
  // the lowered alive flag silences copies that are already on their way.
  if (SimplebannerView) SimplebannerView->setEvents({});
  if (BigBannerView) BigBannerView->setEvents({});
  // Only the registered instance clears the pointer, so destroying a duplicate leaves the live
  // controller reachable.
  if (instance_ == this) instance_ = nullptr;
}

void AdmobBanners::log(const std::string& msg) {
  if (Quillora* q = Quillora::Instance()) q->log(msg);
}

// Takes the pointer by value: callers move their member in, which leaves the member null while
// this copy keeps the view alive.
void AdmobBanners::retire(std::shared_ptr<platform::AdmobBannerView> view) {
  // The handlers go first, so nothing raised during destroy can call back into this controller.
  view->setEvents({});
  view->destroy();
  // The view may be the sender of the event being handled; keep it until that call is over.
  engine().invoke(*this, 0, [view] {});
}

// ---- Showing.

void AdmobBanners::ShowBanner(platform::AdmobAdSize adSize,
                              platform::AdmobAdPosition bannerPosition,
                              bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // A new show cancels an earlier hide. Were the mark left up, SimpleHandleOnAdLoaded would take
  // the new banner down as soon as it loaded.
  q->bannerHideCallSent = false;
  // Size and position are recorded before the network check, so the latest wish is known even when
  // no view can be made.
  CurrentSimpleBannerSize = adSize;
  CurrentSimpleBannerPosition = bannerPosition;
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot show banners.");
    return;
  }
  if (CanBannerBeAdaptive) {
    // Kept as the banner's size, so a banner brought back comes back adaptive.
    CurrentSimpleBannerSize = platform::AdmobAdSize::AnchoredAdaptive;
    CurrentSimpleBannerViewSize = admob_->adaptiveBannerSize();
    log("Showing Adaptive Banner");
  } else {
    CurrentSimpleBannerViewSize = admob_->bannerSize(adSize);
    log("Showing Custom Size Banner");
  }
  // The old view is retired before the new one is created, so the member never refers to two
  // banners' worth of state.
  if (SimplebannerView) retire(std::move(SimplebannerView));
  SimplebannerView = admob_->createBannerView(q->AdmobBannerID, CurrentSimpleBannerViewSize,
                                              CurrentSimpleBannerPosition);
  // Starting from an empty request keeps the collapsible extra of an earlier show out of this one.
  SimpleBannerRequest = platform::AdmobAdRequest{};
  if (CanBannerBeCollapseAble) {
    log("Banners are Collapseable");
    if (const char* side = collapsibleSide(CurrentSimpleBannerPosition)) {
      SimpleBannerRequest.extras["collapsible"] = side;
    }
  }
  if (SimplebannerView) {
    // Handlers are attached before load, so even an immediate answer reaches them.
    subscribeBanner(*SimplebannerView);
    SimplebannerView->load(SimpleBannerRequest);
  }
  q->firebase().logAdmobData(Status::AdRequest, Format::Banner, q->Placeholder_Banner,
                             std::nullopt);
}

void AdmobBanners::showBigBanner(platform::AdmobAdPosition bigBannerPosition) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // The medium rectangle has its own hide mark, so showing or hiding it does not disturb the plain
  // banner.
  q->bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  if (admob_ == nullptr) {
    log("Admob network is not set; cannot show banners.");
    return;
  }
  if (BigBannerView) retire(std::move(BigBannerView));
  // The size is fixed here: this format has no adaptive or collapsible variant, and only the
  // position comes from the caller.
  BigBannerView = admob_->createBannerView(
      q->AdmobBigBannerID, admob_->bannerSize(platform::AdmobAdSize::MediumRectangle),
      CurrentBigBannerPosition);
  BigBannerRequest = platform::AdmobAdRequest{};
  if (BigBannerView) {
    subscribeBigBanner(*BigBannerView);
    BigBannerView->load(BigBannerRequest);
  }
  q->firebase().logAdmobData(Status::AdRequest, Format::MedRect, q->Placeholder_BigBanner,
                             std::nullopt);
}

void AdmobBanners::subscribeBanner(platform::AdmobBannerView& view) {
  platform::AdmobBannerEvents events;
  // Each handler goes through whileAlive, which holds its own share of the alive flag and can
  // therefore test it even after this object is gone.
  events.onLoaded = whileAlive([this] { SimpleHandleOnAdLoaded(); });
  events.onFailedToLoad =
      whileAlive([this](const platform::AdmobAdError& e) { SimpleHandleOnAdFailedToLoad(e); });
  events.onFullScreenContentOpened = whileAlive([this] { SimpleHandleOnAdOpened(); });
  events.onFullScreenContentClosed = whileAlive([this] { SimpleHandleOnAdClosed(); });
  events.onPaid = whileAlive([this](const platform::AdmobPaidValue& v) { onBannerAdPaid(v); });
  view.setEvents(std::move(events));
}

void AdmobBanners::subscribeBigBanner(platform::AdmobBannerView& view) {
  platform::AdmobBannerEvents events;
  events.onLoaded = whileAlive([this] { BigHandleOnAdLoaded(); });
  events.onFailedToLoad =
      whileAlive([this](const platform::AdmobAdError& e) { BigHandleOnAdFailedToLoad(e); });
  events.onFullScreenContentOpened = whileAlive([this] { BigHandleOnAdOpened(); });
  events.onFullScreenContentClosed = whileAlive([this] { BigHandleOnAdClosed(); });
  events.onPaid = whileAlive([this](const platform::AdmobPaidValue& v) { onBigBannerAdPaid(v); });
  view.setEvents(std::move(events));
}

// ---- Hiding.

void AdmobBanners::hideBanner() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // The marks change even when there is no view, so a load answer that arrives later still sees
  // that a hide was asked for.
  q->bannerHideCallSent = true;
  q->bannerBeingShown = false;
  if (SimplebannerView) {
    retire(std::move(SimplebannerView));
    SimplebannerView.reset();
    log("Hiding BannerAds");
  }
}

void AdmobBanners::hideBigBanner() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  q->bigBannerHideCallSent = true;
  q->BigbannerBeingShown = false;
  // Without a view only the marks change, so repeated calls do no harm to a view already retired.
  if (BigBannerView) {
    retire(std::move(BigBannerView));
    BigBannerView.reset();
    log("Hiding BigBannerAds: ");
  }
}

// ---- Events.

void AdmobBanners::SimpleHandleOnAdLoaded() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerHandleAdLoaded event received");
  if (q->bannerHideCallSent) {
    hideBanner();
    // hideBanner raises this mark itself, so it has to be lowered after that call and not before.
    q->bannerHideCallSent = false;
  } else {
    q->bannerBeingShown = true;
  }
}

void AdmobBanners::SimpleHandleOnAdFailedToLoad(const platform::AdmobAdError& args) {
  // A failure is only logged; no new load starts from here.
  log("BannerHandleFailedToReceiveAd event received with message: " + args.message);
}

// The opening of full-screen content is what counts as a click on the banner, so the app-open
// pause and the click report both start here.
void AdmobBanners::SimpleHandleOnAdOpened() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BannerAd Clicked");
  PauseOpenAdsForBannerClick();
  q->firebase().logAdmobData(Status::AdClick, Format::Banner, q->Placeholder_Banner, std::nullopt);
}

void AdmobBanners::SimpleHandleOnAdClosed() {
  log("BannerHandleAdClosed event received");
}

void AdmobBanners::onBannerAdPaid(const platform::AdmobPaidValue& adValue) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("onBannerAdPaid " + paidText(adValue));
  // An empty std::function throws when called, hence the test. Attribution takes the platform's
  // value, while Firebase gets the copy made by toReport.
  if (trackAdmobRevenue) trackAdmobRevenue(adValue, Format::Banner);
  q->firebase().logAdmobData(Status::AdPaid, Format::Banner, q->Placeholder_Banner,
                             toReport(adValue));
}

void AdmobBanners::BigHandleOnAdLoaded() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BigBannerHandleAdLoaded event received");
  if (q->bigBannerHideCallSent) {
    hideBigBanner();
    // Lowered after hideBigBanner for the same reason as in the banner's handler: that call raises
    // it again.
    q->bigBannerHideCallSent = false;
  } else {
    q->BigbannerBeingShown = true;
  }
}

void AdmobBanners::BigHandleOnAdFailedToLoad(const platform::AdmobAdError& args) {
  log("BigBannerHandleFailedToReceiveAd event received with message: " + args.message);
}

void AdmobBanners::BigHandleOnAdOpened() {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  log("BigBannerHandleAdOpened event received");
  log("BannerAd Clicked");
  PauseOpenAdsForBannerClick();
  q->firebase().logAdmobData(Status::AdClick, Format::MedRect, q->Placeholder_BigBanner,
                             std::nullopt);
}

void AdmobBanners::BigHandleOnAdClosed() {
  log("BannerHandleAdClosed event received");
}

void AdmobBanners::onBigBannerAdPaid(const platform::AdmobPaidValue& adValue) {
  Quillora* q = Quillora::Instance();
  if (q == nullptr) return;
  // Payments of this format are reported as MedRect under the big banner's placeholder, which
  // keeps them apart from banner income.
  if (trackAdmobRevenue) trackAdmobRevenue(adValue, Format::MedRect);
  log("onBigBannerAdPaid " + paidText(adValue));
  q->firebase().logAdmobData(Status::AdPaid, Format::MedRect, q->Placeholder_BigBanner,
                             toReport(adValue));
}
