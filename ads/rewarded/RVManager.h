#pragma once

#include <functional>
#include <string>

#include "monetisation/Placeholders.h"
#include "platform/Component.h"

// Rewarded videos on one Google AdMob unit and one AppLovin MAX unit. The facade's gate records
// the requesting placeholder in Quillora::Placeholder_RV, then calls showRewardedVideoAds.
class RVManager : public platform::Component {
 public:
  // The live controller, or null.
  static RVManager* Instance() { return _Instance; }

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

 private:
  static inline RVManager* _Instance = nullptr;
};
