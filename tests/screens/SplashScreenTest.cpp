/*
 * Builds a small scene from the facade, the two banner managers beneath it and the splash
 * component, and checks that the ads layer starts after the first frame and only once, with both
 * networks' banners at the bottom. The scene must be loaded and its first frame run before the
 * flag is read.
 */
#include <gtest/gtest.h>

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimEngine.h"
#include "screens/SplashScreen.h"

namespace {

TEST(SplashScreenTest, InitialisesTheLayerOnceFromALaterFrame) {
  sim::SimOptions options;
  options.assetsDir = GUNSIM_ASSETS_DIR;
  sim::SimEngine engine(options);
  sim::registerAppClasses(engine.android());
  engine.registerScene("Splash", [](platform::Engine& e) {
    auto& facadeObject = e.createObject("Quillora");
    facadeObject.addComponent<Quillora>();
    e.createObject("AdmobBanners", &facadeObject).addComponent<AdmobBanners>();
    e.createObject("MaxBanners", &facadeObject).addComponent<MaxBanners>();
    e.createObject("Splash").addComponent<SplashScreen>();
  });
  engine.loadFirstScene("Splash");
  engine.runFrame();
  EXPECT_FALSE(Quillora::Instance()->AdsSDKInitialized);  // not inside the first frame
  engine.runFor(2);
  EXPECT_TRUE(Quillora::Instance()->AdsSDKInitialized);
  // The flag looks the same after a second initialisation, so the version line is counted over the
  // whole run instead.
  const auto versionLines = engine.trace().count(
      "log", [](const sim::TraceRecord& r) { return r["text"] == "SDK VERSION: Quilloras_4.3"; });
  EXPECT_EQ(versionLines, 1u);
  // The banners start at the bottom edge on both networks.
  EXPECT_EQ(AdmobBanners::Instance()->CurrentSimpleBannerPosition,
            platform::AdmobAdPosition::Bottom);
  EXPECT_EQ(MaxBanners::Instance()->CurrentSimpleBannerPosition,
            platform::MaxBannerPosition::BottomCenter);
}

}  // namespace
