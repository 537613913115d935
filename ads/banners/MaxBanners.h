#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "analytics/FirebaseManager.h"
#include "platform/AdInfo.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"

namespace platform {
class MaxNetwork;
}  // namespace platform

// Banners and medium rectangles on AppLovin MAX, addressed by their unit ids. Called only
// through the facade's gates.
class MaxBanners : public platform::Component {
 public:
  // The live controller, or null; never creates one.
  static MaxBanners* Instance() { return instance_; }

  platform::MaxBannerPosition CurrentSimpleBannerPosition = platform::MaxBannerPosition::TopCenter;
  platform::MaxBannerPosition CurrentBigBannerPosition = platform::MaxBannerPosition::BottomLeft;

  void setNetwork(platform::MaxNetwork* max) { max_ = max; }
  // The attribution service's trackMaxRevenue, set by the scene (empty: no attribution).
  std::function<void(const platform::MaxAdInfo&, FirebaseManager::AdFormats)> trackMaxRevenue;

  void ShowBanner(platform::MaxBannerPosition bannerPosition, bool canBannerBeAdaptive);
  void showBigBanner(platform::MaxBannerPosition bigBannerPosition);
  void hideBanner();
  void hideBigBanner();

  // ---- Banner and medium-rectangle events (subscribed before the first frame).
  void SimpleHandleOnAdLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void SimpleHandleOnAdFailedToLoad(const std::string& adUnitId,
                                    const platform::MaxErrorInfo& error);
  void OnAdRevenuePaidEventBanner(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void onBannerClicked(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void BigHandleOnAdLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void BigHandleOnAdFailedToLoad(const std::string& adUnitId, const platform::MaxErrorInfo& error);
  void OnAdRevenuePaidEventBigBanner(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void onBigBannerClicked(const std::string& adUnitId, const platform::MaxAdInfo& info);

  void log(const std::string& msg);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // "ad_impression" and the AdPaid report when Firebase is ready; attribution always.
  void reportPayment(const platform::MaxAdInfo& info, FirebaseManager::AdFormats format,
                     Placeholders placeholder);
  template <class F>
  auto whileAlive(F answer) {
    return [alive = alive_, answer = std::move(answer)](auto&&... args) {
      if (*alive) answer(std::forward<decltype(args)>(args)...);
    };
  }

  static inline MaxBanners* instance_ = nullptr;
  platform::MaxNetwork* max_ = nullptr;
  std::uint64_t bannerSubscription_ = 0;
  std::uint64_t mrecSubscription_ = 0;
  bool subscribed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
