#pragma once

#include <functional>
#include <string>

#include "platform/AdInfo.h"
#include "platform/AdTypes.h"

namespace platform {

// The events of one AdMob banner view. An empty member is not called.
struct AdmobBannerEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdmobAdError&)> onFailedToLoad;
  std::function<void()> onFullScreenContentOpened;  // the user clicked through
  std::function<void()> onFullScreenContentClosed;
  std::function<void(const AdmobPaidValue&)> onPaid;
  std::function<void()> onClicked;
  std::function<void()> onImpressionRecorded;
};

// One AdMob banner or medium rectangle at a screen position. Loading it puts it on screen when it
// fills (no separate show call is needed); hide/show toggle a loaded view. Events arrive on a
// later frame. A destroyed view answers no more events.
class AdmobBannerView {
 public:
  virtual ~AdmobBannerView() = default;

  virtual const std::string& unitId() const = 0;
  virtual AdmobBannerSize size() const = 0;
  virtual AdmobAdPosition position() const = 0;

  // Replaces the subscribed events; `{}` unsubscribes all.
  virtual void setEvents(AdmobBannerEvents events) = 0;
  virtual void load(const AdmobAdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  // Loaded, shown and not destroyed: on screen, able to take a click.
  virtual bool isVisible() const = 0;
};

}  // namespace platform
