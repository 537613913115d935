#pragma once

#include <memory>
#include <string>

#include "ads/open_ads/OpenAdsController.h"

// App-open ads on Google AdMob. Holds the loaded ad itself and subscribes to each ad it gets.
class AdmobOpenAds : public OpenAdsController {
 public:
  // The live controller, or null; never creates one.
  static AdmobOpenAds* Instance() { return instance_; }

  // Set once the network reaches the controller (the loaded ad and its request).
  bool hasAppOpenAd() const;

  void LoadOpenAds() override;
  void InternalOpeanAdOnStartup() override;

  void awake() override;
  void onDestroy() override;

 protected:
  bool adHeld() override;
  void startNetworksWithoutWaiting() override;
  void markLaunchLoad() override;
  void firstAdmobLoads() override;
  void firstMaxLoads() override;
  void showStep() override;

 private:
  static inline AdmobOpenAds* instance_ = nullptr;
};
