#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "analytics/FirebaseManager.h"
#include "game/FlashFlicker.h"
#include "monetisation/AppSettings.h"
#include "monetisation/Quillora.h"
#include "platform/sim/SimAppClasses.h"
#include "platform/sim/SimConsent.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimFirebase.h"
#include "screens/LayoutNames.h"
#include "screens/MainMenuScene.h"
#include "screens/SplashScene.h"

namespace {

class SplashSceneTest : public ::testing::Test {
 protected:
  void Launch(bool withServices) {
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    engine = std::make_unique<sim::SimEngine>(options);
    sim::registerAppClasses(engine->android());
    consent = std::make_unique<sim::SimConsent>(*engine, sim::SimConsentOptions{});
    firebase = std::make_unique<sim::SimFirebase>(*engine, sim::SimFirebaseOptions{});
    FirebaseManager& manager = FirebaseManager::ResetInstance();
    FirebaseManagerLinks links;
    links.engine = engine.get();
    if (withServices) links.firebase = firebase.get();
    manager.setLinks(links);
    std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/app.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(settings.read(text.str()).has_value());
    SplashServices services;
    services.settings = &settings;
    if (withServices) services.consent = consent.get();
    engine->registerScene(layout::kSplashScene,
                          [services](platform::Engine& e) { BuildSplashScene(e, services); });
    engine->registerScene(layout::kMainMenuScene, BuildMainMenuScene);
    engine->loadFirstScene(layout::kSplashScene);
  }
  void TearDown() override {
    // The process-wide manager must not keep links to this engine into the next test.
    FirebaseManager::ResetInstance();
    engine.reset();
    consent.reset();
    firebase.reset();
  }
  std::vector<sim::TraceRecord> SceneEvents(const char* event) {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine->trace().ofType("scene")) {
      if (r["event"] == event) out.push_back(r);
    }
    return out;
  }

  AppSettings settings;
  std::unique_ptr<sim::SimEngine> engine;
  std::unique_ptr<sim::SimConsent> consent;
  std::unique_ptr<sim::SimFirebase> firebase;
};

// No launch ad in a first session: the menu follows 5 s after the fetch has triggered the start-up.
TEST_F(SplashSceneTest, LayerPreloadsTheMenuAndLetsItThroughAfterTheStartUp) {
  Launch(true);
  engine->runFor(0.5);
  ASSERT_NE(Quillora::Instance(), nullptr);
  EXPECT_TRUE(Quillora::Instance()->AdsSDKInitialized);
  EXPECT_EQ(engine->scenes().activeScene(), layout::kSplashScene);  // held until the start-up
  engine->runFor(5.0);
  EXPECT_EQ(engine->scenes().activeScene(), layout::kSplashScene);
  engine->runFor(1.0);
  EXPECT_EQ(engine->scenes().activeScene(), layout::kMainMenuScene);
  ASSERT_EQ(SceneEvents("loadStarted").size(), 1u);
  EXPECT_EQ(SceneEvents("loadStarted")[0]["name"], layout::kMainMenuScene);
  ASSERT_NE(Quillora::Instance(), nullptr);  // the facade lives on in the menu
}

// The five-second backup triggers the start-up, which lets the menu through 5 s later.
TEST_F(SplashSceneTest, MenuArrivesThroughTheBackupWhenNoServiceAnswers) {
  Launch(false);
  engine->runFor(9.5);
  EXPECT_EQ(engine->scenes().activeScene(), layout::kSplashScene);
  engine->runFor(1.5);
  EXPECT_EQ(engine->scenes().activeScene(), layout::kMainMenuScene);
}

// What the first scene makes for the whole run besides the facade: the app-open backdrop,
// hidden until an app-open ad shows, and the second torch bridge.
TEST_F(SplashSceneTest, TheFirstSceneMakesTheBackdropAndTheSecondTorchBridgeForTheRun) {
  Launch(true);
  engine->runFor(0.5);
  ASSERT_NE(Quillora::Instance(), nullptr);
  platform::GameObject* backdrop = Quillora::Instance()->OpenAdBG;
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(backdrop->activeSelf());
  ASSERT_NE(FlashFlicker::Instance(), nullptr);
  engine->runFor(6.5);
  ASSERT_EQ(engine->scenes().activeScene(), layout::kMainMenuScene);
  ASSERT_NE(Quillora::Instance(), nullptr);
  EXPECT_EQ(Quillora::Instance()->OpenAdBG, backdrop);
  EXPECT_FALSE(backdrop->destroyed());
  EXPECT_NE(FlashFlicker::Instance(), nullptr);
}

}  // namespace
