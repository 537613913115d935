#pragma once

#include <functional>
#include <string>

#include "monetisation/Placeholders.h"
#include "platform/Component.h"

// Google AdMob rewarded interstitials. Both outcomes reach the game on the frame after they
// happen; every show, failed or not, is followed by a reload with a growing delay.
class AdmobRVInter : public platform::Component {
 public:
  // The live controller, or null.
  static AdmobRVInter* Instance() { return _Instance; }

  // The placeholder is not used: reports take Quillora::Placeholder_RVInter.
  bool showAdmobRVInter(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                        std::function<void()> rewardedFailedCallback);
  bool isRewardedIntertitialAvailable();
  void loadAdmobRVInter();
  // Schedules loadAdmobRVInter after the next backoff delay.
  void invokeLoadAd();
  void log(const std::string& msg);

  void awake() override;
  void update() override;
  void onDestroy() override;

  int retryAttempt = 0;  // delayed reloads of the run; never reset
  double retryDelay = 0;
  bool CurrentlyTheAdIsBeingLoaded = false;
  bool adCompleted = false;
  bool adFailed = false;
  bool invokeLoadCall = false;
  bool adRewarded = false;
  std::function<void()> rvCompletedCallBack;
  std::function<void()> rvFailedCallBack;

 private:
  static inline AdmobRVInter* _Instance = nullptr;
};
