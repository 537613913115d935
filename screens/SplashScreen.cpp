#include "screens/SplashScreen.h"

#include "monetisation/Quillora.h"
#include "platform/AdTypes.h"
#include "platform/Engine.h"

void SplashScreen::start() {
  engine().startRoutine(*this, InitializeAdsSDK());
}

platform::Routine SplashScreen::InitializeAdsSDK() {
  // Zero seconds: resumes on a later frame, after the facade's own start.
  co_await platform::WaitForSeconds(0);
  if (auto* facade = Quillora::Instance()) {
    facade->initQuillora(platform::AdmobAdPosition::Bottom,
                         platform::MaxBannerPosition::BottomCenter, false);
  }
}
