#pragma once

#include <cstdint>
#include <string>

#include "ads/open_ads/OpenAdsController.h"
#include "platform/AdInfo.h"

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

  // ---- App-open events.
  void HandleAdDidPresentFullScreenContent(const std::string& adUnitId,
                                           const platform::MaxAdInfo& info);
  void HandleAdFailedToPresentFullScreenContent(const std::string& adUnitId,
                                                const platform::MaxErrorInfo& error,
                                                const platform::MaxAdInfo& info);
  void HandleAdDidDismissFullScreenContent(const std::string& adUnitId,
                                           const platform::MaxAdInfo& info);
  void onOpenAdFailed(const std::string& adUnitId, const platform::MaxErrorInfo& error);
  void onOpenAdLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::MaxAdInfo& info);
  void onClick(const std::string& adUnitId, const platform::MaxAdInfo& info);

  void awake() override;
  void start() override;
  void onDestroy() override;

 protected:
  bool adHeld() override;
  void markLaunchLoad() override;
  void startNetworksWithoutWaiting() override;
  void firstAdmobLoads() override;
  void firstMaxLoads() override;
  void showStep() override;

 private:
  // AdMob follows MAX when a banner, interstitial or rewarded format or the rewarded
  // interstitial uses it.
  bool admobNeeded() const;
  // MAX's settings on every launch of this controller (never do-not-sell).
  void setMaxUserFlags();

  static inline MaxOpenAds* instance_ = nullptr;
  std::uint64_t subscription_ = 0;
  bool subscribed_ = false;
};
