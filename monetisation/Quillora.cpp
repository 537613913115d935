#include "monetisation/Quillora.h"

// The gates, the ad controllers and analytics are wired in by the monetisation work; until then
// the facade accepts the screens' calls and does nothing with them.

void Quillora::awake() { instance_ = this; }

void Quillora::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void Quillora::ShowBanner(Placeholders, platform::AdmobAdSize, platform::AdmobAdPosition,
                          platform::MaxBannerPosition) {}

bool Quillora::ShowInterestitial(Placeholders, std::function<void()>) { return false; }

void Quillora::logEvent(const std::string&) {}
