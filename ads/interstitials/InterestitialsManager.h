#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetisation/Placeholder.h"
#include "monetisation/Placeholders.h"
#include "platform/AdInfo.h"
#include "platform/Component.h"
#include "platform/MaxNetwork.h"

class FirebaseManager;
class Quillora;

namespace platform {
class AdmobFullScreenAd;
class AdmobNetwork;
}  // namespace platform

// Interstitials on one Google AdMob unit and two AppLovin MAX units (the second serves double
// ads and placeholders on network 3). Reached only through the facade's gate, which records the
// requesting placeholder in Quillora::Placeholder_Inter first.
class InterestitialsManager : public platform::Component {
 public:
  // The live controller, or null.
  static InterestitialsManager* Instance() { return _Instance; }

  // The networks, handed in by whoever builds the scene (before the first frame).
  void setNetworks(platform::AdmobNetwork* admob, platform::MaxNetwork* max) {
    admob_ = admob;
    max_ = max;
  }

  // ---- State (public: the facade, the app-open controllers and the tests read it).
  std::function<void()> InterAdClosedCallBack;
  int retryAttempt = 0;  // MAX failures of the run, both units; never reset
  std::shared_ptr<platform::AdmobFullScreenAd> AdmobInterestitialAd;
  bool interAdClosed = false;  // hand-off: an AdMob ad closed, run the game's callback next frame
  double retryDelay = 0;
  bool AdmobAdAvailable = false;
  bool MaxAdAvailable = false;
  bool DoubleAdAvailable = false;
  bool showDoubleAd = false;
  std::optional<Placeholder> interTemp;

  // True when a show was started for Quillora::Placeholder_Inter; the callback may be empty.
  bool ShowInterestitial(std::function<void()> InterestitialAdClosedEvent);
  bool isInterestitialReadyToShow(Placeholders placeholer);
  void loadInterestitials();
  void loadAdmobInterAd();
  void loadMaxAd();
  void log(const std::string& msg);

  // ---- AppLovin MAX interstitial events (both units).
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::MaxAdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const platform::MaxErrorInfo& error);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::MaxAdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::MaxAdInfo& adInfo);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId,
                                        const platform::MaxErrorInfo& error,
                                        const platform::MaxAdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::MaxAdInfo& adInfo);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::MaxAdInfo& adInfo);

  // ---- Google AdMob events of the held ad.
  void AdmobInterHandleAdOpening();
  void AdmobInterHandleAdClosed();
  void AdmobInterHandleAdRecorded();
  void AdmobInterHandleAdClicked();
  void AdmobInterHandleAdFailedToShowAd(const platform::AdmobAdError& error);
  void AdmobInterHandleAdPaid(const platform::AdmobPaidValue& value);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  enum class MaxUnit { None, First, Second };

  MaxUnit unitOf(const std::string& adUnitId) const;
  bool admobReady() const;
  bool maxReady(const std::string& unitId) const;
  void requestMaxUnit(const std::string& unitId);
  void backOff();
  void subscribeAdmobEvents(const std::shared_ptr<platform::AdmobFullScreenAd>& ad);
  void runClosedCallback();
  Quillora* facade() const;

  static inline InterestitialsManager* _Instance = nullptr;

  platform::AdmobNetwork* admob_ = nullptr;
  platform::MaxNetwork* max_ = nullptr;
  platform::MaxNetwork::SubscriptionId maxSubscription_ = 0;
  // Load answers may come after the controller is gone; they check this token first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
