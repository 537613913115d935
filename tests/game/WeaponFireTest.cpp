#include <cmath>
#include <limits>

#include "GunScreenFixture.h"
#include "game/GassSmoke.h"
#include "game/RecoilEffect.h"
#include "platform/Effects.h"

namespace {

bool Near(platform::Vec3 a, platform::Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.y - b.y) < 1e-4 && std::fabs(a.z - b.z) < 1e-4;
}

}  // namespace

class WeaponFireTest : public GunScreenFixture {};

TEST_F(WeaponFireTest, FreshWeaponFiresOnlyAfterOneFireDelay) {
  Weapon* weapon = SetUpTestGun(7);
  ASSERT_NE(weapon, nullptr);
  const double appeared = Now();
  const double firstShot = RunUntil(
      [&] {
        simulator().FireCurrentWeapon();
        return Shots() == 1;
      },
      2);
  ASSERT_GE(firstShot, 0);
  EXPECT_NEAR(firstShot - appeared, weapon->fireDelay, 2 * Frame());
}

TEST_F(WeaponFireTest, ChamberGoesBackAndForwardInHalfTheShortenedDelay) {
  Weapon& weapon = ReadyTestGun(7);
  // On the gun: the recoil moves the gun meanwhile.
  const platform::Vec3 rest = weapon.chamber->localPosition();
  const platform::Vec3 back{rest.x, rest.y - weapon.chamberDistance, rest.z};
  const double shot = Now();
  simulator().FireCurrentWeapon();
  ASSERT_EQ(Shots(), 1);

  // Eased out: by half the way's time the chamber is most of the way back (a cubic ease-out
  // has 7/8 of it then, a linear move half).
  RunUntil([&] { return Now() >= shot + 0.14; }, 1);
  EXPECT_GT((rest.y - weapon.chamber->localPosition().y) / weapon.chamberDistance, 0.75);
  const double atBack = RunUntil([&] { return Near(weapon.chamber->localPosition(), back); }, 1);
  const double atRest = RunUntil([&] { return Near(weapon.chamber->localPosition(), rest); }, 1);
  EXPECT_NEAR(atBack - shot, 0.28, 1.5 * Frame());
  EXPECT_NEAR(atRest - shot, 0.56, 2.5 * Frame());
}

// Held fire must leave the chamber and the magazine at their place on the gun, clip after clip:
// - a fast gun's next shot (or its reload) starts in the frame the last stroke would have come
//   home, before the movement's step, so each stroke starts from that home;
// - the recoil moves the gun under its parts while they move, and leaves it displaced.
TEST_F(WeaponFireTest, HeldFireLeavesTheChamberAndMagazineAtTheirPlaceOnTheGun) {
  struct Case {
    int clip;  // 500: no magazine change in the run
    double fireDelay;
    double reloadTime;
  };
  for (const Case c :
       {Case{500, 0.055, 0.2}, Case{7, 0.055, 0.2}, Case{7, 0.045, 0.2}, Case{500, 0.1, 0.2},
        Case{7, 0.07, 0.2}, Case{7, 0.1, 0.5}, Case{7, 0.1, 1.5}, Case{7, 0.2, 1.5}}) {
    SCOPED_TRACE(std::to_string(c.clip) + " bullets, fire delay " + std::to_string(c.fireDelay) +
                 ", reload " + std::to_string(c.reloadTime));
    Weapon& weapon =
        ReadyTestGun(c.clip, {{"fireDelay", c.fireDelay}, {"reloadTime", c.reloadTime}});
    const platform::Vec3 chamberPlace = weapon.chamber->localPosition();
    const platform::Vec3 magazinePlace = weapon.magzine->localPosition();
    for (double end = Now() + 20; Now() < end;) {
      simulator().FireCurrentWeapon();
      engine().runFrame();
    }
    ASSERT_GT(Shots(), 40);
    Run(2);
    EXPECT_TRUE(Near(weapon.chamber->localPosition(), chamberPlace))
        << weapon.chamber->localPosition().y << " instead of " << chamberPlace.y;
    EXPECT_TRUE(Near(weapon.magzine->localPosition(), magazinePlace))
        << weapon.magzine->localPosition().y << " instead of " << magazinePlace.y;
  }
}

TEST_F(WeaponFireTest, ShotsDuringTheFireDelayDoNothing) {
  Weapon& weapon = ReadyTestGun(7);
  simulator().FireCurrentWeapon();
  Run(weapon.fireDelay - 3 * Frame());
  simulator().FireCurrentWeapon();
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(weapon.remainingBullets, 6);
  Run(4 * Frame());
  simulator().FireCurrentWeapon();
  EXPECT_EQ(Shots(), 2);
}

TEST_F(WeaponFireTest, EmptyClipReloadsWithTheMagazineChange) {
  Weapon& weapon = ReadyTestGun(1);
  const platform::Vec3 magazineHome = weapon.magzine->worldPosition();
  const double shot = Now();
  simulator().FireCurrentWeapon();
  ASSERT_EQ(weapon.remainingBullets, 0);

  // Idle-empty for one fire delay: presses do nothing.
  const double reloadStart = RunUntil(
      [&] {
        simulator().FireCurrentWeapon();
        return weapon.isReloading;
      },
      2);
  ASSERT_GE(reloadStart, 0);
  EXPECT_NEAR(reloadStart - shot, weapon.fireDelay, 1.5 * Frame());
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(engine().audio().plays("test_reload"), 1);
  // Taken now: the recoil may have left the whole gun a little higher.
  const platform::Vec3 magazineOut = weapon.magzineReference->worldPosition();

  // Linear: half the way out in half its time.
  RunUntil([&] { return Now() >= reloadStart + 0.375; }, 1);
  const float wayOut = magazineHome.y - magazineOut.y;
  EXPECT_NEAR((magazineHome.y - weapon.magzine->worldPosition().y) / wayOut, 0.5, 0.06);
  const double out =
      RunUntil([&] { return Near(weapon.magzine->worldPosition(), magazineOut); }, 3);
  const double home =
      RunUntil([&] { return Near(weapon.magzine->worldPosition(), magazineHome); }, 3);
  const double done = RunUntil(
      [&] {
        simulator().FireCurrentWeapon();
        return Shots() == 2;
      },
      3);
  EXPECT_NEAR(out - reloadStart, 0.75, 1.5 * Frame());
  EXPECT_NEAR(home - reloadStart, 1.5, 2.5 * Frame());
  EXPECT_NEAR(done - reloadStart, 1.78, 3.5 * Frame());
  EXPECT_FALSE(weapon.isReloading);
}

TEST_F(WeaponFireTest, ReloadRefillsTheClipAndAllowsAShotAtOnce) {
  Weapon& weapon = ReadyTestGun(3, {{"fireDelay", 0.1}, {"reloadTime", 0.2}});
  for (int i = 0; i < 3; ++i) {
    simulator().FireCurrentWeapon();
    Run(weapon.fireDelay + Frame());
  }
  ASSERT_EQ(Shots(), 3);
  RunUntil([&] { return !weapon.isReloading && weapon.remainingBullets == 3; }, 2);
  EXPECT_LE(weapon.delayCounter, 0);
  simulator().FireCurrentWeapon();
  EXPECT_EQ(Shots(), 4);
}

TEST_F(WeaponFireTest, ShotPlaysEffectsSoundCasingAndRecoil) {
  Weapon& weapon = ReadyTestGun(7);
  simulator().FireCurrentWeapon();
  for (auto* flash : weapon.muzzleFlash) EXPECT_EQ(flash->plays(), 1);
  EXPECT_TRUE(weapon.recoilEffect->canRecoil);
  EXPECT_NE(engine().findObject("Casing"), nullptr);
  // The shell lands half a fire delay after the shot, not before.
  Run(weapon.fireDelay * 0.5 - Frame());
  EXPECT_EQ(engine().audio().plays("test_shell"), 0);
  Run(2 * Frame());
  EXPECT_EQ(engine().audio().plays("test_shell"), 1);
}

TEST_F(WeaponFireTest, EffectsOffSkipsOnlyTheMuzzleFlash) {
  screen().effects = false;
  Weapon& weapon = ReadyTestGun(7);
  const platform::Vec3 rest = weapon.chamber->worldPosition();
  simulator().FireCurrentWeapon();
  Run(0.1);
  for (auto* flash : weapon.muzzleFlash) EXPECT_EQ(flash->plays(), 0);
  EXPECT_LT(weapon.chamber->worldPosition().y, rest.y);
  EXPECT_TRUE(weapon.recoilEffect->canRecoil);
  EXPECT_NE(engine().findObject("Casing"), nullptr);
}

TEST_F(WeaponFireTest, ASmokeTemplatesShotStartsTheScreensSmokeWhileEffectsAreOn) {
  struct Case {
    const char* what;
    nlohmann::json weapon;
    bool effects;
    int smokes;
  };
  const Case cases[] = {
      {"smoke grenade", {{"smoke", true}}, true, 1},
      {"smoke grenade, effects off", {{"smoke", true}}, false, 0},
      {"smoke switched off", {{"smoke", false}}, true, 0},
      {"no smoke named", nlohmann::json::object(), true, 0},
  };
  auto& smokeObject = engine().createObject("Smoke");
  auto& smoke = smokeObject.addComponent<GassSmoke>();
  auto& particles = smokeObject.addComponent<platform::ParticleEffect>();
  smoke.smokeParticles = &particles;
  ASSERT_EQ(GassSmoke::Instance(), &smoke);
  for (const Case& c : cases) {
    screen().effects = c.effects;
    ReadyTestGun(7, c.weapon);
    const int shots = Shots(), smokes = particles.plays();
    simulator().FireCurrentWeapon();
    ASSERT_EQ(Shots(), shots + 1) << c.what;
    EXPECT_EQ(particles.plays() - smokes, c.smokes) << c.what;
    if (c.smokes == 1) {
      EXPECT_TRUE(particles.isEmitting()) << c.what;
    }
    Run(smoke.lerpDuration + 2 * Frame());
    EXPECT_FALSE(particles.isEmitting()) << c.what;
  }
}

TEST_F(WeaponFireTest, NoShellSoundUnlessTheTemplateAsksForIt) {
  Weapon& weapon = ReadyTestGun(7, {{"useShellSound", false}});
  simulator().FireCurrentWeapon();
  Run(weapon.fireDelay);
  EXPECT_EQ(engine().audio().plays("test_shell"), 0);
}

TEST_F(WeaponFireTest, InfiniteFireNeverRunsEmpty) {
  GunScreenState::infinityFire = true;
  Weapon& weapon = ReadyTestGun(2, {{"fireDelay", 0.05}});
  EXPECT_EQ(weapon.remainingBullets, std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 5; ++i) {
    simulator().FireCurrentWeapon();
    Run(0.1);
  }
  EXPECT_EQ(Shots(), 5);
  EXPECT_FALSE(weapon.isReloading);
  EXPECT_EQ(engine().audio().plays("test_reload"), 0);
}

// Switched on after the last bullet, infinite fire holds: before the reload is due there is no
// reload at all, during one the refill is the endless one.
TEST_F(WeaponFireTest, InfiniteFireSwitchedOnWhenTheClipIsEmptyHolds) {
  struct Case {
    const char* when;
    bool duringReload;
    int reloads;
  };
  for (const Case& c : {Case{"before the reload", false, 0}, Case{"during the reload", true, 1}}) {
    SCOPED_TRACE(c.when);
    GunScreenState::infinityFire = false;
    Weapon& weapon = ReadyTestGun(2, {{"fireDelay", 0.05}, {"reloadTime", 0.2}});
    const int shots = Shots();
    const int reloads = engine().audio().plays("test_reload");
    simulator().FireCurrentWeapon();
    Run(0.1);
    simulator().FireCurrentWeapon();
    ASSERT_EQ(weapon.remainingBullets, 0);
    if (c.duringReload) {
      ASSERT_TRUE(RunUntil([&] { return weapon.isReloading; }, 1) >= 0);
    }
    GunScreenState::infinityFire = true;
    simulator().SetBulletsAmount();
    Run(weapon.fireDelay + Frame());
    RunUntil([&] { return !weapon.isReloading; }, 2);
    for (int i = 0; i < 5; ++i) {
      simulator().FireCurrentWeapon();
      Run(0.1);
    }
    EXPECT_EQ(Shots() - shots, 7);
    EXPECT_EQ(weapon.remainingBullets, std::numeric_limits<std::int32_t>::max() - 5);
    EXPECT_EQ(engine().audio().plays("test_reload") - reloads, c.reloads);
    EXPECT_FALSE(weapon.isReloading);
    simulator().CleanWeapon();
  }
}

// Vibration and torch per shot.

TEST_F(WeaponFireTest, ShotVibratesAndFlashesTheTorchForFlashDuration) {
  Weapon& weapon = ReadyTestGun(7);
  const double shot = Now();
  simulator().FireCurrentWeapon();
  EXPECT_EQ(engine().android().vibrations(), 1);
  // The test template gives no length: the weapon's own 200 ms.
  EXPECT_EQ(engine().android().lastVibrationMillis(), 200);
  EXPECT_FALSE(engine().android().torchOn());

  const double on = RunUntil([&] { return engine().android().torchOn(); }, 1);
  EXPECT_NEAR(on - shot, 0, 0.5 * Frame());
  EXPECT_TRUE(insideFlash().activeSelf());
  const double off = RunUntil([&] { return !engine().android().torchOn(); }, 1);
  EXPECT_NEAR(off - on, weapon.flashDuration, 1.5 * Frame());
  EXPECT_FALSE(insideFlash().activeSelf());
  EXPECT_EQ(engine().android().torchSwitches(), 2);
}

TEST_F(WeaponFireTest, ShotDuringAFlashNeitherProlongsNorRepeatsIt) {
  Weapon& weapon = ReadyTestGun(7, {{"fireDelay", 0.05}, {"flashDuration", 0.3}});
  simulator().FireCurrentWeapon();
  Run(0.1);
  simulator().FireCurrentWeapon();
  ASSERT_EQ(Shots(), 2);
  Run(weapon.flashDuration);
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_EQ(engine().android().torchSwitches(), 2);
}

TEST_F(WeaponFireTest, SwitchesOffMeanNoVibrationAndNoTorch) {
  GunScreenState::doVibrate = false;
  screen().flashLight = false;
  ReadyTestGun(7);
  simulator().FireCurrentWeapon();
  Run(0.5);
  EXPECT_EQ(Shots(), 1);
  EXPECT_EQ(engine().android().vibrations(), 0);
  EXPECT_EQ(engine().android().torchSwitches(), 0);
}

TEST_F(WeaponFireTest, RemovingTheWeaponDuringAFlashSwitchesTheTorchOff) {
  ReadyTestGun(7, {{"flashDuration", 1.0}});
  simulator().FireCurrentWeapon();
  Run(0.1);
  ASSERT_TRUE(engine().android().torchOn());
  simulator().CleanWeapon();
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_FALSE(insideFlash().activeSelf());
  Run(1.5);
  EXPECT_FALSE(engine().android().torchOn());
}

// Game time stands still in the background, so the flash's countdown cannot switch it off there.
TEST_F(WeaponFireTest, LosingFocusDuringAFlashSwitchesTheTorchOff) {
  ReadyTestGun(7);
  simulator().FireCurrentWeapon();
  Run(0.05);
  ASSERT_TRUE(engine().android().torchOn());
  engine().setFocus(false);
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_FALSE(insideFlash().activeSelf());
  engine().setFocus(true);
  Run(1);
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_EQ(engine().android().torchSwitches(), 2);
}

// An ad coming up (or the app leaving) takes the focus at the start of a tick whose frame still
// fires: that shot's flash must not go on, or it stays on for the whole stay away.
TEST_F(WeaponFireTest, AShotInTheFrameThatLostTheFocusLeavesTheTorchOff) {
  ReadyTestGun(7);
  engine().schedule(engine().realTime(), [this] {
    engine().setFocus(false);
    simulator().FireCurrentWeapon();
  });
  Run(0.5);
  EXPECT_FALSE(engine().android().torchOn());
  engine().setFocus(true);
  Run(1);
  EXPECT_FALSE(engine().android().torchOn());
  EXPECT_EQ(engine().android().torchSwitches(), 0);
}

TEST_F(WeaponFireTest, RemovingAnIdleWeaponLeavesTheTorchAlone) {
  ReadyTestGun(7);
  simulator().CleanWeapon();
  Run(0.1);
  EXPECT_EQ(engine().android().torchSwitches(), 0);
}

TEST_F(WeaponFireTest, RemovedWeaponStopsItsDelayedWork) {
  ReadyTestGun(1);
  simulator().FireCurrentWeapon();
  simulator().CleanWeapon();
  Run(3);
  EXPECT_EQ(engine().audio().plays("test_reload"), 0);
  EXPECT_EQ(engine().audio().plays("test_shell"), 0);
  EXPECT_EQ(engine().pendingInvokeCount(), 0u);
}
