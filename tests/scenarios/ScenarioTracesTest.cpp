#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "WeaponFacts.h"

namespace {

using Json = ScenarioRun::Json;

constexpr const char* kVibrator = "android.os.Vibrator";
constexpr const char* kTorch = "com.myflashlight.flashlightlib.Flashlight";
constexpr double kCountdownStep = 0.8;  // seconds between two beeps of a grenade
constexpr int kBurstLength = 5;
// Trace times have four decimals.
constexpr double kRounding = 1e-3;

std::vector<double> Times(const std::vector<Json>& records) {
  std::vector<double> times;
  for (const auto& r : records) times.push_back(r["t"].get<double>());
  return times;
}

std::vector<Json> Within(const std::vector<Json>& records, double from, double to) {
  std::vector<Json> out;
  for (const auto& r : records) {
    const double t = r["t"].get<double>();
    if (t >= from - kRounding && t < to - kRounding) out.push_back(r);
  }
  return out;
}

// A frame loop can only act on frame boundaries, so "x apart" means within one frame of x.
void ExpectSpacedBy(const std::vector<double>& times, double spacing, double frame,
                    const char* what) {
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_NEAR(times[i] - times[i - 1], spacing, frame + kRounding)
        << what << " " << i - 1 << " and " << i << " at " << times[i - 1] << " and " << times[i];
  }
}

// Every action of the scenario ran (an early quit would leave some out) and reached its object.
void ExpectAllActionsReachedTheirObjects(const ScenarioRun& run) {
  std::size_t inputs = 0;
  for (const auto& r : run.records()) {
    if (r["type"] == "input") {
      ++inputs;
      EXPECT_EQ(r["result"], "done") << r.dump();
    }
  }
  const Json& actions = run.scenario()["actions"];
  EXPECT_EQ(inputs, actions.is_array() ? actions.size() : 0u);
}

// Every shot: one vibration of the weapon's length, and the torch on at once and off
// flashDuration later, all before the next shot could come.
void ExpectEachShotVibratesAndFlashes(const ScenarioRun& run, const std::vector<double>& shots,
                                      const WeaponFacts& weapon) {
  const double frame = run.frameSeconds();
  ASSERT_GT(weapon.fireDelay, weapon.flashDuration + 2 * frame)
      << "a flash of this weapon would still run at its next shot";
  const auto vibrations = run.androidCalls(kVibrator, "vibrate");
  const auto torchOn = run.androidCalls(kTorch, "on");
  const auto torchOff = run.androidCalls(kTorch, "off");
  for (double shot : shots) {
    SCOPED_TRACE("shot at " + std::to_string(shot));
    const double until = shot + weapon.fireDelay;
    const auto vibrate = Within(vibrations, shot, until);
    ASSERT_EQ(vibrate.size(), 1u);
    EXPECT_EQ(vibrate[0]["args"], Json::array({weapon.vibrationDuration}));
    const auto on = Times(Within(torchOn, shot, until));
    const auto off = Times(Within(torchOff, shot, until));
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_LE(on[0] - shot, frame + kRounding);
    EXPECT_NEAR(off[0] - on[0], weapon.flashDuration, frame + kRounding);
  }
}

std::vector<double> Shots(const ScenarioRun& run, const WeaponFacts& weapon) {
  return Times(run.soundsPlayed(weapon.fireSound, weapon.objectName));
}

// A burst from the press at `press`: five shots one fire delay apart, the first at the press.
void ExpectBurst(const ScenarioRun& run, const WeaponFacts& weapon, double press) {
  ASSERT_GE(weapon.clipSize, 12);
  const auto shots = Shots(run, weapon);
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(kBurstLength));
  EXPECT_NEAR(shots.front(), press, kRounding);
  ExpectSpacedBy(shots, weapon.fireDelay, run.frameSeconds(), "burst shots");
  ExpectEachShotVibratesAndFlashes(run, shots, weapon);
}

// A grenade pressed at `press`: beeps every 0.8 s from the press, then one explosion after the
// fire delay, at the countdown step that follows the last beep.
void ExpectGrenade(const ScenarioRun& run, const WeaponFacts& weapon, double press) {
  ASSERT_EQ(weapon.gunType, "Grenade");
  const double frame = run.frameSeconds();
  const auto explosions = Times(run.soundsPlayed(weapon.fireSound, weapon.objectName));
  ASSERT_EQ(explosions.size(), 1u);
  const double explosion = explosions[0];
  EXPECT_GE(explosion - press, weapon.fireDelay - frame - kRounding);
  EXPECT_LE(explosion - press, weapon.fireDelay + kCountdownStep + frame + kRounding);

  std::vector<double> beeps;
  for (const auto& r : run.records()) {
    const double t = r["t"].get<double>();
    if (r["type"] == "sound" && r["event"] == "play" && r["source"] != weapon.objectName &&
        t >= press - kRounding && t < explosion - kRounding) {
      beeps.push_back(t);
    }
  }
  ASSERT_GE(beeps.size(), 2u);
  EXPECT_NEAR(beeps.front(), press, kRounding);
  ExpectSpacedBy(beeps, kCountdownStep, frame, "beeps");
  EXPECT_NEAR(explosion - beeps.back(), kCountdownStep, frame + kRounding);
  ExpectEachShotVibratesAndFlashes(run, explosions, weapon);
}

TEST(Scenarios, SingleModeFiresOncePerPressWhenTheFireDelayHasRunOut) {
  const auto run = ScenarioRun::Play("single.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto weapon = WeaponFacts::Load(run.tappedGuns().at(0));
  const double tapped = run.actionTimes("tapGun").at(0);

  // A fresh weapon may fire one fire delay after it appeared; a press while the delay runs is
  // refused; holding the finger down fires once.
  std::vector<double> expected;
  double ready = tapped + weapon.fireDelay;
  for (double press : run.actionTimes("pointerDown")) {
    if (press + kRounding >= ready) {
      expected.push_back(press);
      ready = press + weapon.fireDelay;
    }
  }
  ASSERT_LT(expected.size(), run.actionTimes("pointerDown").size()) << "no refused press";
  const auto shots = Shots(run, weapon);
  ASSERT_EQ(shots.size(), expected.size());
  for (std::size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], expected[i], kRounding);
  ExpectEachShotVibratesAndFlashes(run, shots, weapon);
}

TEST(Scenarios, AutoModeFiresEveryFireDelayWhileTheFingerIsDown) {
  const auto run = ScenarioRun::Play("auto.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto weapon = WeaponFacts::Load(run.tappedGuns().at(0));
  const double down = run.actionTimes("pointerDown").at(0);
  const double up = run.actionTimes("pointerUp").at(0);
  const double frame = run.frameSeconds();

  const auto shots = Shots(run, weapon);
  ASSERT_GE(shots.size(), 3u);
  ASSERT_LT(static_cast<int>(shots.size()), weapon.clipSize) << "the clip ran empty";
  EXPECT_NEAR(shots.front(), down, kRounding);
  ExpectSpacedBy(shots, weapon.fireDelay, frame, "auto shots");
  EXPECT_LE(shots.back(), up + kRounding) << "fired after the finger came up";
  EXPECT_GT(shots.back() + weapon.fireDelay + frame, up) << "stopped before the finger came up";
  ExpectEachShotVibratesAndFlashes(run, shots, weapon);
}

TEST(Scenarios, BurstModeFiresFiveShotsOneFireDelayApartEvenWhenTheFingerComesUp) {
  const auto run = ScenarioRun::Play("burst.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto weapon = WeaponFacts::Load(run.tappedGuns().at(0));
  const double press = run.actionTimes("pointerDown").at(0);
  ASSERT_LT(run.actionTimes("pointerUp").at(0), press + weapon.fireDelay);
  ExpectBurst(run, weapon, press);
}

TEST(Scenarios, GrenadeCountsDownWithBeepsAndExplodesAfterItsFireDelay) {
  const auto run = ScenarioRun::Play("grenade.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto weapon = WeaponFacts::Load(run.tappedGuns().at(0));
  ASSERT_TRUE(weapon.isBomb);
  ExpectGrenade(run, weapon, run.actionTimes("pointerDown").at(0));
}

TEST(Scenarios, BurstThenBackThenGrenade) {
  const auto run = ScenarioRun::Play("burst-then-grenade.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto guns = run.tappedGuns();
  const auto presses = run.actionTimes("pointerDown");
  ASSERT_EQ(guns.size(), 2u);
  ASSERT_EQ(presses.size(), 2u);
  {
    SCOPED_TRACE("burst");
    ExpectBurst(run, WeaponFacts::Load(guns[0]), presses[0]);
  }
  {
    SCOPED_TRACE("grenade");
    ExpectGrenade(run, WeaponFacts::Load(guns[1]), presses[1]);
  }
  const auto shotsOfGun = Shots(run, WeaponFacts::Load(guns[0]));
  const double back = run.actionTimes("back").at(0);
  EXPECT_LT(shotsOfGun.back(), back);
}

// Back during the countdown ends it: no blast follows, and the gun chosen within the next beep's
// 0.8 s does not fire on the countdown's behalf with nobody pressing.
TEST(Scenarios, BackDuringACountdownEndsItAndTheNextGunStaysQuiet) {
  const auto run = ScenarioRun::Play("grenade-back-then-gun.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto guns = run.tappedGuns();
  ASSERT_EQ(guns.size(), 2u);
  const auto grenade = WeaponFacts::Load(guns[0]);
  ASSERT_TRUE(grenade.isBomb);
  const double press = run.actionTimes("pointerDown").at(0);
  const double back = run.actionTimes("back").at(0);
  ASSERT_LT(back - press, grenade.fireDelay);  // back comes before the blast would
  EXPECT_TRUE(Shots(run, grenade).empty());
  EXPECT_TRUE(Shots(run, WeaponFacts::Load(guns[1])).empty());
}

// The shipped demo and the benchmarks' hour play what they say: every tap reaches its object
// (none falls under an ad or into a stay away).
TEST(Scenarios, TheShippedDemoAndHourReachEveryObjectTheyTapFor) {
  for (const char* name : {"../../assets/demo.json", "../../assets/hour.json"}) {
    SCOPED_TRACE(name);
    const auto run = ScenarioRun::Play(name);
    ASSERT_EQ(run.exitStatus(), 0);
    ExpectAllActionsReachedTheirObjects(run);
  }
}

TEST(Scenarios, AShakeFiresOneShotOnlyWhileShakeToFireIsOn) {
  const auto run = ScenarioRun::Play("shake.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto weapon = WeaponFacts::Load(run.tappedGuns().at(0));
  const auto toggles = run.actionTimes("shakeToggle");
  ASSERT_EQ(toggles.size(), 2u);

  std::vector<double> shakesWhileOn;
  for (double shake : run.actionTimes("shake")) {
    if (shake > toggles[0] && shake < toggles[1]) shakesWhileOn.push_back(shake);
  }
  ASSERT_EQ(shakesWhileOn.size(), 1u);
  // One shot, at the shake: a device at rest or tilted below the threshold never fires, and
  // the shake lasts a single frame (a lasting jolt would fire again every 0.5 s).
  const auto shots = Shots(run, weapon);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(shots[0], shakesWhileOn[0], run.frameSeconds() + kRounding);
  ExpectEachShotVibratesAndFlashes(run, shots, weapon);
}

// The Firebase events from time `from` on, the ads' own reports aside.
std::vector<std::string> ScreenEventsFrom(const ScenarioRun& run, double from) {
  std::vector<std::string> events;
  for (const auto& r : run.records()) {
    if (r["type"] != "analytics" || r["service"] != "firebase" || r["t"].get<double>() < from)
      continue;
    const std::string name = r["name"];
    if (name.rfind("Ad", 0) != 0) events.push_back(name);
  }
  return events;
}

// The screens' analytics events, letter for letter, in the order the taps send them: a gun
// choice counts from 1 and asks for the "Default" interstitial, a skin choice asks for none.
TEST(Scenarios, GunSkinButtonsAndBackSendTheirEventsInOrder) {
  const auto run = ScenarioRun::Play("screen-events.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto events = ScreenEventsFrom(run, run.actionTimes("tapGun").at(0));
  // Gun 3 is the Desert Eagle (its skin B record keeps the name), gun 0 the Glock 17.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "Gun_SelectedDesert Eagle", "Gun_Selected_Desert Eagle_1",
                        "Skin_Selected_gunId_Desert Eagle_skinId_B", "Toggle_Simulation_Buttons",
                        "Toggle_Simulation_Buttons", "MainMenu", "BackToMenu",
                        "Gun_SelectedGlock 17", "Gun_Selected_Glock 17_2"}));
  const auto lines = run.logLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Quillora: Trying to show ad for Default"), 2);
}

// Each settings button pressed twice tells the state it switched to, letter for letter (the
// first three start on, infinite fire off); the light screen's button tells its opening both
// times.
TEST(Scenarios, SettingsButtonsAndTheLightScreenSendTheirEvents) {
  const auto run = ScenarioRun::Play("settings-events.json");
  ASSERT_EQ(run.exitStatus(), 0);
  ExpectAllActionsReachedTheirObjects(run);
  const auto events = ScreenEventsFrom(run, run.actionTimes("settingsButton").at(0));
  EXPECT_EQ(events, (std::vector<std::string>{"Vibration_Off", "Vibration_On", "Flash_Off",
                                              "Flash_On", "Effects_Off", "Effects_On",
                                              "Infinity_Fire_On", "Infinity_Fire_Off",
                                              "Open_Light_Screen", "Open_Light_Screen"}));
}

}  // namespace
