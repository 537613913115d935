#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/AdmobBannerView.h"
#include "platform/sim/SimAdNetworkOptions.h"
#include "platform/sim/SimAdUser.h"

namespace sim {

class SimAdmob;

// A simulated AdMob banner view. It is on screen when loaded and not hidden; it pays once per
// filled load, when it first is on screen (if the user's `paid` is on). A click on screen
// delivers clicked, then full-screen content opened and closed (the landing page). A view the
// app releases without destroy() leaves the screen once no event of it is pending.
class SimAdmobBannerView : public platform::AdmobBannerView,
                           public std::enable_shared_from_this<SimAdmobBannerView> {
 public:
  static std::shared_ptr<SimAdmobBannerView> create(SimAdmob& network, const std::string& unitId,
                                                    platform::AdmobBannerSize size,
                                                    platform::AdmobAdPosition position);
  SimAdmobBannerView(SimAdmob& network, std::string unitId, platform::AdmobBannerSize size,
                     platform::AdmobAdPosition position);

  const std::string& unitId() const override { return unitId_; }
  platform::AdmobBannerSize size() const override { return size_; }
  platform::AdmobAdPosition position() const override { return position_; }
  void setEvents(platform::AdmobBannerEvents events) override;
  void load(const platform::AdmobAdRequest& request) override;
  void show() override;
  void hide() override;
  void destroy() override;
  bool isVisible() const override { return loaded_ && !hidden_ && !destroyed_; }

  // "mrec" for the medium-rectangle size, "banner" for any other.
  const std::string& formatName() const { return format_; }
  const platform::AdmobAdRequest& lastRequest() const { return request_; }

 private:
  void registerWithUser();
  void click();
  // The first time a load's ad is on screen: traced as "viewOnScreen", then paid.
  void reachScreenIfDue();
  void post(std::function<void(const platform::AdmobBannerEvents&)> event);

  SimAdmob& network_;
  std::string unitId_;
  platform::AdmobBannerSize size_;
  platform::AdmobAdPosition position_;
  std::string format_;
  platform::AdmobBannerEvents events_;
  platform::AdmobAdRequest request_;
  std::uint64_t loadSerial_ = 0;  // answers of an older load are dropped
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  bool onScreenForLoad_ = false;
  SimAdUser::ViewId viewId_ = 0;
};

}  // namespace sim
