/*
 * Forwards the screens' event, interstitial and banner requests to the Quillora facade. The
 * instance is looked up on each call, and a request made while there is none is dropped, not
 * queued for later.
 */
#include "screens/ScreenEvents.h"

#include "monetisation/Quillora.h"
#include "platform/AdTypes.h"

namespace screens {

void LogScreenEvent(const std::string& eventName) {
  if (auto* q = Quillora::Instance()) q->logEvent(eventName);
}

void ShowScreenInterstitial(Placeholders placeholder) {
  if (auto* q = Quillora::Instance()) q->ShowInterestitial(placeholder, nullptr);
}

void ShowMenuBanner() {
  if (auto* q = Quillora::Instance()) {
    q->ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                  platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  }
}

}  // namespace screens
