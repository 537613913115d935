#include "ads/rewarded/RVManager.h"

#include <utility>

#include "monetisation/Quillora.h"
#include "platform/Engine.h"

void RVManager::awake() {
  if (_Instance == nullptr) {
    _Instance = engine().findObjectOfType<RVManager>();
    if (_Instance == nullptr) _Instance = this;
  }
}

void RVManager::start() {}

void RVManager::onDestroy() {
  if (_Instance == this) _Instance = nullptr;
}

void RVManager::log(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

bool RVManager::showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                     std::function<void()> rewardedFailedCallback) {
  (void)rewardedAdCompleted;
  (void)rewardedFailedCallback;
  return false;
}

bool RVManager::isRewardedVideoAdAvailable(Placeholders placeholer) {
  (void)placeholer;
  return false;
}

void RVManager::loadRewardedVideoAds() {}

void RVManager::loadAdmobRewardedAds() {}

void RVManager::update() {
  if (!rewardedVideoAdClosed) return;
  if (!rewardedVideoAdCallbackAction || !rewardedVideoAdisCompleted) {
    rewardedVideoAdClosed = false;
    log("Rewarded Video Ad is not completed or callback is Null.");
    return;
  }
  rewardedVideoAdisCompleted = false;
  rewardedVideoAdClosed = false;
  auto callback = std::exchange(rewardedVideoAdCallbackAction, nullptr);
  callback();
}
