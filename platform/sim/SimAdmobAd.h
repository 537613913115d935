#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AdmobFullScreenAd.h"
#include "platform/sim/SimAdNetworkOptions.h"

namespace sim {

class SimAdmob;

// One loaded simulated AdMob full-screen ad. It can be shown once. Pending events keep it alive
// until they are delivered; a destroyed ad delivers none.
class SimAdmobAd : public platform::AdmobFullScreenAd,
                   public std::enable_shared_from_this<SimAdmobAd> {
 public:
  SimAdmobAd(SimAdmob& network, platform::AdmobFullScreenFormat format, std::string unitId,
             SimAdUnitSettings settings);

  platform::AdmobFullScreenFormat format() const override { return format_; }
  const std::string& unitId() const override { return unitId_; }
  std::string responseInfo() const override;
  void setEvents(platform::AdmobFullScreenEvents events) override;
  bool canShowAd() const override;
  void show() override;
  void show(std::function<void(const platform::AdmobReward&)> onReward) override;
  void destroy() override;

  bool destroyed() const { return destroyed_; }

 private:
  bool rewarded() const;
  void showWith(std::function<void(const platform::AdmobReward&)> onReward);
  // Delivers `event` on a later frame unless the ad is destroyed by then.
  void post(std::function<void(const platform::AdmobFullScreenEvents&)> event);
  void failToShow(int code, const char* message);

  SimAdmob& network_;
  platform::AdmobFullScreenFormat format_;
  std::string unitId_;
  SimAdUnitSettings settings_;
  platform::AdmobFullScreenEvents events_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace sim
