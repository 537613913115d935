#pragma once

#include <functional>
#include <string>

#include "platform/AdInfo.h"

namespace platform {

// The events of one loaded full-screen AdMob ad. An empty member is not called.
struct AdmobFullScreenEvents {
  std::function<void(const AdmobPaidValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenContentOpened;
  std::function<void()> onFullScreenContentClosed;
  std::function<void(const AdmobAdError&)> onFullScreenContentFailed;
};

// One loaded AdMob interstitial, rewarded, rewarded interstitial or app-open ad. Events arrive on
// a later frame, never inside the call that caused them. A destroyed ad answers no more events
// and cannot be shown.
class AdmobFullScreenAd {
 public:
  virtual ~AdmobFullScreenAd() = default;

  virtual AdmobFullScreenFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  // The load's response information as text (empty when there is none).
  virtual std::string responseInfo() const = 0;

  // Replaces the subscribed events; `{}` unsubscribes all.
  virtual void setEvents(AdmobFullScreenEvents events) = 0;
  // Loaded, not yet shown, not destroyed.
  virtual bool canShowAd() const = 0;
  // An ad that cannot be shown answers onFullScreenContentFailed.
  virtual void show() = 0;
  // Rewarded formats: `onReward` runs when the user earns the reward.
  virtual void show(std::function<void(const AdmobReward&)> onReward) = 0;
  virtual void destroy() = 0;
};

}  // namespace platform
