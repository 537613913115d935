#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/AdmobPaidValue.h"
#include "analytics/FirebaseManagerLinks.h"
#include "analytics/MaxAdInfo.h"
#include "analytics/RootObject.h"
#include "monetisation/Placeholders.h"
#include "platform/AdInfo.h"
#include "platform/FirebaseRemoteConfig.h"
#include "platform/FirebaseValues.h"

struct AdType;
class ByteBrewHelper;
class Quillora;

// Firebase for the layer: start-up, remote values and their application, and every analytics
// event. A plain object created on first use and kept for the run; the app hands it its links
// (setLinks) before launch. Everything runs on the main thread.
class FirebaseManager {
 public:
  enum class AdFormats {
    Banner,
    MedRect,
    OpenAd,
    Interestitial,
    RewardedVideo,
    RewardedInterestitial
  };
  enum class AdStatus { AdRequest, AdClick, AdPaid, AdFailedToShow };
  enum class LevelType {
    Classic,
    Boss,
    Multiplayer,
    Challenge,
    MetaGame,
    Puzzle,
    Mode1,
    Mode2,
    Mode3
  };
  enum class LevelStatus { LevelStart, LevelFailed, LevelComplete, LevelSkip };
  enum class LevelFailReason { NotApplicable, OutOfTime, OutOfMoves, Collided, OutOfHealth };
  enum class PowerUpNames {
    PowerUp1,
    PowerUp2,
    PowerUp3,
    PowerUp4,
    PowerUp5,
    PowerUp6,
    PowerUp7,
    PowerUp8,
    PowerUp9,
    PowerUp10
  };

  static std::string_view name(AdFormats value);
  static std::string_view name(AdStatus value);
  static std::string_view name(LevelType value);
  static std::string_view name(LevelStatus value);
  static std::string_view name(LevelFailReason value);
  static std::string_view name(PowerUpNames value);

  using RemoteValuesFn = std::function<void(platform::RemoteDefaults&)>;

  static constexpr std::int64_t kCacheExpirySeconds = 12 * 60 * 60;
  static constexpr std::size_t kMinRemoteAdsConfigLength = 50;  // longer texts replace it
  static const std::string kDefaultLtvJson;

  // The run's manager, created on first use.
  static FirebaseManager& Instance();
  // A fresh manager for a new launch in the same process (the runner, tests).
  static FirebaseManager& ResetInstance();

  FirebaseManager();

  void setLinks(FirebaseManagerLinks links) { links_ = std::move(links); }
  const FirebaseManagerLinks& links() const { return links_; }

  // ---- Remote configuration.
  void InitializeFirebase();
  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
  // The country switch as the last fetch left it (for the ads configuration's country rule).
  bool canCheckCountryForAdsSwitch() const {
    return links_.canCheckCountryForAds != nullptr ? *links_.canCheckCountryForAds
                                                   : ownCanCheckCountryForAds_;
  }
  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  void setFirebaseRemoteValuesGameLogicFN(RemoteValuesFn _customRemoteValuesFuntion,
                                          std::function<void()> GameLogicRemoteValuesFuntion);
  void updateSessionNumber();
  // The app-open ads' launch test: the session has reached the configuration's
  // "LaunchOpenAdSessionNumber" and "ShowOnLaunch" is on. Logs its answer.
  bool shouldShowOpenAdsOnStartUpBasedOnSessionNumber();
  void log(const std::string& msg);
  void FetchComplete(platform::FirebaseFetchOutcome fetchTask);
  void callFirebaseCustomDefaults();

  // ---- Analytics.
  void logEvent(const std::string& eventName);
  void logEventWithStringValueParameter(const std::string& eventName,
                                        const std::string& parameterName,
                                        const std::string& parameterValue);
  void logEventWithIntValueParameter(const std::string& eventName, const std::string& parameterName,
                                     int parameterValue);
  void logAdmobData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                    const std::optional<AdmobPaidValue>& admobData);
  void logMaxAdData(AdStatus adStatus, AdFormats adFormat, Placeholders placeholderName,
                    const std::optional<MaxAdInfo>& maxAdData);
  // The "ad_impression" event of an AppLovin MAX payment, when Firebase is ready.
  void logMaxAdImpression(const platform::MaxAdInfo& info);
  void logLevelProgression(LevelStatus levelStatus, LevelType levelType, int LevelNumber,
                           LevelFailReason levelFailReason);
  void logPowerUpUsage(PowerUpNames PowerUpNameStanderdized,
                       const std::string& powerUpNameAsPerGame);

  // ---- State (Parts of the layer read these directly).
  platform::RemoteDefaults defaults;
  int currentLevelNumber = -1;
  std::string currentLevelType = "Default";
  std::string currentLevelStatus = "Default";
  bool logAdRequests = false;
  bool logBannerAdData = false;
  // The two Configs settings that are this manager's; the local read applies them as well.
  void applyLogSwitches(const AdType& config);
  bool canCallStartUpScene = true;
  std::string AdsJson;
  std::string LTVjson;
  double LtvDay1Top10 = 0;
  double LtvDay1Top20 = 0;
  double LtvDay1Top30 = 0;
  double LtvDay1Top40 = 0;
  double LtvDay1Top50 = 0;
  std::optional<RootObject> ltvData;
  RemoteValuesFn customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;

 private:
  static inline std::unique_ptr<FirebaseManager> _Instance;

  void onDependencies(const std::string& status);
  void onDefaultsSet();
  void onFetched(platform::FirebaseFetchOutcome outcome);
  void readLtvThresholds();
  void applyConfigs(Quillora* facade);
  void logCompletion(const Quillora& facade);
  bool& canCheckCountryForAds();
  void engineInfo(const std::string& text);
  void engineError(const std::string& text);
  // The remote value read as T; a value that is not a T logs an error and answers none.
  std::optional<bool> remoteBool(const std::string& key);
  std::optional<std::int64_t> remoteLong(const std::string& key);
  std::optional<double> remoteDouble(const std::string& key);
  std::optional<std::string> remoteString(const std::string& key);
  void reportWrongType(const std::string& key, std::string_view type, const std::string& text);

  void sendAdData(AdStatus adStatus, const platform::AnalyticsParameters& parameters);
  // The helper that takes the ByteBrew copies while EnableByteBrew is on, or null.
  ByteBrewHelper* byteBrewWhenEnabled() const;

  FirebaseManagerLinks links_;
  bool _FirebaseOkToUse = false;
  bool ownCanCheckCountryForAds_ = true;
  bool enableInAppReview_ = false;  // as last handed to the review manager
};
