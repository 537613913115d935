#pragma once

#include <string>

#include "ads/open_ads/OpenAdsController.h"

// App-open ads on AppLovin MAX. The network holds the ad; the controller asks whether the unit
// is ready and subscribes once, before its first frame, to every app-open event.
class MaxOpenAds : public OpenAdsController {
 public:
  // The live controller, or null; never creates one.
  static MaxOpenAds* Instance() { return instance_; }

  // The launch load is in flight.
  bool flg_loadOpenAdonStartUpForInterLoading = false;

  void LoadOpenAds() override;
  void InternalOpeanAdOnStartup() override;

  void awake() override;
  void start() override;
  void onDestroy() override;

 protected:
  bool adHeld() override;
  void startNetworksWithoutWaiting() override;
  void markLaunchLoad() override;
  void firstAdmobLoads() override;
  void firstMaxLoads() override;
  void showStep() override;

 private:
  static inline MaxOpenAds* instance_ = nullptr;
};
