#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "analytics/FirebaseManager.h"
#include "platform/AdInfo.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"

namespace platform {
class AdmobBannerView;
class AdmobNetwork;
}  // namespace platform

// Banners and medium rectangles on Google AdMob: one view per format, made anew on each show.
// Called only through the facade's gates.
class AdmobBanners : public platform::Component {
 public:
  // The live controller, or null; never creates one.
  static AdmobBanners* Instance() { return instance_; }

  std::shared_ptr<platform::AdmobBannerView> SimplebannerView;
  std::shared_ptr<platform::AdmobBannerView> BigBannerView;
  platform::AdmobAdRequest SimpleBannerRequest;
  platform::AdmobAdRequest BigBannerRequest;
  // The latest banner's size (AnchoredAdaptive for an adaptive one); the gate takes it back
  // when an app-open ad ends.
  platform::AdmobAdSize CurrentSimpleBannerSize = platform::AdmobAdSize::Banner;
  platform::AdmobAdPosition CurrentSimpleBannerPosition = platform::AdmobAdPosition::Top;
  platform::AdmobAdPosition CurrentBigBannerPosition = platform::AdmobAdPosition::BottomLeft;
  // The size the latest banner view was made with (the anchored adaptive size when adaptive).
  platform::AdmobBannerSize CurrentSimpleBannerViewSize;

  void setNetwork(platform::AdmobNetwork* admob) { admob_ = admob; }
  // The attribution service's trackAdmobRevenue, set by the scene (empty: no attribution).
  std::function<void(const platform::AdmobPaidValue&, FirebaseManager::AdFormats)>
      trackAdmobRevenue;

  void ShowBanner(platform::AdmobAdSize adSize, platform::AdmobAdPosition bannerPosition,
                  bool CanBannerBeCollapseAble, bool CanBannerBeAdaptive);
  void showBigBanner(platform::AdmobAdPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  // ---- View events.
  void SimpleHandleOnAdLoaded();
  void SimpleHandleOnAdFailedToLoad(const platform::AdmobAdError& args);
  void SimpleHandleOnAdOpened();
  void SimpleHandleOnAdClosed();
  void onBannerAdPaid(const platform::AdmobPaidValue& adValue);
  void BigHandleOnAdLoaded();
  void BigHandleOnAdFailedToLoad(const platform::AdmobAdError& args);
  void BigHandleOnAdOpened();
  void BigHandleOnAdClosed();
  void onBigBannerAdPaid(const platform::AdmobPaidValue& adValue);

  void log(const std::string& msg);

  void awake() override;
  void onDestroy() override;

 private:
  void subscribeBanner(platform::AdmobBannerView& view);
  // Unsubscribes and destroys a view.
  void retire(std::shared_ptr<platform::AdmobBannerView> view);
  void subscribeBigBanner(platform::AdmobBannerView& view);
  template <class F>
  auto whileAlive(F answer) {
    return [alive = alive_, answer = std::move(answer)](auto&&... args) {
      if (*alive) answer(std::forward<decltype(args)>(args)...);
    };
  }

  static inline AdmobBanners* instance_ = nullptr;
  platform::AdmobNetwork* admob_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
