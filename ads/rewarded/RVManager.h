#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetisation/Placeholders.h"
#include "platform/AdInfo.h"
#include "platform/Component.h"
#include "platform/MaxNetwork.h"

class Quillora;
struct Placeholder;

namespace platform {
class AdmobFullScreenAd;
class AdmobNetwork;
}  // namespace platform

// Rewarded videos on one Google AdMob unit and one AppLovin MAX unit. The facade's gate records
// the requesting placeholder in Quillora::Placeholder_RV, then calls showRewardedVideoAds.
class RVManager : public platform::Component {
 public:
  // The live controller, or null.
  static RVManager* Instance() { return _Instance; }

  // The networks, handed in by whoever builds the scene (before the first frame). A missing
  // network is never asked for anything: its ads are simply not there.
  void setNetworks(platform::AdmobNetwork* admob, platform::MaxNetwork* max) {
    admob_ = admob;
    max_ = max;
  }

  // True when a show was started for Quillora::Placeholder_RV; either callback may be empty.
  bool showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback);
  bool isRewardedVideoAdAvailable(Placeholders placeholer);
  // Requests on every network the ads configuration uses.
  void loadRewardedVideoAds();
  void loadAdmobRewardedAds();
  void log(const std::string& msg);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  std::function<void()> rewardedVideoAdCallbackAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;  // hand-off: an AdMob ad closed, settle on the next frame
  int retryAttempt = 0;                // MAX load failures of the run; never reset
  double retryDelay = 0;
  std::shared_ptr<platform::AdmobFullScreenAd> rewardedVideoAd;

 private:
  void runCompletedCallback();
  bool admobAdReady() const;
  // Ends the AdMob ad on screen: it closed or failed to show.
  void endAdmobShow();
  bool maxAdReady() const;
  std::optional<Placeholder> sectionOrLog(Placeholders placeholder, bool showing);
  void onAdmobLoaded(std::shared_ptr<platform::AdmobFullScreenAd> ad,
                     const std::optional<platform::AdmobAdError>& error);
  void subscribeAdmobEvents(platform::AdmobFullScreenAd& ad);
  platform::MaxFullScreenEvents maxEvents();
  void setLastAdShownTimeToNow(Quillora& facade);

  // AppLovin MAX rewarded events.
  void onMaxLoadFailed();
  void onMaxDisplayFailed();
  void onMaxHidden();
  void onMaxRevenuePaid(const platform::MaxAdInfo& info);
  void onMaxClicked(const platform::MaxAdInfo& info);

  // Google AdMob ad events.
  void onAdmobClosed();
  void onAdmobClicked();
  void onAdmobFailedToShow(const platform::AdmobAdError& error);
  void onAdmobPaid(const platform::AdmobPaidValue& value);

  // The AdMob ad on screen, from its show until it closes or fails: requests made meanwhile wait
  // for its close, which makes one, instead of destroying it while the user watches.
  std::shared_ptr<platform::AdmobFullScreenAd> shownAdmobAd_;
  static inline RVManager* _Instance = nullptr;

  platform::AdmobNetwork* admob_ = nullptr;
  platform::MaxNetwork* max_ = nullptr;
  platform::MaxNetwork::SubscriptionId maxSubscription_ = 0;
  bool maxSubscribed_ = false;
  // Network answers may come after the controller is gone; they check this token first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
