#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/AdInfo.h"
#include "platform/AdTypes.h"
#include "platform/AdmobBannerView.h"
#include "platform/AdmobFullScreenAd.h"

namespace platform {

// The Google AdMob ad network. Every answer arrives on a later frame on the main thread, never
// inside the call that asked for it.
class AdmobNetwork {
 public:
  using InitDone = std::function<void(const AdmobInitStatus&)>;
  // Exactly one of `ad` and `error` is set.
  using LoadDone = std::function<void(std::shared_ptr<AdmobFullScreenAd> ad,
                                      const std::optional<AdmobAdError>& error)>;
  using InspectorDone = std::function<void(const std::optional<AdmobAdError>& error)>;

  virtual ~AdmobNetwork() = default;

  // Answers once, later; a second call answers again without starting over.
  virtual void initialize(InitDone done) = 0;
  virtual bool isInitialized() const = 0;
  // The SDK setting that delivers ad events on the main thread.
  virtual void setRaiseAdEventsOnMainThread(bool on) = 0;
  // Consent and user flags: child-directed, under age of consent, test devices.
  virtual void setRequestConfiguration(const AdmobRequestConfiguration& configuration) = 0;

  // Loads a full-screen ad of `format` for `unitId`.
  virtual void load(AdmobFullScreenFormat format, const std::string& unitId,
                    const AdmobAdRequest& request, LoadDone done) = 0;

  // Banner sizes: a standard size, and the anchored adaptive size for the current orientation
  // at the full screen width.
  virtual AdmobBannerSize bannerSize(AdmobAdSize size) const = 0;
  virtual AdmobBannerSize adaptiveBannerSize() const = 0;
  // A new banner view; it loads (and so shows) when its load() is called.
  virtual std::shared_ptr<AdmobBannerView> createBannerView(const std::string& unitId,
                                                            AdmobBannerSize size,
                                                            AdmobAdPosition position) = 0;

  // The ad inspector (debugger); `done` runs when it closes.
  virtual void openAdInspector(InspectorDone done) = 0;
};

}  // namespace platform
