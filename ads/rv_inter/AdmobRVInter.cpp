#include "ads/rv_inter/AdmobRVInter.h"

#include "monetisation/Quillora.h"
#include "platform/Engine.h"

void AdmobRVInter::awake() {
  if (_Instance == nullptr) {
    _Instance = engine().findObjectOfType<AdmobRVInter>();
    if (_Instance == nullptr) _Instance = this;
  }
}

void AdmobRVInter::onDestroy() {
  if (_Instance == this) _Instance = nullptr;
}

void AdmobRVInter::log(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

bool AdmobRVInter::showAdmobRVInter(Placeholders placeHolderName,
                                    std::function<void()> rewardedAdCompleted,
                                    std::function<void()> rewardedFailedCallback) {
  (void)placeHolderName;
  rvCompletedCallBack = std::move(rewardedAdCompleted);
  rvFailedCallBack = std::move(rewardedFailedCallback);
  return false;
}

bool AdmobRVInter::isRewardedIntertitialAvailable() {
  return false;
}

void AdmobRVInter::loadAdmobRVInter() {}

void AdmobRVInter::invokeLoadAd() {}

void AdmobRVInter::update() {}
