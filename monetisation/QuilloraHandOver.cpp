// The one place where the facade names the format controllers. A controller that is not there
// throws, so the calling gate's guard logs it; queries answer false without one.
#include <stdexcept>
#include <string>
#include <utility>

#include "ads/interstitials/InterestitialsManager.h"
#include "ads/open_ads/AdmobOpenAds.h"
#include "ads/open_ads/MaxOpenAds.h"
#include "monetisation/Quillora.h"

namespace {

[[noreturn]] void missing(const std::string& controller) {
  throw std::runtime_error(controller + " is Null.");
}

}  // namespace

void Quillora::handBannerToAdmob(platform::AdmobAdSize, platform::AdmobAdPosition, bool, bool) {
  missing("AdmobBanners");
}

void Quillora::handBannerToMax(platform::MaxBannerPosition, bool) {
  missing("MaxBanners");
}

void Quillora::handBigBannerToAdmob(platform::AdmobAdPosition) {
  missing("AdmobBanners");
}

void Quillora::handBigBannerToMax(platform::MaxBannerPosition) {
  missing("MaxBanners");
}

void Quillora::hideBannersOnBothNetworks() {}

void Quillora::hideBigBannersOnBothNetworks() {}

bool Quillora::handInterstitial(std::function<void()> interAdClosed) {
  auto* inters = InterestitialsManager::Instance();
  if (inters == nullptr) missing("InterestitialsManager");
  return inters->ShowInterestitial(std::move(interAdClosed));
}

bool Quillora::askInterstitialReady(Placeholders placeholder) {
  auto* inters = InterestitialsManager::Instance();
  return inters != nullptr && inters->isInterestitialReadyToShow(placeholder);
}

bool Quillora::rewardedVideoControllerExists() const {
  return false;
}

bool Quillora::handRewardedVideo(std::function<void()>, std::function<void()>) {
  missing("RVManager");
}

bool Quillora::handRVInter(Placeholders, std::function<void()>, std::function<void()>) {
  missing("AdmobRVInter");
}

bool Quillora::askRewardedVideoAvailable(Placeholders) {
  return false;
}

bool Quillora::askRVInterAvailable() {
  return false;
}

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

void Quillora::checkOpenAdOnReturn(int, bool) {
  log("OpenAd controller is missing. No OpenAd on resume.");
}
