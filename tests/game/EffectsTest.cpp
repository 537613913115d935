/*
 * Checks the effects seen around a gun: the recoil shake, the casings thrown from the chamber and
 * the growing gas smoke. The recoil and casing tests use the fixture's test gun and step the
 * simulated engine, comparing positions, speeds and end times with values worked out from the
 * effect's settings. The smoke tests build their own particle objects instead. Times are compared
 * with a tolerance in frames, because an effect can only be seen to end on a frame.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "GunScreenFixture.h"
#include "game/GassSmoke.h"
#include "game/RecoilEffect.h"
#include "platform/Effects.h"
#include "platform/sim/SimRandom.h"

class EffectsTest : public GunScreenFixture {};

TEST(RecoilPingPong, RisesToTheLengthAndBack) {
  struct Case {
    // Time is a double: near 144000 a float moves in steps of 1/64, far coarser than the tolerance
    // of 1e-5.
    double t;
    float length, expected;
  };
  // The wave repeats after twice the length. With 0.2 the period is 0.4, so 1.3 is three periods
  // (1.2) plus 0.1 and gives 0.1. With 0.25 the period is 0.5, which goes into 144000 exactly; the
  // remainder 0.35 is on the way down and gives 0.5 - 0.35 = 0.15. A length of zero has no period
  // and must give 0.
  const std::vector<Case> cases = {{0, 0.2f, 0},
                                   {0.1, 0.2f, 0.1f},
                                   {0.2, 0.2f, 0.2f},
                                   {0.3, 0.2f, 0.1f},
                                   {0.4, 0.2f, 0},
                                   {1.3, 0.2f, 0.1f},
                                   {0.5, 0, 0},
                                   // Ten hours of play at a speed of 4: still the same shape.
                                   {144000.1, 0.25f, 0.1f},
                                   {144000.35, 0.25f, 0.15f}};
  for (const Case& c : cases)
    EXPECT_NEAR(RecoilEffect::PingPong(c.t, c.length), c.expected, 1e-5)
        << "t " << c.t << " length " << c.length;
}

TEST_F(EffectsTest, RecoilLastsItsDurationAndStaysWithinTheDistance) {
  // The same 0.2 s as the recoil counter's initial value, so the expected duration is the same
  // whichever of the two applies.
  Weapon& weapon = ReadyTestGun(7, {{"flashDuration", 0.2}});
  RecoilEffect& recoil = *weapon.recoilEffect;
  const float rest = recoil.startPosition.y;
  const double shot = Now();
  simulator().FireCurrentWeapon();
  float highest = 0;
  bool backDown = false;  // fell near rest again after a peak
  const double end = RunUntil(
      [&] {
        const float offset = weapon.gameObject().worldPosition().y - rest;
        // A fall counts only after a peak above three quarters of the distance, otherwise the low
        // offsets at the start of the first rise would pass as a return. The check comes before
        // `highest` is updated, so it compares this frame with earlier ones.
        if (highest > recoil.distance * 0.75f && offset < recoil.distance * 0.25f) backDown = true;
        highest = std::max(highest, offset);
        return !recoil.canRecoil;
      },
      1);
  EXPECT_NEAR(end - shot, 0.2, 1.5 * Frame());
  EXPECT_LE(highest, recoil.distance + 1e-5);
  EXPECT_GT(highest, recoil.distance * 0.5f);
  EXPECT_TRUE(backDown);
}

// The recoil moves the gun up and down only: its depth stays where it was placed.
TEST_F(EffectsTest, RecoilKeepsTheGunsDepth) {
  Weapon& weapon = ReadyTestGun(7);
  RecoilEffect& recoil = *weapon.recoilEffect;
  // The template places the gun at depth 0. A depth of 3, given to both the rest position and the
  // object, would show a recoil that writes 0 back.
  recoil.startPosition.z = 3;
  weapon.gameObject().setLocalPosition(recoil.startPosition);
  simulator().FireCurrentWeapon();
  bool moved = false;
  RunUntil(
      [&] {
        const platform::Vec3 p = weapon.gameObject().localPosition();
        moved = moved || p.y != recoil.startPosition.y;
        EXPECT_FLOAT_EQ(p.z, 3);
        return !recoil.canRecoil;
      },
      1);
  // Without this the depth check would also pass for a gun that never moved.
  EXPECT_TRUE(moved);
}

// Ten hours into a session the shake still has its shape: its phase comes from the game clock,
// which single precision would cut to steps of 1/64 s by then.
TEST_F(EffectsTest, RecoilKeepsItsShapeAfterTenHoursOfPlay) {
  Weapon& weapon = ReadyTestGun(7);
  RecoilEffect& recoil = *weapon.recoilEffect;
  recoil.distance = 0.25f;  // a period of 0.5 (with the speed of 4): exact in binary
  recoil.speed = 4;
  const float rest = recoil.startPosition.y;
  engine().runFrameWithDelta(36000 - Now());  // one long frame to the tenth hour
  ASSERT_DOUBLE_EQ(Now(), 36000);
  // Started by hand rather than by a shot, so the recoil's length does not depend on the weapon's
  // timings.
  recoil.recoilCounter = 1;
  recoil.canRecoil = true;
  for (int i = 0; i < 20; ++i) {
    // Taken before the frame runs, because the frame works with the time at its start. The tenth
    // hour falls on a whole number of periods (144000 / 0.5), so it can be subtracted. At 0.05 s
    // past it the phase is 0.2 and the expected offset 0.25 - 0.05 = 0.2; at 0.1 s the phase is
    // 0.4 and the offset 0.1.
    const double phase = std::fmod(4.0 * (Now() - 36000), 0.5);
    engine().runFrame();
    const double expected = 0.25 - std::fabs(phase - 0.25);
    EXPECT_NEAR(weapon.gameObject().worldPosition().y - rest, expected, 1e-4) << "frame " << i;
  }
}

// With its initial speed and height the weapon goes up and down once every 0.1 s.
TEST_F(EffectsTest, RecoilRisesAndFallsOnceEveryTenthOfASecond) {
  Weapon& weapon = ReadyTestGun(7);
  RecoilEffect& recoil = *weapon.recoilEffect;
  const float rest = recoil.startPosition.y;
  recoil.recoilCounter = 1;  // a long recoil, to see several rises
  recoil.canRecoil = true;
  std::vector<double> tops;
  float before = -1, last = -1;
  for (int i = 0; i < 60; ++i) {
    const double t = Now();
    engine().runFrame();
    const float offset = weapon.gameObject().worldPosition().y - rest;
    // `last` is a top if it is above the frame before it and not below the one after. It belongs
    // to the previous frame, hence the time minus one frame. The first two rounds are skipped
    // because `before` still holds its start value of -1 there. Two equal frames at the top count
    // once, since the second is not above the first.
    if (last > before && last >= offset && i > 1) tops.push_back(t - Frame());
    before = last;
    last = offset;
  }
  ASSERT_GE(tops.size(), 5u);
  for (std::size_t i = 1; i < tops.size(); ++i) {
    EXPECT_NEAR(tops[i] - tops[i - 1], 0.1, 0.5 * Frame()) << "rise " << i;
  }
}

TEST_F(EffectsTest, ShotDuringRecoilDoesNotLengthenIt) {
  // The short fire delay lets the second shot go off 0.1 s after the first. If that shot restarted
  // the recoil with the flash duration, it would end near 0.4 s instead of 0.2.
  Weapon& weapon = ReadyTestGun(7, {{"fireDelay", 0.05}, {"flashDuration", 0.3}});
  const double shot = Now();
  simulator().FireCurrentWeapon();
  Run(0.1);
  simulator().FireCurrentWeapon();
  ASSERT_EQ(Shots(), 2);
  // The first recoil lasts the counter's initial 0.2 s.
  const double end = RunUntil([&] { return !weapon.recoilEffect->canRecoil; }, 1);
  EXPECT_NEAR(end - shot, 0.2, 1.5 * Frame());
  // Once the recoil is over, its counter is loaded with the flash duration for the next one.
  EXPECT_FLOAT_EQ(weapon.recoilEffect->recoilCounter, weapon.flashDuration);
}

TEST_F(EffectsTest, CasingLeavesTheChamberAlongTheForceAndGoesAfterTwoSeconds) {
  Weapon& weapon = ReadyTestGun(7);
  const platform::Vec3 chamber = weapon.chamber->worldPosition();
  const double shot = Now();
  platform::GameObject* casing = spawner().SpawnBullet();
  ASSERT_NE(casing, nullptr);
  EXPECT_EQ(casing->worldPosition(), chamber);
  auto* body = casing->getComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The fixture's force points along {1, 1, 0} and its torque range is positive, so all three are
  // above zero whatever is drawn. They are set by SpawnBullet itself, with no frame in between.
  EXPECT_GT(body->velocity().x, 0);
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_GT(body->angularVelocity(), 0);
  EXPECT_NE(casing->getComponent<platform::Image>(), nullptr);

  // A casing that has had its time is switched off and kept for another throw; the lookup by name
  // no longer finds it then.
  const double gone = RunUntil([&] { return engine().findObject("Casing") == nullptr; }, 3);
  EXPECT_NEAR(gone - shot, 2.0, 1.5 * Frame());
}

// The push strength is drawn first, then the spin: a seeded run repeats only in that order.
TEST_F(EffectsTest, CasingDrawsItsPushThenItsSpin) {
  ReadyTestGun(7);
  BulletSpawner& s = spawner();
  s.moveForceMin = 100;
  s.moveForceMax = 200;
  s.torqueMin = 5;
  s.torqueMax = 6;
  // A copy, taken before the throw: drawing from it leaves the engine's own generator where it
  // was.
  sim::SimRandom twin = engine().random();  // the draws the casing will get
  const float strength = twin.range(s.moveForceMin, s.moveForceMax);
  const float spin = twin.range(s.torqueMin, s.torqueMax);
  const auto dt = static_cast<float>(engine().clock().deltaTime());
  platform::GameObject* casing = s.SpawnBullet();
  ASSERT_NE(casing, nullptr);
  const auto* body = casing->getComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The push acts as a force for one frame, so the speed gained is force * dt / mass; the spin
  // uses the inertia in the same way. This holds for a body that starts at rest.
  EXPECT_FLOAT_EQ(body->velocity().x, s.forceDirection.x * strength * dt / body->mass());
  EXPECT_FLOAT_EQ(body->angularVelocity(), spin * dt / body->inertia());
}

TEST_F(EffectsTest, GoneCasingIsThrownAgainFromTheChamberAtRest) {
  Weapon& weapon = ReadyTestGun(7);
  const platform::Vec3 chamber = weapon.chamber->worldPosition();
  platform::GameObject* first = spawner().SpawnBullet();
  ASSERT_NE(first, nullptr);
  platform::GameObject* second = spawner().SpawnBullet();
  EXPECT_NE(second, first);  // the first is still in the air
  Run(BulletSpawner::kCasingLifetimeSeconds + 0.1);
  // Inactive but not destroyed, so the pointer can still be used below.
  ASSERT_FALSE(first->activeSelf());
  auto* body = first->getComponent<platform::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // This leftover speed gives the later checks their meaning: unless it is cleared, the new push
  // starts from a falling body.
  ASSERT_LT(body->velocity().y, 0);  // it was falling when it went

  platform::GameObject* again = spawner().SpawnBullet();
  // Both casings have had their lifetime by now, so either may be taken, but a third must not be
  // created.
  ASSERT_TRUE(again == first || again == second);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->worldPosition(), chamber);
  EXPECT_EQ(again->rotationZ(), 0);
  const auto* thrown = again->getComponent<platform::Rigidbody2D>();
  EXPECT_GT(thrown->velocity().x, 0);
  EXPECT_GT(thrown->velocity().y, 0);
  EXPECT_GT(thrown->angularVelocity(), 0);
  EXPECT_EQ(engine().findObject("Casing"), again);
}

TEST_F(EffectsTest, CasingOutlivingItsSpawnerIsDestroyedAfterItsLifetime) {
  ReadyTestGun(7);
  platform::GameObject* casing = spawner().SpawnBullet();
  ASSERT_NE(casing, nullptr);
  const std::size_t objectsInFlight = engine().objects().size();
  engine().destroy(spawner().gameObject());
  engine().runFrame();
  ASSERT_EQ(BulletSpawner::Instance(), nullptr);
  EXPECT_EQ(engine().objects().size(), objectsInFlight - 1);  // the spawner's object only
  Run(BulletSpawner::kCasingLifetimeSeconds + 0.1);
  // With no spawner left to use it again, the casing is destroyed instead of kept: the count is
  // down by the spawner's object and the casing.
  EXPECT_EQ(engine().objects().size(), objectsInFlight - 2);
  EXPECT_EQ(engine().findObject("Casing"), nullptr);
}

TEST_F(EffectsTest, NoCasingWithoutAWeapon) {
  // The fixture's scene has no gun until a test sets one up, so there is no chamber to throw from.
  EXPECT_EQ(spawner().SpawnBullet(), nullptr);
}

TEST_F(EffectsTest, SmokeGrowsToLayoutValuesOnceThenToTheDefaults) {
  auto& smokeObject = engine().createObject("Smoke");
  auto& particles = smokeObject.addComponent<platform::ParticleEffect>();
  auto& smoke = smokeObject.addComponent<GassSmoke>();
  smoke.smokeParticles = &particles;
  smoke.maxRadius = 8;
  smoke.maxParticles = 1000;
  engine().runFrame();

  struct Expect {
    float radius;
    int particles;
  };
  // The first play grows to the values set above and the second to 5 and 500. Halfway through the
  // first, the radius should be 4, give or take 8 * 0.03 = 0.24.
  for (const Expect& e : {Expect{8, 1000}, Expect{5, 500}}) {
    smoke.PlayParticle();
    EXPECT_TRUE(particles.isEmitting());
    Run(smoke.lerpDuration / 2);
    EXPECT_NEAR(particles.emitterRadius(), e.radius / 2, e.radius * 0.03f);
    EXPECT_TRUE(particles.isEmitting());
    // The two extra frames make sure that the frame which ends the growth has run.
    Run(smoke.lerpDuration / 2 + 2 * Frame());
    EXPECT_FLOAT_EQ(particles.emitterRadius(), e.radius);
    EXPECT_EQ(particles.maxParticles(), e.particles);
    EXPECT_FALSE(particles.isEmitting());
  }
}

TEST_F(EffectsTest, SmokeStartedAgainWhileGrowingGrowsAfreshForItsWholeTime) {
  auto& smokeObject = engine().createObject("Smoke");
  auto& particles = smokeObject.addComponent<platform::ParticleEffect>();
  auto& smoke = smokeObject.addComponent<GassSmoke>();
  smoke.smokeParticles = &particles;
  engine().runFrame();

  smoke.PlayParticle();
  Run(smoke.lerpDuration / 2);
  smoke.PlayParticle();
  // The first play's end falls due here: it neither stops the new smoke nor ends its growth.
  Run(smoke.lerpDuration / 2 + 2 * Frame());
  EXPECT_TRUE(particles.isEmitting());
  // Half a duration after the second play the smoke is half grown. Had the first growth simply
  // gone on, it would be at its full size here.
  EXPECT_NEAR(particles.emitterRadius(), smoke.maxRadius / 2, smoke.maxRadius * 0.05f);
  EXPECT_NEAR(particles.maxParticles(), smoke.maxParticles / 2, smoke.maxParticles * 0.05f);
  // Half a duration is enough, as the two extra frames have already been run above.
  Run(smoke.lerpDuration / 2);
  EXPECT_FALSE(particles.isEmitting());
  EXPECT_FLOAT_EQ(particles.emitterRadius(), smoke.maxRadius);
  EXPECT_EQ(particles.maxParticles(), static_cast<int>(smoke.maxParticles));
}

TEST_F(EffectsTest, FirstSmokeStaysTheInstance) {
  auto& first = engine().createObject("Smoke1").addComponent<GassSmoke>();
  engine().createObject("Smoke2").addComponent<GassSmoke>();
  EXPECT_EQ(GassSmoke::Instance(), &first);
}
