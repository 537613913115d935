#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/FirebaseManager.h"
#include "monetisation/Placeholders.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"
#include "platform/FirebaseValues.h"
#include "platform/Routine.h"

struct AdType;
class AppSettings;

namespace platform {
class ConsentService;
class GameObject;
class SceneLoad;
class Screen;
}  // namespace platform

// A point in UTC time, as the device's wall clock gives it.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The monetisation facade every screen calls: the layer's settings, the state the ad-format
// controllers and analytics share, start-up and lifecycle. One object, created by the first
// scene and kept for the whole run. Fields are public: the layer's own parts use them directly,
// the accessor pairs are the game's way in. A scene builder sets the scene configuration and
// the services while the facade's object is still inactive, then activates it: the creation
// step reads them.
class Quillora : public platform::Component {
 public:
  // The live facade, or null; never creates one.
  static Quillora* Instance() { return instance_; }

  inline static const std::string sdkVersion = "Quilloras_4.3";

  // ---- Scene configuration (set where the facade object is placed).
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool EnableByteBrew = false;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID;
  std::string AdmobBannerID;
  std::string AdmobBigBannerID;
  std::string AdmobInterID;
  std::string AdmobRVideoID;
  std::string AdmobRVInterID;
  std::string ApplovinSDKKey;
  std::string ApplovinOpenAdID;
  std::string ApplovinBannerUnitID;
  std::string ApplovinBigBannerUnitID;
  std::string ApplovoinInterestitialUnitID;
  std::string ApplovoinInterestitialUnitIDWithoutAdmob;
  std::string ApplovoinRewardedVideoUnitID;
  platform::GameObject* ByteBrewHelperObj = nullptr;
  platform::GameObject* OpenAdBG = nullptr;
  platform::GameObject* RateUsDialog = nullptr;
  // The no-internet dialog object (carries a ::NoInternetDialog); built at start when unset.
  platform::GameObject* NoInternetDialog = nullptr;
  platform::GameObject* RVInterObj = nullptr;

  // Copies the scene settings of assets/app.json into the fields above.
  void applySceneSettings(const AppSettings& settings);

  // ---- Settings (creation values; the start step writes its own, Configs overwrite them).
  bool EnableLogs = true;
  bool DoubleBannerAds = true;
  bool EnableNoInternetCheck = false;
  bool EnableQualityControl = false;
  int adTimerInter = 0;
  bool enableFirebaseLogs = true;
  int UserReviewLevelNo = 3;
  float maxWaitToShowOpenAd = 10;
  bool isTestModeEnabled = false;
  bool EnableForceUpdate = true;
  bool EnableAdBreak = false;
  int AdBreakTimer = 60;
  bool byPassCutomRateUsDialog = false;
  bool LogAFExtraEvents = false;

  // Copies the facade's targets of a "Config" record (the ads configuration's Configs section).
  void applyConfigSettings(const AdType& config);

  // ---- Request state: the placeholder of the request being served, per format.
  Placeholders Placeholder_Banner = Placeholders::Default;
  Placeholders Placeholder_BigBanner = Placeholders::Default;
  Placeholders Placeholder_Inter = Placeholders::Default;
  Placeholders Placeholder_RV = Placeholders::Default;
  Placeholders Placeholder_RVInter = Placeholders::Default;
  Placeholders Placeholder_OpenAd = Placeholders::Default;

  // ---- Coordination flags.
  bool AdsSDKInitialized = false;
  bool SDKInitCallSent = false;
  bool AdShowingAtTheMoment = false;
  bool isBannerClicked = false;
  bool bannerCalledBeforeInit = false;
  bool bannerHideCallSent = false;
  bool bigBannerHideCallSent = false;
  bool bannerBeingShown = false;
  bool BigbannerBeingShown = false;
  bool OpenAdCheck_BannerBeingShown = false;
  bool OpenAdCheck_BigBannerBeingShown = false;
  bool pauseOpenAds = false;

  // ---- Times. lastAdShownTime is "now" from creation on (set when the object is created).
  UtcTime lastAdShownTime{};
  std::optional<UtcTime> SDKStartTime;

  std::string currentActiveSceneName;
  int SDKsessionNumber = 0;

  // ---- Start-up hand-off flags and callbacks.
  bool StartFirebaseInitialization = false;
  bool runOnce = false;
  std::function<void()> SDKInitSuccessCallback;
  std::function<void()> byteBrewHelperRemoteFuntion;
  bool callByteBrewRemoteOnce = false;
  bool logNoInternetOnceOnly = true;
  bool logOnce = true;  // the one-shot "All Logs are Disabled" line is still due

  // ---- Open-ad pause, ad break, pending scene load, start-up backup (0: no routine).
  platform::RoutineId OpenAdWaitCoroutineTemp = 0;
  std::function<void()> adBreakCallBack;
  platform::RoutineId adBreakCoroutine = 0;
  std::shared_ptr<platform::SceneLoad> SceneSwitchasyncOperation;
  platform::RoutineId CR_OpenAdBackUpIfFireBaseFails = 0;

  // ---- Review hand-off.
  bool flg_openGoogleReviewDialog = false;

  // ---- Lifetime value: the installation's running ad-revenue total (QuilloraLifetimeValue.cpp).
  bool logLTV = false;                      // a payment waits for the next frame
  double previousOnedayAdRevenueCache = 0;  // the total before the payment being added
  double AdRevenueByFormat = 0;             // the payment being added (or the latest recorded)
  std::string AdFormat;
  double userLevelLTV = 0;  // the total after the latest payment
  std::string thresholdEventName;

  // ---- Consent outcome (not stored): false when the consent service said ads may not be
  // requested; the start-up then keeps the ad networks off, and no gate, query or return to
  // the app reaches them (the gates and the return log the line below).
  static constexpr const char* kAdsNotAllowedLine = "Ads are not allowed by the user's consent.";
  bool adsAllowedByConsent = true;

  // ---- Outside services handed in by whoever builds the scene (before the start step).
  void setConsentService(platform::ConsentService* service) { consentService_ = service; }
  // The screen whose orientation picks the no-internet dialog's panel; none: portrait.
  void setScreen(const platform::Screen* screen) { screen_ = screen; }
  // The Firebase manager the facade talks to: the run's one unless another is handed in.
  void setFirebaseManager(FirebaseManager* manager) { firebaseManager_ = manager; }
  FirebaseManager& firebase() const;

  // ---- Accessor pairs: the game's way in.
  bool getEnableLogs() const { return EnableLogs; }
  void setEnableLogs(bool flg) { EnableLogs = flg; }
  bool getDoubleBannerAds() const { return DoubleBannerAds; }
  void setDoubleBannerAds(bool flg) { DoubleBannerAds = flg; }
  bool getEnableNoInternetCheck() const { return EnableNoInternetCheck; }
  void setEnableNoInternetCheck(bool flg) { EnableNoInternetCheck = flg; }
  Placeholders getPlaceholder_Banner() const { return Placeholder_Banner; }
  void setPlaceholder_Banner(Placeholders flg) { Placeholder_Banner = flg; }
  Placeholders getPlaceholder_BigBanner() const { return Placeholder_BigBanner; }
  void setPlaceholder_BigBanner(Placeholders flg) { Placeholder_BigBanner = flg; }
  Placeholders getPlaceholder_RVInter() const { return Placeholder_RVInter; }
  void setPlaceholder_RVInter(Placeholders flg) { Placeholder_RVInter = flg; }
  Placeholders getPlaceholder_Inter() const { return Placeholder_Inter; }
  void setPlaceholder_Inter(Placeholders flg) { Placeholder_Inter = flg; }
  Placeholders getPlaceholder_RV() const { return Placeholder_RV; }
  void setPlaceholder_RV(Placeholders flg) { Placeholder_RV = flg; }
  Placeholders getPlaceholder_OpenAd() const { return Placeholder_OpenAd; }
  void setPlaceholder_OpenAd(Placeholders flg) { Placeholder_OpenAd = flg; }
  bool getisBannerClicked() const { return isBannerClicked; }
  void setisBannerClicked(bool flg) { isBannerClicked = flg; }
  bool getAdShowingAtTheMoment() const { return AdShowingAtTheMoment; }
  void setAdShowingAtTheMoment(bool flg) { AdShowingAtTheMoment = flg; }
  bool getEnableQualityControl() const { return EnableQualityControl; }
  void setEnableQualityControl(bool flg) { EnableQualityControl = flg; }
  const std::string& getcurrentActiveSceneName() const { return currentActiveSceneName; }
  void setcurrentActiveSceneName(std::string flg) { currentActiveSceneName = std::move(flg); }
  UtcTime getlastAdShownTime() const { return lastAdShownTime; }
  void setlastAdShownTime(UtcTime flg) { lastAdShownTime = flg; }
  int getadTimerInter() const { return adTimerInter; }
  void setadTimerInter(int flg) { adTimerInter = flg; }
  bool getenableFirebaseLogs() const { return enableFirebaseLogs; }
  void setenableFirebaseLogs(bool flg) { enableFirebaseLogs = flg; }
  bool getAdsSDKInitialized() const { return AdsSDKInitialized; }
  void setAdsSDKInitialized(bool flg) { AdsSDKInitialized = flg; }
  int getUserReviewLevelNo() const { return UserReviewLevelNo; }
  void setUserReviewLevelNo(int flg) { UserReviewLevelNo = flg; }
  bool getbannerCalledBeforeInit() const { return bannerCalledBeforeInit; }
  void setbannerCalledBeforeInit(bool flg) { bannerCalledBeforeInit = flg; }
  bool getbannerHideCallSent() const { return bannerHideCallSent; }
  void setbannerHideCallSent(bool flg) { bannerHideCallSent = flg; }
  bool getbigBannerHideCallSent() const { return bigBannerHideCallSent; }
  void setbigBannerHideCallSent(bool flg) { bigBannerHideCallSent = flg; }
  bool getbannerBeingShown() const { return bannerBeingShown; }
  void setbannerBeingShown(bool flg) { bannerBeingShown = flg; }
  bool getBigbannerBeingShown() const { return BigbannerBeingShown; }
  void setBigbannerBeingShown(bool flg) { BigbannerBeingShown = flg; }
  float getmaxWaitToShowOpenAd() const { return maxWaitToShowOpenAd; }
  void setmaxWaitToShowOpenAd(float flg) { maxWaitToShowOpenAd = flg; }
  bool getisTestModeEnabled() const { return isTestModeEnabled; }
  void setisTestModeEnabled(bool flg) { isTestModeEnabled = flg; }
  bool getOpenAdCheck_BannerBeingShown() const { return OpenAdCheck_BannerBeingShown; }
  void setOpenAdCheck_BannerBeingShown(bool flg) { OpenAdCheck_BannerBeingShown = flg; }
  bool getOpenAdCheck_BigBannerBeingShown() const { return OpenAdCheck_BigBannerBeingShown; }
  void setOpenAdCheck_BigBannerBeingShown(bool flg) { OpenAdCheck_BigBannerBeingShown = flg; }
  bool getEnableForceUpdate() const { return EnableForceUpdate; }
  void setEnableForceUpdate(bool flg) { EnableForceUpdate = flg; }
  bool getSDKInitCallSent() const { return SDKInitCallSent; }
  void setSDKInitCallSent(bool flg) { SDKInitCallSent = flg; }
  int getSDKsessionNumber() const { return SDKsessionNumber; }
  void setSDKsessionNumber(int flg) { SDKsessionNumber = flg; }
  bool getEnableAdBreak() const { return EnableAdBreak; }
  void setEnableAdBreak(bool flg) { EnableAdBreak = flg; }
  int getAdBreakTimer() const { return AdBreakTimer; }
  void setAdBreakTimer(int flg) { AdBreakTimer = flg; }
  bool getbyPassCutomRateUsDialog() const { return byPassCutomRateUsDialog; }
  void setbyPassCutomRateUsDialog(bool flg) { byPassCutomRateUsDialog = flg; }

  // The rating prompt and the store's review and update flows.
  bool ShowRateUsDialog(int currentGameLevel);
  void setUserReviewValue(int value);
  int getUserReviewValue();
  void openReviewDialogByGoogle();
  void startCheckingForAnUpdate();
  bool getLogAFExtraEvents() const { return LogAFExtraEvents; }
  void setLogAFExtraEvents(bool flg) { LogAFExtraEvents = flg; }
  std::optional<UtcTime> getSDKStartTime() const { return SDKStartTime; }
  void setSDKStartTime(std::optional<UtcTime> flg) { SDKStartTime = flg; }

  int getSessionNumber() const { return SDKsessionNumber; }
  // Adds this launch to the stored "SDKsessionNumber" (kept at the top of the range there).
  void countSession();
  bool isSDKInitialized() const { return AdsSDKInitialized; }

  // ---- The facade log.
  void log(const std::string& msg);
  // Either part may be absent (null / empty).
  void LogException(const std::exception* e, const std::string& msg);

  // ---- Hooks.
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

  // ---- Start-up and lifecycle.
  void initQuillora(platform::AdmobAdPosition AdmobBannerPosition,
                    platform::MaxBannerPosition bannerPosition, bool isDefaultBannerAdaptive);
  void setSDKInitCallback(std::function<void()> _sdkInitCallBack);
  void StartFirebaseInitializations();
  void ATTStatusRecieved(int status);
  void setFirebaseRemoteFuntionsForGameLogic(
      std::function<void(platform::RemoteDefaults&)> _customRemoteValuesFuntion,
      std::function<void()> PullGameLogicRemoteFuntion);
  void setByteFuntionsForGameLogic(std::function<void()> PullGameLogicRemoteFuntion);
  bool isInternetAvailable();
  void disableNoInternetDialog();
  void _ShowAndroidToastMessage(const std::string& message);

  // ---- Main-menu scene and the app-open start-up trigger.
  void setMainmenuScene();
  void startFirebaseBackupCoroutine();
  void StartOpenAdLogic(const std::string& msg);

  // ---- Focus, the temporary pause of app-open ads, the ad break.
  void onApplicationFocus(bool focus) override;
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  bool getShowMultipleOpenAds();
  void setAdBreakCallBack(std::function<void()> YourAdBreakFuntion, bool runOnlyOnce);
  void stopAdBreakLogic();
  void enabelRVInterAds();

  // ---- Gates: every ad request of the game passes one of these.
  void ShowBanner(Placeholders BannerAdPlaceholderName, platform::AdmobAdSize AdmobAdsize,
                  platform::AdmobAdPosition AdmobAdPosition,
                  platform::MaxBannerPosition bannerPosition);
  void showBigBanner(Placeholders BannerAdPlaceholderName,
                     platform::AdmobAdPosition AdmobAdPosition,
                     platform::MaxBannerPosition bannerPosition);
  void hideBanner();
  void hideBigBanner();
  bool ShowInterestitial(Placeholders placeHolderName, std::function<void()> interAdClosed);
  void showRewardedVideoAds(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback);
  void showRVInter(Placeholders placeHolderName, std::function<void()> rewardedAdCompleted,
                   std::function<void()> rewardedFailedCallback);
  bool isRewardedVideoAvailable(Placeholders placeholder);
  bool isInterestitialAvailable(Placeholders placeholder);
  bool isRewardedInterestitialAvailble();
  // The time gate between full-screen ads (logs its answer).
  bool canShowInterBecauseOfTimeCheck();
  bool canShowDoubleBanners() const { return DoubleBannerAds; }

  // ---- Analytics and remote values, forwarded to Firebase.
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName,
                                        const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int parameterValue);
  void logLevelProgression(FirebaseManager::LevelStatus levelStatus,
                           FirebaseManager::LevelType levelType, int LevelNumber,
                           FirebaseManager::LevelFailReason levelFailReason);
  void logPowerUpUsage(FirebaseManager::PowerUpNames PowerUpNameStanderdized,
                       const std::string& powerUpNameAsPerGame);
  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);

  // ---- Lifetime value.
  // Records a payment (single-precision revenue, AdFormats name); the next frame adds it.
  void updateUserLevelLTV(double value, const std::string& format);
  // Adds every waiting payment, in order, stores the total and tests the thresholds for each.
  void updateUserLevelLTVOnMainThread();
  // Sends the event of each threshold that previousAdsLTV is below and currentAdsLTV reaches.
  void LogTcpaFirebaseAdRevenueEvent(double previousAdsLTV, double currentAdsLTV,
                                     const std::string& format);

 private:
  struct LtvPayment {
    double value;
    std::string format;
  };
  platform::Routine preloadMainMenu();
  platform::Routine openAdBackup(double delayInSeconds);
  platform::Routine liftOpenAdPause();
  platform::Routine adBreakRoutine(bool runOnlyOnce);
  void quitForMissingInit();
  // Hand-overs to the format controllers (QuilloraHandOver.cpp); a missing controller throws,
  // so the calling gate's guard logs it.
  void handBannerToAdmob(platform::AdmobAdSize size, platform::AdmobAdPosition position,
                         bool collapsible, bool adaptive);
  void handBannerToMax(platform::MaxBannerPosition position, bool adaptive);
  void handBigBannerToAdmob(platform::AdmobAdPosition position);
  void handBigBannerToMax(platform::MaxBannerPosition position);
  void hideBannersOnBothNetworks();
  void hideBigBannersOnBothNetworks();
  // The start-up banner settings initQuillora was given; a missing controller is skipped.
  void giveBannerControllersStartUpSettings(platform::AdmobAdPosition admobPosition,
                                            platform::MaxBannerPosition maxPosition);
  bool handInterstitial(std::function<void()> interAdClosed);
  bool askInterstitialReady(Placeholders placeholder);
  bool handRewardedVideo(std::function<void()> completed, std::function<void()> failed);
  bool handRVInter(Placeholders placeholder, std::function<void()> completed,
                   std::function<void()> failed);
  bool askRewardedVideoAvailable(Placeholders placeholder);
  bool askRVInterAvailable();
  bool rewardedVideoControllerExists() const;
  // False when no controller of that network is there to take the flag.
  bool raiseOpenAdStartUp(int network);
  void checkOpenAdOnReturn(int network, bool focus);
  void requestConsent();
  void onConsentInfoUpdated(const std::optional<std::string>& error);
  void onConsentFormDone(const std::optional<std::string>& formError);
  void writeStartValues();
  void ensureNoInternetDialog();
  UtcTime utcNow() const;

  static inline Quillora* instance_ = nullptr;

  platform::ConsentService* consentService_ = nullptr;
  const platform::Screen* screen_ = nullptr;
  FirebaseManager* firebaseManager_ = nullptr;
  int sceneListener_ = -1;
  // Consent answers may come after the facade is gone; they check this token first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Start-up settings of the banner controllers, kept here until those controllers exist.
  platform::AdmobAdPosition admobBannerPosition_ = platform::AdmobAdPosition::Bottom;
  platform::AdmobAdSize admobBannerSize_ = platform::AdmobAdSize::Banner;
  platform::MaxBannerPosition maxBannerPosition_ = platform::MaxBannerPosition::BottomCenter;
  std::deque<LtvPayment> waitingPayments_;  // recorded, not yet added
};
