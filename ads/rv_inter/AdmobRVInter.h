#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetisation/Placeholders.h"
#include "platform/AdInfo.h"
#include "platform/Component.h"

namespace platform {
class AdmobFullScreenAd;
class AdmobNetwork;
}  // namespace platform

// Google AdMob rewarded interstitials. Both outcomes reach the game on the frame after they
// happen; every show, failed or not, is followed by a reload with a growing delay.
class AdmobRVInter : public platform::Component {
 public:
  // The live controller, or null.
  static AdmobRVInter* Instance() { return _Instance; }

  // The network, handed in by whoever builds the scene (before the first frame). Without it no
  // ad is ever held, so every show fails.
  void setNetwork(platform::AdmobNetwork* admob) { admob_ = admob; }

  // The placeholder is not used: reports take Quillora::Placeholder_RVInter.
  bool showAdmobRVInter(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                        std::function<void()> rewardedFailedCallback);
  bool isRewardedIntertitialAvailable();
  void loadAdmobRVInter();
  // Schedules loadAdmobRVInter after the next backoff delay.
  void invokeLoadAd();
  void RegisterEventHandlers(platform::AdmobFullScreenAd& ad);
  void log(const std::string& msg);

  void awake() override;
  void update() override;
  void onDestroy() override;

  std::shared_ptr<platform::AdmobFullScreenAd> _rewardedInterstitialAd;
  int retryAttempt = 0;  // delayed reloads of the run; never reset
  double retryDelay = 0;
  // A request is under way, or its ad is held and not yet opened: new requests wait.
  bool CurrentlyTheAdIsBeingLoaded = false;
  bool adCompleted = false;     // hand-off: run the completion callback on the next frame
  bool adFailed = false;        // hand-off: run the failure callback on the next frame
  bool invokeLoadCall = false;  // hand-off: schedule a delayed reload on the next frame
  bool adRewarded = false;
  std::function<void()> rvCompletedCallBack;
  std::function<void()> rvFailedCallBack;

 private:
  bool adShowable() const;
  void onLoaded(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                const std::optional<platform::AdmobAdError>& error);
  void onPaid(const platform::AdmobPaidValue& value);
  void onClicked();
  void onOpened();
  void onClosed();
  void onFailedToOpen(const platform::AdmobAdError& error);

  static inline AdmobRVInter* _Instance = nullptr;

  platform::AdmobNetwork* admob_ = nullptr;
  // From a show until its close or failure: a request meanwhile would destroy the ad the user
  // is watching, so it is dropped; the close or failure makes the next one.
  bool adOnScreen_ = false;
  // Network answers may come after the controller is gone; they check this token first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
