/*
 * Checks how the simulator shows the clip, fires bursts, removes a weapon and counts a grenade
 * down. A test puts a gun in place with SetUpTestGun or ReadyTestGun, fires it directly or through
 * a GetInput, lets engine time pass with Run or RunUntil, then reads back shots, slots, flags and
 * screen objects. The fire modes are static members of GunScreenState and the shot count runs on
 * across weapons, so looped cases set their modes anew and compare counts with the value before
 * the round.
 */
#include <fmt/format.h>

#include <limits>
#include <utility>
#include <vector>

#include "GunScreenFixture.h"
#include "game/GetInput.h"
#include "platform/Effects.h"

class WeaponSimulatorTest : public GunScreenFixture {
 protected:
  // How many slots show a loaded bullet, checking that they come first.
  int LoadedSlots() {
    // The slots must exist: under infinite fire, or with no weapon, the optional is empty and must
    // not be dereferenced.
    const auto& slots = *simulator().bulletsImages;
    int loaded = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const bool isBullet = slots[i]->sprite() && slots[i]->sprite()->name == "bullet";
      if (isBullet) {
        // The count equals the index only while every earlier slot was a bullet. With bullet,
        // shell, bullet it is 1 at index 2, and the check fails. It is an EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(loaded, static_cast<int>(i)) << "loaded slot after a spent one";
        ++loaded;
      } else {
        EXPECT_TRUE(slots[i]->sprite() && slots[i]->sprite()->name == "shell");
      }
    }
    return loaded;
  }

  // Presses in burst mode and lets the burst run out.
  void PressBurst(double seconds) {
    GunScreenState::singleFire = false;
    GunScreenState::burstFire = true;
    // A second call in one test adds another fire area; the pointer then follows the newest one.
    input_ = &engine().createObject("FireArea").addComponent<GetInput>();
    input_->weaponSimulator = &simulator();
    // Press and release come with no frame between them, so the shots that follow belong to the
    // burst and not to a held trigger. With zero seconds the caller steps the burst itself.
    input_->OnPointerDown();
    input_->OnPointerUp();
    Run(seconds);
  }

  GetInput* input_ = nullptr;
};

// Clip display.

TEST_F(WeaponSimulatorTest, ClipDisplayHasOneNamedSlotPerBullet) {
  SetUpTestGun(30);
  ASSERT_TRUE(simulator().bulletsImages.has_value());
  const auto& slots = *simulator().bulletsImages;
  ASSERT_EQ(slots.size(), 30u);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const platform::GameObject& slot = slots[i]->gameObject();
    EXPECT_EQ(slot.name(), fmt::format("Bullet{}", i));
    EXPECT_EQ(slot.parent(), &bulletsParent());
    // Laid out by the display's row: unscaled, at its anchor, a bullet keeping its shape.
    EXPECT_EQ(slot.localScale(), (platform::Vec3{1, 1, 1}));
    EXPECT_EQ(slot.anchoredPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(slots[i]->preserveAspect());
  }
  EXPECT_EQ(LoadedSlots(), 30);
}

TEST_F(WeaponSimulatorTest, FlashPlaysTheScreensFireFlash) {
  platform::Animator& flash = engine().createObject("Flash").addComponent<platform::Animator>();
  simulator().flashSprite = &flash;
  simulator().Flash();
  EXPECT_EQ(flash.plays(), 1);
  EXPECT_EQ(flash.state(), "Fire");
}

TEST_F(WeaponSimulatorTest, ShotsTurnTheLastSlotsIntoSpentBullets) {
  // Each wait of 0.1 s is two fire delays, so none of the three presses is refused: 30 - 3 leaves
  // 27.
  Weapon& weapon = ReadyTestGun(30, {{"fireDelay", 0.05}});
  for (int i = 0; i < 3; ++i) {
    simulator().FireCurrentWeapon();
    Run(0.1);
  }
  ASSERT_EQ(weapon.remainingBullets, 27);
  EXPECT_EQ(LoadedSlots(), 27);
}

TEST_F(WeaponSimulatorTest, PaintingClampsToTheSlots) {
  SetUpTestGun(4);
  // Up and down in one sequence: each call starts from what the one before it painted.
  const std::vector<std::pair<int, int>> cases = {{-3, 0}, {0, 0}, {2, 2}, {4, 4}, {99, 4},
                                                  {1, 1},  {3, 3}, {0, 0}, {4, 4}};
  for (const auto& [remaining, loaded] : cases) {
    // The number passed in decides what is painted, not the weapon's own count, which stays out of
    // this test. With four slots, 99 shows 4 and -3 shows 0.
    simulator().UpdateBulletsSprite(remaining);
    EXPECT_EQ(LoadedSlots(), loaded) << "remaining " << remaining;
  }
}

TEST_F(WeaponSimulatorTest, InfiniteFireBuildsNoSlots) {
  GunScreenState::infinityFire = true;
  Weapon* weapon = SetUpTestGun(30);
  Run(0.1);
  // No list at all, rather than an empty one: the endless clip holds the largest 32-bit count, far
  // too many for one slot per bullet.
  EXPECT_FALSE(simulator().bulletsImages.has_value());
  EXPECT_EQ(engine().findObject("Bullet0"), nullptr);
  EXPECT_EQ(weapon->remainingBullets, std::numeric_limits<std::int32_t>::max());
}

TEST_F(WeaponSimulatorTest, SwitchingInfiniteFireOffRebuildsAndRefills) {
  GunScreenState::infinityFire = true;
  Weapon* weapon = SetUpTestGun(8);
  Run(0.1);
  GunScreenState::infinityFire = false;
  // Two separate steps: this one brings back the eight slots that infinite fire left out, the next
  // one brings the count down from the endless value to the clip size.
  simulator().SetBulletImages();
  simulator().SetBulletsAmount();
  EXPECT_EQ(simulator().bulletsImages->size(), 8u);
  EXPECT_EQ(weapon->remainingBullets, 8);
}

TEST_F(WeaponSimulatorTest, CleanWeaponRemovesWeaponAndSlots) {
  SetUpTestGun(5);
  Run(0.1);
  simulator().CleanWeapon();
  // Frames pass before the lookups by name, so objects that are only dropped at the end of a frame
  // count as removed too.
  Run(0.1);
  EXPECT_EQ(simulator().currentWeapon, nullptr);
  EXPECT_FALSE(simulator().bulletsImages.has_value());
  EXPECT_EQ(engine().findObject("TestGun"), nullptr);
  EXPECT_EQ(engine().findObject("Bullet0"), nullptr);
  simulator().FireCurrentWeapon();  // no weapon: nothing
  EXPECT_EQ(Shots(), 0);
}

TEST_F(WeaponSimulatorTest, MissingTemplateLeavesNoWeapon) {
  simulator().InitializeWeapon(99, "A");
  EXPECT_EQ(simulator().currentWeapon, nullptr);
  EXPECT_TRUE(engine().log().contains("Weapon_99/Weapon_A", "error"));
  // Each of these calls has to cope with a null currentWeapon.
  simulator().FireCurrentWeapon();
  simulator().SetBulletImages();
  simulator().SetBulletsAmount();
  Run(0.1);
  EXPECT_FALSE(simulator().bulletsImages.has_value());
}

// Burst rule.

TEST_F(WeaponSimulatorTest, BurstFiresFiveThenStops) {
  Weapon& weapon = ReadyTestGun(12, {{"fireDelay", 0.1}});
  PressBurst(2);
  EXPECT_EQ(Shots(), 5);
  EXPECT_EQ(weapon.remainingBullets, 7);
  EXPECT_FALSE(simulator().inputBurstFire);
}

TEST_F(WeaponSimulatorTest, BurstShotsAreOneFireDelayApart) {
  Weapon& weapon = ReadyTestGun(12, {{"fireDelay", 0.1}});
  std::vector<double> times;
  // Only starts the burst; the frames are left to RunUntil below, so that every shot can be timed.
  PressBurst(0);
  RunUntil(
      [&] {
        // The time is noted before the flag is tested, so the fifth shot is recorded even if the
        // burst ends in the same frame.
        if (static_cast<int>(times.size()) < Shots()) times.push_back(Now());
        return !simulator().inputBurstFire;
      },
      2);
  ASSERT_EQ(times.size(), 5u);
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_NEAR(times[i] - times[i - 1], weapon.fireDelay, 1.5 * Frame());
}

TEST_F(WeaponSimulatorTest, BurstStopsWhenTheClipRunsEmpty) {
  Weapon& weapon = ReadyTestGun(3, {{"fireDelay", 0.1}});
  PressBurst(1);
  EXPECT_EQ(Shots(), 3);
  // The burst gives up after three of its five shots. The two seconds that follow take in the
  // reload and would show the missing two shots if the burst were only paused.
  EXPECT_FALSE(simulator().inputBurstFire);
  Run(2);
  EXPECT_EQ(weapon.remainingBullets, 3);  // reloaded, and no further burst shots
  EXPECT_EQ(Shots(), 3);
}

// Infinite fire switched either way during a burst refills the weapon; the shots already fired
// still count, so the burst ends after its five.
TEST_F(WeaponSimulatorTest, InfiniteFireSwitchedDuringABurstStillEndsItAfterFive) {
  for (const bool switchOn : {true, false}) {
    SCOPED_TRACE(switchOn ? "switched on" : "switched off");
    GunScreenState::infinityFire = !switchOn;
    Weapon& weapon = ReadyTestGun(12, {{"fireDelay", 0.1}});
    const int before = Shots();
    // With 0.1 s between shots, 0.15 s covers the shots at 0 and 0.1, so the switch falls between
    // the second and the third.
    PressBurst(0.15);
    ASSERT_EQ(Shots() - before, 2);
    GunScreenState::infinityFire = switchOn;
    // Only switching off needs this: the gun was set up under infinite fire and has no slots yet.
    if (!switchOn) simulator().SetBulletImages();
    simulator().SetBulletsAmount();
    Run(2);
    EXPECT_EQ(Shots() - before, 5);
    EXPECT_FALSE(simulator().inputBurstFire);
    const std::int32_t full = switchOn ? std::numeric_limits<std::int32_t>::max() : 12;
    // The refill comes after two shots, so only the last three are taken from it: 12 - 3 = 9 when
    // switched off.
    EXPECT_EQ(weapon.remainingBullets, full - 3);
    simulator().CleanWeapon();
  }
}

// Begun on the clip's last three bullets, a burst made endless on the way fires its five.
TEST_F(WeaponSimulatorTest, InfiniteFireSwitchedOnDuringAShortBurstStillFiresFive) {
  GunScreenState::infinityFire = false;
  Weapon& weapon = ReadyTestGun(12, {{"fireDelay", 0.1}});
  // Too few for a whole burst: two are fired and one is left at the switch, so the remaining three
  // shots need the endless refill.
  weapon.remainingBullets = 3;
  const int before = Shots();
  PressBurst(0.15);
  ASSERT_EQ(Shots() - before, 2);
  GunScreenState::infinityFire = true;
  simulator().SetBulletsAmount();
  Run(2);
  EXPECT_EQ(Shots() - before, 5);
  EXPECT_FALSE(simulator().inputBurstFire);
  GunScreenState::infinityFire = false;
}

// A burst or a held trigger under way when the gun goes does not carry over to the next gun.
TEST_F(WeaponSimulatorTest, ANewGunDoesNotFireByItself) {
  ReadyTestGun(30, {{"fireDelay", 0.1}});
  PressBurst(0.15);
  ASSERT_TRUE(simulator().inputBurstFire);
  // Set by hand next to the running burst, so that one removal has to clear both flags.
  simulator().inputAutoFire = true;
  simulator().CleanWeapon();
  EXPECT_FALSE(simulator().inputBurstFire);
  EXPECT_FALSE(simulator().inputAutoFire);
  const int before = Shots();
  SetUpTestGun(30, {{"fireDelay", 0.1}});
  // Twenty fire delays, time enough for a leftover flag to show itself as a shot.
  Run(2);
  EXPECT_EQ(Shots(), before);
}

TEST_F(WeaponSimulatorTest, CanTurnOnBurstWhileTheBurstHasBulletsLeft) {
  Weapon& weapon = ReadyTestGun(12);
  simulator().SetRemainingBulletsOnPointerDown();
  EXPECT_EQ(simulator().remainingBulletsOnPointerDown, 12);
  EXPECT_TRUE(simulator().CanTurnOnBurst());
  // Five fewer than the 12 noted at the press, which is a whole burst.
  weapon.remainingBullets = 7;
  EXPECT_FALSE(simulator().CanTurnOnBurst());
}

// Grenade countdown.

class GrenadeTest : public WeaponSimulatorTest {
 protected:
  // A clip of one and a delay of 4 s: the five numbers of the countdown share that delay, 0.8 s
  // each.
  Weapon& ReadyGrenade() { return ReadyTestGun(1, {{"gunType", "Grenade"}, {"fireDelay", 4.0}}); }
};

TEST_F(GrenadeTest, CountsDownFiveToOneAndGoesOffAfterTheFireDelay) {
  Weapon& weapon = ReadyGrenade();
  platform::Text& text = *screen().countDownText;
  std::vector<std::pair<std::string, double>> shown;
  const double press = Now();
  simulator().FireCurrentWeapon();
  // The "5" must be there as soon as the call returns, before any frame has run.
  shown.push_back({text.text(), press});
  EXPECT_TRUE(screen().CountDownGO->activeSelf());

  const double blast = RunUntil(
      [&] {
        // A change is seen only after the frame that made it, hence one frame is taken off. The
        // text must also stay at "1" until the blast, since another change would add a sixth
        // entry.
        if (text.text() != shown.back().first) shown.push_back({text.text(), Now() - Frame()});
        return Shots() == 1;
      },
      6);
  const std::vector<std::string> expected = {"5", "4", "3", "2", "1"};
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, expected[i]);
    EXPECT_NEAR(shown[i].second - press, 0.8 * static_cast<double>(i), 1.5 * Frame());
  }
  // The blast may come up to one 0.8 s step after the fire delay, so it is accepted from about 4.0
  // to 4.8 s after the press.
  EXPECT_GE(blast - press, weapon.fireDelay - Frame());
  EXPECT_LE(blast - press, weapon.fireDelay + 0.8 + Frame());
  EXPECT_EQ(engine().audio().plays("beep"), 5);
  EXPECT_FALSE(screen().CountDownGO->activeSelf());
  EXPECT_FALSE(simulator().countingDown);
  EXPECT_EQ(simulator().countDown, 5);
}

TEST_F(GrenadeTest, BlastShowsBrokenScreenAndResetsAfterTheFireDelay) {
  Weapon& weapon = ReadyGrenade();
  simulator().FireCurrentWeapon();
  const double blast = RunUntil([&] { return Shots() == 1; }, 6);
  // RunUntil gives a negative time when its limit passes without the condition coming true.
  ASSERT_GE(blast, 0);
  EXPECT_TRUE(screen().brokenScreen->activeSelf());
  EXPECT_FALSE(weapon.gripSprite->drawn());
  EXPECT_EQ(weapon.remainingBullets, 0);

  // The refilled bullet marks the reset; screen and grip are checked at that same moment, a second
  // fire delay after the blast.
  const double reset = RunUntil([&] { return weapon.remainingBullets == 1; }, 6);
  EXPECT_NEAR(reset - blast, weapon.fireDelay, 1.5 * Frame());
  EXPECT_FALSE(screen().brokenScreen->activeSelf());
  EXPECT_TRUE(weapon.gripSprite->drawn());
  EXPECT_EQ(engine().audio().plays("test_reload"), 0);  // no magazine change for a grenade
}

// Removed before its reset (back to the menu, or another skin), the grenade takes its broken
// screen with it; the next gun is not drawn under it.
TEST_F(GrenadeTest, RemovedDuringItsAftermathHidesTheBrokenScreen) {
  ReadyGrenade();
  simulator().FireCurrentWeapon();
  ASSERT_GE(RunUntil([&] { return Shots() == 1; }, 6), 0);
  ASSERT_TRUE(screen().brokenScreen->activeSelf());
  simulator().CleanWeapon();
  EXPECT_FALSE(screen().brokenScreen->activeSelf());
  SetUpTestGun(7);
  Run(6);
  EXPECT_FALSE(screen().brokenScreen->activeSelf());
}

// A grenade that ends up in burst or auto mode is thrown once per press and goes off.
TEST_F(GrenadeTest, InARepeatingModeItIsThrownOnceAndGoesOff) {
  for (const bool burst : {true, false}) {
    SCOPED_TRACE(burst ? "burst" : "auto");
    ReadyGrenade();
    (burst ? simulator().inputBurstFire : simulator().inputAutoFire) = true;
    // The input flag is set without a GetInput, so the throw has to come from the simulator's own
    // work during the frames.
    GunScreenState::autoFire = !burst;
    GunScreenState::burstFire = burst;
    const int beepsBefore = engine().audio().plays("beep");
    const int shotsBefore = Shots();
    const double blast = RunUntil([&] { return Shots() == shotsBefore + 1; }, 6);
    EXPECT_GE(blast, 0) << "it never went off";
    EXPECT_EQ(engine().audio().plays("beep") - beepsBefore, 5);
    EXPECT_FALSE(simulator().inputBurstFire || simulator().inputAutoFire);
    simulator().CleanWeapon();
    // Longer than the 4 s fire delay, so late work of this grenade would run out before the next
    // round.
    Run(5);
  }
}

TEST_F(GrenadeTest, SecondPressDuringTheCountdownIsRefused) {
  ReadyGrenade();
  simulator().FireCurrentWeapon();
  Run(1.0);
  simulator().FireCurrentWeapon();
  EXPECT_EQ(Shots(), 0);
  // The numbers change at 0.8 and 1.6 s, so "4" is due at 1.0 s; a countdown begun again by the
  // second press would show "5".
  EXPECT_EQ(screen().countDownText->text(), "4");
}

TEST_F(GrenadeTest, StopCountDownPreventsTheBlastEvenWithANewGrenade) {
  ReadyGrenade();
  simulator().FireCurrentWeapon();
  Run(1.0);
  simulator().CleanWeapon();
  // The weapon is already gone here, so stopping must not depend on having one.
  simulator().StopCountDown();
  EXPECT_FALSE(screen().CountDownGO->activeSelf());
  EXPECT_EQ(simulator().countDown, 5);
  EXPECT_FALSE(simulator().countingDown);
  EXPECT_EQ(engine().audio().last().event, "stop");

  SetUpTestGun(1, {{"gunType", "Grenade"}, {"fireDelay", 4.0}});
  // Beyond the 4.8 s a countdown can take, so one still running would set off the new grenade.
  Run(6);
  EXPECT_EQ(Shots(), 0);
  EXPECT_FALSE(screen().CountDownGO->activeSelf());
}
