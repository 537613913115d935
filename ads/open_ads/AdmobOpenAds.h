#pragma once

#include <memory>
#include <string>

#include "ads/open_ads/OpenAdsController.h"
#include "platform/AdInfo.h"

namespace platform {
class AdmobFullScreenAd;
}  // namespace platform

// App-open ads on Google AdMob. Holds the loaded ad itself and subscribes to each ad it gets.
class AdmobOpenAds : public OpenAdsController {
 public:
  // The live controller, or null; never creates one.
  static AdmobOpenAds* Instance() { return instance_; }

  std::shared_ptr<platform::AdmobFullScreenAd> appOpenAd;
  platform::AdmobAdRequest adRequest;

  void LoadOpenAds() override;
  void InternalOpeanAdOnStartup() override;

  void awake() override;
  void onDestroy() override;

 protected:
  bool adHeld() override;
  void markLaunchLoad() override;
  void startNetworksWithoutWaiting() override;
  void firstAdmobLoads() override;
  void firstMaxLoads() override;
  void showStep() override;

 private:
  void onLoadAnswer(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                    const std::optional<platform::AdmobAdError>& error);
  void RegisterEventHandlers(platform::AdmobFullScreenAd& ad);
  void handleClosed();
  void forgetFailedShow();
  void handlePaid(const platform::AdmobPaidValue& value);
  void handleClicked();
  // Starts MAX for a waiting launch (no consent setting; do-not-sell follows child-directed).
  void startMaxForWaitingLaunch();

  // The ad on screen, until it closes or fails; a newer one may be held in appOpenAd meanwhile.
  std::shared_ptr<platform::AdmobFullScreenAd> shownAd_;
  static inline AdmobOpenAds* instance_ = nullptr;
};
