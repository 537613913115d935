#include <gtest/gtest.h>

#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"
#include "screens/MainMenuScene.h"
#include "screens/SplashScene.h"

namespace {

TEST(SplashSceneTest, OpensTheMenuOnceFromALaterFrame) {
  sim::SimOptions options;
  options.assetsDir = GUNSIM_ASSETS_DIR;
  sim::SimEngine engine(options);
  engine.registerScene(layout::kSplashScene, BuildSplashScene);
  engine.registerScene(layout::kMainMenuScene, BuildMainMenuScene);
  engine.loadFirstScene(layout::kSplashScene);
  engine.runFor(1);
  EXPECT_EQ(engine.scenes().activeScene(), layout::kMainMenuScene);
  const auto started = engine.trace().ofType("scene");
  std::vector<sim::TraceRecord> loads;
  for (const auto& r : started) {
    if (r["event"] == "loadStarted") loads.push_back(r);
  }
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["name"], layout::kMainMenuScene);
  EXPECT_GT(loads[0].frame, 1);
}

}  // namespace
