/*
 * Drives the change from the splash scene to the main menu by hand. Each test launches with the
 * consent answer held back, steps the simulated engine and checks the active scene and the log
 * lines. The preloaded scene must exist before it can be released, so the order of Run and
 * setMainmenuScene decides the outcome.
 */
#include "QuilloraFixture.h"

namespace {

class QuilloraMainMenuTest : public QuilloraFixture {
 protected:
  // No consent answer within the test, so nothing but the test triggers the start-up.
  void LaunchHeld() {
    Setup setup;
    // Must stay longer than the longest run here, 1 + 6 = 7 seconds in StartupTriggerRunsOnce, or
    // the consent answer could start the menu itself.
    setup.consent.latency = 100;
    Launch(setup);
  }
};

TEST_F(QuilloraMainMenuTest, PreloadIsHeldUntilSetMainmenuScene) {
  LaunchHeld();
  Run(2);  // long past the load time
  EXPECT_EQ(CountLine("Quillora: Call sent to load MainMenu"), 1u);
  ASSERT_NE(facade().SceneSwitchasyncOperation, nullptr);
  EXPECT_TRUE(facade().SceneSwitchasyncOperation->loaded());
  EXPECT_EQ(engine().scenes().activeScene(), kSplash);
  EXPECT_FALSE(Shown("MenuMarker"));

  facade().setMainmenuScene();
  Run(0.1);
  EXPECT_EQ(CountLine("Quillora: Call sent to Show MainMenu "), 1u);
  EXPECT_EQ(engine().scenes().activeScene(), kMenu);
  EXPECT_TRUE(Shown("MenuMarker"));
  EXPECT_EQ(facade().currentActiveSceneName, kMenu);

  facade().setMainmenuScene();  // again: allowed again, nothing reloads
  Run(0.5);
  // The trace keeps the first activation, so a count of 1 means that the second call activated
  // nothing.
  EXPECT_EQ(engine().trace().count("scene",
                                   [](const sim::TraceRecord& r) {
                                     return r["event"] == "activated" && r["name"] == kMenu;
                                   }),
            1u);
}

TEST_F(QuilloraMainMenuTest, SetMainmenuSceneBeforeThePreloadOnlyLogs) {
  LaunchHeld();  // the preload waits one frame after the start step
  facade().setMainmenuScene();
  EXPECT_EQ(CountLine("Quillora: SceneSwitchasyncOperation is Null "), 1u);
  Run(2);
  EXPECT_EQ(engine().scenes().activeScene(), kSplash);
}

TEST_F(QuilloraMainMenuTest, StartupTriggerRunsOnce) {
  LaunchHeld();
  Run(1);
  facade().StartOpenAdLogic("Call from Default");
  // The one allowed trigger was used above, so the backup timer's own StartOpenAdLogic call is
  // refused and logged with its reason text.
  facade().startFirebaseBackupCoroutine();
  Run(6);
  EXPECT_EQ(engine().scenes().activeScene(), kMenu);
  EXPECT_EQ(CountLine("Firebase Not initialized timely, overriding Firebase."), 1u);
  EXPECT_EQ(CountLine("Quillora: Cannot Call StartOpenAdLogic because of the check.: Call from "
                      "Timer Logic"),
            1u);
  EXPECT_FALSE(manager().canCallStartUpScene);
}

}  // namespace
