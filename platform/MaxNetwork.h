#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/AdInfo.h"
#include "platform/AdTypes.h"

namespace platform {

// The events of one MAX full-screen format, for every unit of it. An empty member is not called.
struct MaxFullScreenEvents {
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onLoaded;
  std::function<void(const std::string& unitId, const MaxErrorInfo&)> onLoadFailed;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onDisplayed;
  std::function<void(const std::string& unitId, const MaxErrorInfo&, const MaxAdInfo&)>
      onDisplayFailed;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onHidden;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onClicked;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onRevenuePaid;
  // Rewarded only.
  std::function<void(const std::string& unitId, const MaxReward&, const MaxAdInfo&)>
      onReceivedReward;
};

// The events of one MAX view format (banner or MREC), for every unit of it.
struct MaxViewEvents {
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onLoaded;
  std::function<void(const std::string& unitId, const MaxErrorInfo&)> onLoadFailed;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onClicked;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onRevenuePaid;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onExpanded;
  std::function<void(const std::string& unitId, const MaxAdInfo&)> onCollapsed;
};

// The AppLovin MAX ad network. MAX keeps the loaded ads itself, one per unit; callers ask by
// unit id. Every event arrives on a later frame on the main thread, never inside the call that
// caused it. Subscriptions are called in the order they were made.
class MaxNetwork {
 public:
  using InitDone = std::function<void(const MaxSdkConfiguration&)>;
  using SubscriptionId = std::uint64_t;

  virtual ~MaxNetwork() = default;

  // Each listener runs once when initialisation ends, in the order added.
  virtual void addInitializedListener(InitDone listener) = 0;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void setUserId(const std::string& userId) = 0;
  // Consent and user flags.
  virtual void setHasUserConsent(bool consent) = 0;
  virtual void setIsAgeRestrictedUser(bool restricted) = 0;
  virtual void setDoNotSell(bool doNotSell) = 0;
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;

  // Debuggers.
  virtual void showMediationDebugger() = 0;
  virtual void setCreativeDebuggerEnabled(bool enabled) = 0;

  virtual SubscriptionId subscribe(MaxFullScreenFormat format, MaxFullScreenEvents events) = 0;
  virtual SubscriptionId subscribe(MaxViewFormat format, MaxViewEvents events) = 0;
  virtual void unsubscribe(SubscriptionId id) = 0;

  // Full-screen ads by unit id. Showing a unit that is not ready answers onDisplayFailed.
  virtual void load(MaxFullScreenFormat format, const std::string& unitId) = 0;
  virtual bool isReady(MaxFullScreenFormat format, const std::string& unitId) const = 0;
  virtual void show(MaxFullScreenFormat format, const std::string& unitId,
                    const std::string& placement = {}) = 0;

  // Banners and MRECs by unit id: create loads the view at `position` (hidden until shown).
  virtual void createView(MaxViewFormat format, const std::string& unitId,
                          MaxBannerPosition position) = 0;
  virtual void setViewExtraParameter(MaxViewFormat format, const std::string& unitId,
                                     const std::string& key, const std::string& value) = 0;
  virtual void setViewBackgroundColor(MaxViewFormat format, const std::string& unitId,
                                      MaxColor color) = 0;
  virtual void showView(MaxViewFormat format, const std::string& unitId) = 0;
  virtual void hideView(MaxViewFormat format, const std::string& unitId) = 0;
  virtual void destroyView(MaxViewFormat format, const std::string& unitId) = 0;
};

}  // namespace platform
