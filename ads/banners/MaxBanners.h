#pragma once

#include <string>

#include "analytics/MaxAdInfo.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"

// Banners and medium rectangles on AppLovin MAX, addressed by their unit ids. Called only
// through the facade's gates.
class MaxBanners : public platform::Component {
 public:
  // The live controller, or null; never creates one.
  static MaxBanners* Instance() { return instance_; }

  platform::MaxBannerPosition CurrentSimpleBannerPosition = platform::MaxBannerPosition::TopCenter;
  platform::MaxBannerPosition CurrentBigBannerPosition = platform::MaxBannerPosition::BottomLeft;

  void ShowBanner(platform::MaxBannerPosition bannerPosition, bool canBannerBeAdaptive);
  void showBigBanner(platform::MaxBannerPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  // ---- Banner and medium-rectangle events (subscribed before the first frame).
  void SimpleHandleOnAdLoaded(const std::string& adUnitId, const MaxAdInfo& info);
  void SimpleHandleOnAdFailedToLoad(const std::string& adUnitId, const std::string& message);
  void OnAdRevenuePaidEventBanner(const std::string& adUnitId, const MaxAdInfo& info);
  void onBannerClicked(const std::string& adUnitId, const MaxAdInfo& info);
  void BigHandleOnAdLoaded(const std::string& adUnitId, const MaxAdInfo& info);
  void BigHandleOnAdFailedToLoad(const std::string& adUnitId, const std::string& message);
  void OnAdRevenuePaidEventBigBanner(const std::string& adUnitId, const MaxAdInfo& info);
  void onBigBannerClicked(const std::string& adUnitId, const MaxAdInfo& info);

  void log(const std::string& msg);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  static inline MaxBanners* instance_ = nullptr;
};
