#pragma once

#include <string>

#include "analytics/AdmobPaidValue.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"

// Banners and medium rectangles on Google AdMob: one view per format, made anew on each show.
// Called only through the facade's gates.
class AdmobBanners : public platform::Component {
 public:
  // The live controller, or null; never creates one.
  static AdmobBanners* Instance() { return instance_; }

  platform::AdmobAdSize CurrentSimpleBannerSize = platform::AdmobAdSize::Banner;
  platform::AdmobAdPosition CurrentSimpleBannerPosition = platform::AdmobAdPosition::Top;
  platform::AdmobAdPosition CurrentBigBannerPosition = platform::AdmobAdPosition::BottomLeft;

  void ShowBanner(platform::AdmobAdSize adSize, platform::AdmobAdPosition bannerPosition,
                  bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive);
  void showBigBanner(platform::AdmobAdPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  // ---- View events.
  void SimpleHandleOnAdLoaded();
  void SimpleHandleOnAdFailedToLoad(const std::string& message);
  void SimpleHandleOnAdOpened();
  void SimpleHandleOnAdClosed();
  void onBannerAdPaid(const AdmobPaidValue& adValue);
  void BigHandleOnAdLoaded();
  void BigHandleOnAdFailedToLoad(const std::string& message);
  void BigHandleOnAdOpened();
  void BigHandleOnAdClosed();
  void onBigBannerAdPaid(const AdmobPaidValue& adValue);

  void log(const std::string& msg);

  void awake() override;
  void onDestroy() override;

 private:
  static inline AdmobBanners* instance_ = nullptr;
};
