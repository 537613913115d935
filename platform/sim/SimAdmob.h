#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/AdmobNetwork.h"
#include "platform/Screen.h"
#include "platform/sim/SimAdNetworkOptions.h"
#include "platform/sim/Trace.h"

namespace sim {

class SimEngine;
class SimAdUser;

// Screen size the adaptive banner is measured against (density-independent pixels, portrait),
// held the way `screen` is at the moment of asking (none: portrait).
struct SimAdmobScreen {
  int width = 360;
  int height = 760;
  const platform::Screen* screen = nullptr;

  bool landscape() const;
};

// The simulated Google AdMob network. Answers arrive through the engine's deliverLater, on a
// later frame. Every call is traced as an `ad` record {network "admob", call, format, unit,
// ...}; SDK-wide calls carry no format and unit. Must outlive the engine's run.
class SimAdmob : public platform::AdmobNetwork {
 public:
  SimAdmob(SimEngine& engine, SimAdUser& user, SimAdNetworkOptions options,
           SimAdmobScreen screen = {});

  void initialize(InitDone done) override;
  bool isInitialized() const override;
  void setRaiseAdEventsOnMainThread(bool on) override;
  void setRequestConfiguration(const platform::AdmobRequestConfiguration& configuration) override;
  void load(platform::AdmobFullScreenFormat format, const std::string& unitId,
            const platform::AdmobAdRequest& request, LoadDone done) override;
  platform::AdmobBannerSize bannerSize(platform::AdmobAdSize size) const override;
  platform::AdmobBannerSize adaptiveBannerSize() const override;
  std::shared_ptr<platform::AdmobBannerView> createBannerView(
      const std::string& unitId, platform::AdmobBannerSize size,
      platform::AdmobAdPosition position) override;
  void openAdInspector(InspectorDone done) override;

  // What the app set, for tests.
  const platform::AdmobRequestConfiguration& requestConfiguration() const { return configuration_; }
  bool raiseAdEventsOnMainThread() const { return mainThreadEvents_; }

  // For the ads and views of this network.
  SimEngine& engine() { return engine_; }
  SimAdUser& user() { return user_; }
  const SimAdNetworkOptions& options() const { return options_; }
  void traceCall(const std::string& call, const std::string& format, const std::string& unit,
                 Json extra = Json::object()) const;

  static const char* formatName(platform::AdmobFullScreenFormat format);

 private:
  enum class InitState { NotStarted, Running, Done };

  SimEngine& engine_;
  SimAdUser& user_;
  SimAdNetworkOptions options_;
  SimAdmobScreen screen_;
  InitState init_ = InitState::NotStarted;
  std::vector<InitDone> waiting_;
  platform::AdmobRequestConfiguration configuration_;
  bool mainThreadEvents_ = false;
};

}  // namespace sim
