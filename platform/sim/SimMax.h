#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/MaxNetwork.h"
#include "platform/sim/SimAdNetworkOptions.h"
#include "platform/sim/SimAdUser.h"
#include "platform/sim/Trace.h"

namespace sim {

class SimEngine;

// The simulated AppLovin MAX network: one ad per (format, unit), one view per (format, unit).
// Events arrive through the engine's deliverLater, on a later frame, to the subscriptions of
// that format in subscription order. Every call is traced as an `ad` record {network "max",
// call, format, unit, ...}; SDK-wide calls carry no format and unit. A load while that unit is
// already loading is ignored; a view that is created again replaces the old one. Must outlive
// the engine's run.
class SimMax : public platform::MaxNetwork {
 public:
  SimMax(SimEngine& engine, SimAdUser& user, SimAdNetworkOptions options);

  void addInitializedListener(InitDone listener) override;
  void setSdkKey(const std::string& key) override;
  void setUserId(const std::string& userId) override;
  void setHasUserConsent(bool consent) override;
  void setIsAgeRestrictedUser(bool restricted) override;
  void setDoNotSell(bool doNotSell) override;
  void initialize() override;
  bool isInitialized() const override;
  void showMediationDebugger() override;
  void setCreativeDebuggerEnabled(bool enabled) override;

  SubscriptionId subscribe(platform::MaxFullScreenFormat format,
                           platform::MaxFullScreenEvents events) override;
  SubscriptionId subscribe(platform::MaxViewFormat format, platform::MaxViewEvents events) override;
  void unsubscribe(SubscriptionId id) override;

  void load(platform::MaxFullScreenFormat format, const std::string& unitId) override;
  bool isReady(platform::MaxFullScreenFormat format, const std::string& unitId) const override;
  void show(platform::MaxFullScreenFormat format, const std::string& unitId,
            const std::string& placement = {}) override;

  void createView(platform::MaxViewFormat format, const std::string& unitId,
                  platform::MaxBannerPosition position) override;
  void setViewExtraParameter(platform::MaxViewFormat format, const std::string& unitId,
                             const std::string& key, const std::string& value) override;
  void setViewBackgroundColor(platform::MaxViewFormat format, const std::string& unitId,
                              platform::MaxColor color) override;
  void showView(platform::MaxViewFormat format, const std::string& unitId) override;
  void hideView(platform::MaxViewFormat format, const std::string& unitId) override;
  void destroyView(platform::MaxViewFormat format, const std::string& unitId) override;

  // What the app set, for tests.
  const std::string& sdkKey() const { return sdkKey_; }
  const std::string& userId() const { return userId_; }
  bool hasUserConsent() const { return hasUserConsent_; }
  bool isAgeRestrictedUser() const { return ageRestricted_; }
  bool doNotSell() const { return doNotSell_; }
  bool creativeDebuggerEnabled() const { return creativeDebugger_; }
  // A view is on screen: loaded, shown, not destroyed.
  bool isViewVisible(platform::MaxViewFormat format, const std::string& unitId) const;

  static const char* formatName(platform::MaxFullScreenFormat format);
  static const char* formatName(platform::MaxViewFormat format);

 private:
  enum class AdState { Empty, Loading, Ready };
  struct View {
    std::uint64_t serial = 0;  // a view created again drops the old one's answers
    platform::MaxBannerPosition position{};
    bool loaded = false;
    bool shown = false;
    bool onScreenForLoad = false;
    SimAdUser::ViewId userViewId = 0;
    std::map<std::string, std::string> extras;
  };
  using AdKey = std::pair<platform::MaxFullScreenFormat, std::string>;
  using ViewKey = std::pair<platform::MaxViewFormat, std::string>;

  void traceCall(const std::string& call, const std::string& format, const std::string& unit,
                 Json extra = Json::object()) const;
  platform::MaxAdInfo info(const std::string& format, const std::string& unitId,
                           const std::string& placement = {}) const;
  static const char* infoFormat(platform::MaxFullScreenFormat format);
  static const char* infoFormat(platform::MaxViewFormat format);
  void deliverInit();
  // Posts `event` to every subscription of `format`, on a later frame.
  void post(platform::MaxFullScreenFormat format,
            std::function<void(const platform::MaxFullScreenEvents&)> event);
  void post(platform::MaxViewFormat format,
            std::function<void(const platform::MaxViewEvents&)> event);
  // The first time the view's ad is on screen: traced as "viewOnScreen", then paid.
  void viewReachScreenIfDue(const ViewKey& key);
  View* findView(const ViewKey& key);

  SimEngine& engine_;
  SimAdUser& user_;
  SimAdNetworkOptions options_;

  bool initStarted_ = false;
  bool initialized_ = false;
  std::vector<InitDone> initListeners_;
  std::size_t initNotified_ = 0;
  std::string sdkKey_;
  std::string userId_;
  bool hasUserConsent_ = false;
  bool ageRestricted_ = false;
  bool doNotSell_ = false;
  bool creativeDebugger_ = false;

  SubscriptionId nextSubscription_ = 1;
  std::map<SubscriptionId, std::pair<platform::MaxFullScreenFormat, platform::MaxFullScreenEvents>>
      fullScreenSubs_;
  std::map<SubscriptionId, std::pair<platform::MaxViewFormat, platform::MaxViewEvents>> viewSubs_;

  std::map<AdKey, AdState> ads_;
  std::map<ViewKey, View> views_;
  std::uint64_t nextViewSerial_ = 1;
};

}  // namespace sim
