#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "analytics/FirebaseManager.h"
#include "monetisation/AdType.h"
#include "monetisation/Quillora.h"
#include "platform/AdInfo.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class AdmobNetwork;
class MaxNetwork;
}  // namespace platform

// What the two app-open controllers share: the hand-off flags, the per-frame step, the launch
// decision, availability with its 4-hour rule, showing with the banners hidden and brought
// back, and the return-to-app check. The network-specific steps are left to each controller.
class OpenAdsController : public platform::Component {
 public:
  // ---- State (public: the facade and the tests read it).
  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  UtcTime loadTime{};
  bool openAdIsShownOnceOnStart = false;
  platform::RoutineId AdWaitRoutine = 0;
  bool CallFromFirebase_StartOpenAdFuntionality = false;
  bool MaxSDKInitted = false;
  bool AdmobSDKInnit = false;
  bool shouldSetMainMenu = false;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_temp = false;
  bool flg_stopSceneWait = false;

  // A return to the app, after the facade's own tests.
  void checkForOpenAdsOnStateChanged(bool focus);
  bool shouldShowOpenAdOnAppStateChanged();
  bool IsOpenAdAvailable();

  virtual void LoadOpenAds() = 0;
  void showOpenAds();
  // The network start-up of a launch that waits for its ad.
  virtual void InternalOpeanAdOnStartup() = 0;
  void delayLoadCall() { flg_LoadOpenAd = true; }
  void log(const std::string& msg);

  // The networks, handed in by whoever builds the scene (before the first frame).
  void setNetworks(platform::AdmobNetwork* admob, platform::MaxNetwork* max) {
    admob_ = admob;
    max_ = max;
  }

  void update() override;
  void onDestroy() override;

 protected:
  OpenAdsController() = default;

  // An ad is held (AdMob: the ad object; MAX: the unit reports ready).
  virtual bool adHeld() = 0;
  virtual void startNetworksWithoutWaiting() = 0;
  virtual void firstAdmobLoads() = 0;
  virtual void firstMaxLoads() = 0;
  // Runs 0.2 s (real time) after a show was accepted.
  virtual void showStep() = 0;

  void launchDecision();
  std::optional<AdType> openAdRecord() const;
  std::optional<AdType> rvInterRecord() const;
  bool rvInterOnAdmob() const;
  // Used by both controllers when their first network has answered.
  void launchCheck();
  // Marks the launch load as such (AdMob: flg_temp; MAX: its own mark).
  virtual void markLaunchLoad() = 0;
  void bringBannersBack();
  void showBackdrop();
  void handleDisplayed();
  // Answers whether the launch ad's mark moved the time back.
  bool setLastAdShownTimeOnClose();
  void scheduleReloadAfterClose();
  void handleFailedToPresent(const std::string& message);
  FirebaseManager& firebase() const { return facade().firebase(); }
  void sendStartTimeEvent();
  bool inSplashScene() const;
  UtcTime utcNow() const;
  Quillora& facade() const;
  // When test mode is on, the mediation debugger; otherwise the creative debugger goes off.
  void debuggerChoice();
  // Wraps a network answer so that it does nothing once this controller is gone.
  template <class F>
  auto whileAlive(F answer) {
    return [alive = alive_, answer = std::move(answer)](auto&&... args) {
      if (*alive && Quillora::Instance() != nullptr) answer(std::forward<decltype(args)>(args)...);
    };
  }

  platform::AdmobNetwork* admob_ = nullptr;
  platform::MaxNetwork* max_ = nullptr;

 private:
  platform::Routine maxWaitToSwitchScenes(float seconds);
  platform::Routine delayedLoadMenu();
  platform::Routine delayedShowStep();

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
