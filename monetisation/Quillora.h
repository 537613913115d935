#pragma once

#include <functional>
#include <string>

#include "monetisation/Placeholders.h"
#include "platform/AdTypes.h"
#include "platform/Component.h"

// The monetisation facade every screen calls. One object, created by the first scene and kept
// for the whole run; Instance() is null until it exists, and callers skip their call then.
class Quillora : public platform::Component {
 public:
  static Quillora* Instance() { return instance_; }

  void awake() override;
  void onDestroy() override;

  void ShowBanner(Placeholders BannerAdPlaceholderName, platform::AdmobAdSize AdmobAdsize,
                  platform::AdmobAdPosition AdmobAdPosition,
                  platform::MaxBannerPosition bannerPosition);
  bool ShowInterestitial(Placeholders placeHolderName, std::function<void()> interAdClosed);
  void logEvent(const std::string& eventName);

 private:
  static inline Quillora* instance_ = nullptr;
};
