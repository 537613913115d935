// The one place where the facade names the format controllers. A controller that is not there
// throws, so the calling gate's guard logs it; queries answer false without one.
#include <stdexcept>
#include <string>
#include <utility>

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "ads/interstitials/InterestitialsManager.h"
#include "ads/open_ads/AdmobOpenAds.h"
#include "ads/open_ads/MaxOpenAds.h"
#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"
#include "monetisation/Quillora.h"

namespace {

// Marked noreturn because it ends in a throw: past the null test in a hand-over the pointer can be
// used without an else branch.
[[noreturn]] void missing(const std::string& controller) {
  throw std::runtime_error(controller + " is Null.");
}

}  // namespace

void Quillora::handBannerToAdmob(platform::AdmobAdSize size, platform::AdmobAdPosition position,
                                 bool collapsible, bool adaptive) {
  auto* banners = AdmobBanners::Instance();
  if (banners == nullptr) missing("AdmobBanners");
  banners->ShowBanner(size, position, collapsible, adaptive);
}

void Quillora::handBannerToMax(platform::MaxBannerPosition position, bool adaptive) {
  auto* banners = MaxBanners::Instance();
  if (banners == nullptr) missing("MaxBanners");
  banners->ShowBanner(position, adaptive);
}

// Big and simple banners share one controller object per network, so a missing instance stops both
// kinds.
void Quillora::handBigBannerToAdmob(platform::AdmobAdPosition position) {
  auto* banners = AdmobBanners::Instance();
  if (banners == nullptr) missing("AdmobBanners");
  banners->showBigBanner(position);
}

void Quillora::handBigBannerToMax(platform::MaxBannerPosition position) {
  auto* banners = MaxBanners::Instance();
  if (banners == nullptr) missing("MaxBanners");
  banners->showBigBanner(position);
}

// Each controller is tested on its own, so a missing one does not keep the other from hiding its
// banner. Nothing is thrown for it either, as hideBanner has no guard to catch it.
void Quillora::hideBannersOnBothNetworks() {
  if (auto* admob = AdmobBanners::Instance()) admob->hideBanner();
  if (auto* max = MaxBanners::Instance()) max->hideBanner();
}

void Quillora::hideBigBannersOnBothNetworks() {
  if (auto* admob = AdmobBanners::Instance()) admob->hideBigBanner();
  if (auto* max = MaxBanners::Instance()) max->hideBigBanner();
}

// Writes settings and shows no banner. The size goes to AdMob alone, and a missing controller is
// skipped without a throw.
void Quillora::giveBannerControllersStartUpSettings(platform::AdmobAdPosition admobPosition,
                                                    platform::MaxBannerPosition maxPosition) {
  if (auto* admob = AdmobBanners::Instance()) {
    admob->CurrentSimpleBannerPosition = admobPosition;
    admob->CurrentSimpleBannerSize = platform::AdmobAdSize::Banner;
  }
  if (auto* max = MaxBanners::Instance()) max->CurrentSimpleBannerPosition = maxPosition;
}

// The callback is moved along the whole way, so the gate must not use its own variable after this
// call.
bool Quillora::handInterstitial(std::function<void()> interAdClosed) {
  auto* inters = InterestitialsManager::Instance();
  if (inters == nullptr) missing("InterestitialsManager");
  return inters->ShowInterestitial(std::move(interAdClosed));
}

// The null test comes first, so the short circuit keeps the call off a missing controller and the
// answer is false.
bool Quillora::askInterstitialReady(Placeholders placeholder) {
  auto* inters = InterestitialsManager::Instance();
  return inters != nullptr && inters->isInterestitialReadyToShow(placeholder);
}

// Lets showRewardedVideoAds log a missing controller before the callbacks are moved;
// handRewardedVideo still tests for itself.
bool Quillora::rewardedVideoControllerExists() const {
  return RVManager::Instance() != nullptr;
}

bool Quillora::handRewardedVideo(std::function<void()> rewardedAdCompleted,
                                 std::function<void()> rewardedFailedCallback) {
  auto* rewarded = RVManager::Instance();
  if (rewarded == nullptr) missing("RVManager");
  return rewarded->showRewardedVideoAds(std::move(rewardedAdCompleted),
                                        std::move(rewardedFailedCallback));
}

// Passes the placeholder along, unlike handInterstitial and handRewardedVideo, which give their
// controllers the callbacks alone.
bool Quillora::handRVInter(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                           std::function<void()> rewardedFailedCallback) {
  auto* rvInter = AdmobRVInter::Instance();
  if (rvInter == nullptr) missing("AdmobRVInter");
  return rvInter->showAdmobRVInter(placeHolderName, std::move(rewardedAdCompleted),
                                   std::move(rewardedFailedCallback));
}

bool Quillora::askRewardedVideoAvailable(Placeholders placeholder) {
  auto* rewarded = RVManager::Instance();
  return rewarded != nullptr && rewarded->isRewardedVideoAdAvailable(placeholder);
}

bool Quillora::askRVInterAvailable() {
  auto* rvInter = AdmobRVInter::Instance();
  return rvInter != nullptr && rvInter->isRewardedIntertitialAvailable();
}

// Sets a flag on the chosen controller and does not itself show an ad. Network 2 picks AdMob and
// other numbers pick MAX, through their shared OpenAdsController type. The result tells the caller
// whether a controller was there to take the flag.
bool Quillora::raiseOpenAdStartUp(int network) {
  OpenAdsController* controller = nullptr;
  if (network == 2) {
    controller = AdmobOpenAds::Instance();
  } else {
    controller = MaxOpenAds::Instance();
  }
  if (controller == nullptr) return false;
  controller->CallFromFirebase_StartOpenAdFuntionality = true;
  return true;
}

void Quillora::checkOpenAdOnReturn(int network, bool focus) {
  OpenAdsController* controller = nullptr;
  if (network == 2) {
    controller = AdmobOpenAds::Instance();
  } else {
    controller = MaxOpenAds::Instance();
  }
  // Logged, not thrown: onApplicationFocus calls this without a guard, so an exception would leave
  // the focus handler.
  if (controller == nullptr) {
    log("OpenAd controller is missing. No OpenAd on resume.");
    return;
  }
  controller->checkForOpenAdsOnStateChanged(focus);
}
