#pragma once

#include <chrono>
#include <string>

#include "monetisation/Quillora.h"
#include "platform/Component.h"
#include "platform/Routine.h"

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

  void update() override;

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
  // Used by both controllers when their first network has answered.
  void launchCheck();
  // Marks the launch load as such (AdMob: flg_temp; MAX: its own mark).
  virtual void markLaunchLoad() = 0;
  void bringBannersBack();
  void sendStartTimeEvent();
  bool inSplashScene() const;
  UtcTime utcNow() const;
  Quillora& facade() const;

 private:
  platform::Routine maxWaitToSwitchScenes(double seconds);
  platform::Routine delayedLoadMenu();
  platform::Routine delayedShowStep();
};
