// The window's launch: the phone held as the window is, and on the host's clock.
#include <gtest/gtest.h>

#include <string>

#include "app/GunsimApp.h"
#include "app/ScenarioLoader.h"
#include "app/play/PlaySession.h"
#include "app/play/WindowOrientation.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"
#include "screens/RateUsDialogNames.h"

namespace {

using app::WindowOrientation;

// Asking for landscape turns either portrait hold into landscapeLeft, yet a scenario already in
// landscape keeps its own side: with the flag set, landscapeRight stays landscapeRight. Without
// the flag the scenario's orientation passes through unchanged, upside down included.
TEST(WindowOrientationTest, TheWindowAsksForLandscapeOrTakesTheScenariosPhone) {
  struct Case {
    bool landscapeAsked;
    const char* scenario;
    const char* launch;
  };
  const Case cases[] = {{false, "portrait", "portrait"},
                        {true, "portrait", "landscapeLeft"},
                        {true, "portraitUpsideDown", "landscapeLeft"},
                        {false, "portraitUpsideDown", "portraitUpsideDown"},
                        {false, "landscapeRight", "landscapeRight"},
                        {true, "landscapeRight", "landscapeRight"},
                        {true, "landscapeLeft", "landscapeLeft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scenario) + (c.landscapeAsked ? " --landscape" : ""));
    const std::string launch = WindowOrientation::AtLaunch(c.landscapeAsked, c.scenario);
    EXPECT_EQ(launch, c.launch);
    // Tested on the orientation AtLaunch returned, so each row checks both functions: the two
    // landscape sides must give true and the two portrait holds false.
    EXPECT_EQ(WindowOrientation::IsLandscape(launch),
              launch == "landscapeLeft" || launch == "landscapeRight");
  }
}

TEST(PlayLaunchTest, TheWindowsLaunchHoldsThePhoneAsTheWindowIs) {
  app::Scenario scenario;
  // Any value but 0 will do: the check below can then tell that LaunchScenario replaced the run
  // time instead of passing it on.
  scenario.runFor = 30;
  app::PlayOptions options;
  options.landscape = true;
  const app::Scenario launch = app::PlaySession::LaunchScenario(scenario, options, {});
  EXPECT_EQ(launch.device.orientation, "landscapeLeft");
  EXPECT_EQ(launch.runFor, 0) << "the wall clock drives the window's frames";
  options.landscape = false;
  // The scenario names no orientation, so without the option its default, portrait, must come
  // through, with nothing left over from the landscape call before.
  EXPECT_EQ(app::PlaySession::LaunchScenario(scenario, options, {}).device.orientation, "portrait");
}

// A window session's phone keeps the host's time unless the scenario sets its clock.
TEST(PlayLaunchTest, TheWindowsPhoneTakesTheHostsClockUnlessTheScenarioSetsIt) {
  // The offset of 60 differs from the scenario's -300 below, so the checks can tell which side a
  // value came from.
  const app::PlaySession::HostClock host{1798761600000LL, 60};
  auto loaded = app::ScenarioLoader::parse(R"({"device": {"utcOffsetMinutes": -300}})", "s.json");
  // An assert, not an expect: the next line dereferences the parsed scenario, which a failed parse
  // does not promise to hold.
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  app::Scenario launch = app::PlaySession::LaunchScenario(*loaded.scenario, {}, host);
  EXPECT_EQ(launch.device.utcStartMillis, host.utcMillis);
  // Start and offset are filled in separately: this scenario sets only the offset, so its -300
  // (five hours behind UTC) stands while the start comes from the host.
  EXPECT_EQ(launch.device.utcOffsetMinutes, -300);
  loaded =
      app::ScenarioLoader::parse(R"({"device": {"utcStart": "2026-03-01T12:00:00Z"}})", "s.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  launch = app::PlaySession::LaunchScenario(*loaded.scenario, {}, host);
  // Noon on 1 March is 59.5 days into 2026: 1767225600 s + 59.5 * 86400 s = 1772366400 s, here in
  // milliseconds. The host's offset fills the field this scenario leaves out.
  EXPECT_EQ(launch.device.utcStartMillis, 1772366400000LL);
  EXPECT_EQ(launch.device.utcOffsetMinutes, 60);
}

// A missing object and an inactive one both count as not shown, so false alone does not tell which
// it was.
bool Shown(sim::SimEngine& engine, const char* name) {
  const platform::GameObject* o = engine.findObject(name);
  return o != nullptr && o->activeInHierarchy();
}

// The rating dialog picks its layout each time it opens: after the window turns, by the
// phone's new orientation.
TEST(WindowOrientationTest, ADialogOpenedAfterTheWindowTurnsTakesItsLayout) {
  auto loaded = app::ScenarioLoader::loadFile(std::string(GUNSIM_SOURCE_DIR) +
                                              "/tests/scenarios/rating-not-now.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  app::Scenario scenario = *loaded.scenario;
  // Stopping half a second before the first opening lets the test turn the screen while no dialog
  // exists to hold the old layout.
  scenario.runFor = 6.5;  // the dialog opens at 7 s, "not now" at 8 s, again at 10 s
  app::GunsimApp::Setup setup;
  setup.assetsDir = GUNSIM_ASSETS_DIR;
  app::GunsimApp gunsim(scenario, std::move(setup));
  gunsim.run();
  sim::SimEngine& engine = gunsim.engine();

  WindowOrientation::Turn(gunsim.screen(), true);
  // The engine goes on from where run() stopped: 6.5 + 1 = 7.5 s, between the opening and "not
  // now".
  engine.runFor(1);
  ASSERT_TRUE(Shown(engine, rate_us_dialog::kDialog));
  EXPECT_TRUE(Shown(engine, rate_us_dialog::kLandscape));
  EXPECT_FALSE(Shown(engine, rate_us_dialog::kPortrait));

  // Now 8.5 s, after "not now". The screen is turned back while the dialog is closed, and the next
  // run to 10.5 s passes the second opening.
  engine.runFor(1);
  ASSERT_FALSE(Shown(engine, rate_us_dialog::kDialog));
  WindowOrientation::Turn(gunsim.screen(), false);
  engine.runFor(2);
  ASSERT_TRUE(Shown(engine, rate_us_dialog::kDialog));
  EXPECT_TRUE(Shown(engine, rate_us_dialog::kPortrait));
  EXPECT_FALSE(Shown(engine, rate_us_dialog::kLandscape));
}

}  // namespace
