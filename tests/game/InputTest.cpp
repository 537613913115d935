/*
 * Checks the two ways a player fires: pressing the fire area and shaking the phone. Presses go
 * straight to GetInput, which acts by the static fire mode switches. Shakes are made by holding an
 * acceleration on the simulated engine while frames run for ShakeDetector. Shots are counted by
 * their sound.
 */
#include <cmath>
#include <vector>

#include "GunScreenFixture.h"
#include "game/GetInput.h"
#include "game/ShakeDetector.h"

class InputTest : public GunScreenFixture {
 protected:
  void SetUp() override {
    // The base must come first, as it creates the engine and the simulator used below.
    GunScreenFixture::SetUp();
    input_ = &engine().createObject("FireArea").addComponent<GetInput>();
    input_->weaponSimulator = &simulator();
    detector_ = &engine().createObject("Shake").addComponent<ShakeDetector>();
    engine().runFrame();
  }
  static void Mode(bool single, bool autoFire, bool burst) {
    GunScreenState::singleFire = single;
    GunScreenState::autoFire = autoFire;
    GunScreenState::burstFire = burst;
  }
  // Frames in which a shake was detected over `seconds` of steady acceleration.
  std::vector<double> Detections(platform::Vec3 acceleration, double seconds) {
    std::vector<double> at;
    engine().setAcceleration(acceleration);
    const double end = Now() + seconds;
    while (Now() < end) {
      const double t = Now();
      engine().runFrame();
      // The time noted is that of the frame's start, as in RunUntil.
      if (ShakeDetector::deviceShaking) at.push_back(t);
    }
    // Back to 1 g, so that frames run afterwards do not count as shaking.
    engine().setAcceleration({0, -1, 0});
    return at;
  }

  GetInput* input_ = nullptr;
  ShakeDetector* detector_ = nullptr;
};

TEST_F(InputTest, SingleModeFiresOncePerPress) {
  Mode(true, false, false);
  // The delay is a tenth of the time held, so a gun that repeated would fire far more than once.
  ReadyTestGun(7, {{"fireDelay", 0.05}});
  input_->OnPointerDown();
  Run(0.5);
  input_->OnPointerUp();
  Run(0.5);
  EXPECT_EQ(Shots(), 1);
  input_->OnPointerDown();
  EXPECT_EQ(Shots(), 2);
}

TEST_F(InputTest, AutoModeFiresWhileHeld) {
  Mode(false, true, false);
  Weapon& weapon = ReadyTestGun(30, {{"fireDelay", 0.1}});
  input_->OnPointerDown();
  Run(0.55);
  input_->OnPointerUp();
  const int held = Shots();
  // 0.55 / 0.1 = 5.5, so five or six shots pass.
  EXPECT_NEAR(held, 0.55 / weapon.fireDelay, 1);
  Run(1);
  EXPECT_EQ(Shots(), held);
}

TEST_F(InputTest, BurstPressRecordsTheBulletsLeft) {
  Mode(false, false, true);
  ReadyTestGun(12);
  input_->OnPointerDown();
  EXPECT_TRUE(simulator().inputBurstFire);
  EXPECT_EQ(simulator().remainingBulletsOnPointerDown, 12);
  input_->OnPointerUp();
  // Letting go does not end a burst; the flag stays set.
  EXPECT_TRUE(simulator().inputBurstFire);
}

TEST_F(InputTest, BurstPressWithoutWeaponDoesNothing) {
  Mode(false, false, true);
  input_->OnPointerDown();
  EXPECT_FALSE(simulator().inputBurstFire);
}

TEST_F(InputTest, ShakeThreshold) {
  GunScreenState::canShake = true;
  Run(0.6);  // past the least interval since the detector appeared
  struct Case {
    platform::Vec3 acceleration;
    bool detected;
  };
  // The length of the vector decides, not a single axis: 1.5 alone would be too little. Exactly 2
  // g already counts.
  const std::vector<Case> cases = {
      {{0, -1, 0}, false},      // lying still
      {{0, -1.99f, 0}, false},  // just under 2 g
      {{0, -2, 0}, true},       // 2 g
      {{1.5f, 1.5f, 0}, true},  // 2.12 g over two axes
  };
  for (const Case& c : cases) {
    const auto at = Detections(c.acceleration, Frame());
    EXPECT_EQ(!at.empty(), c.detected) << c.acceleration.x << "," << c.acceleration.y;
    // Longer than the 0.5 s interval, so a shake found in one case cannot hide the next.
    Run(0.6);
  }
}

TEST_F(InputTest, ContinuedShakingIsDetectedAtMostEveryInterval) {
  GunScreenState::canShake = true;
  Run(0.6);
  const auto at = Detections({0, 3, 0}, 2.0);
  ASSERT_GE(at.size(), 3u);
  // One detection every 0.5 s: never sooner, and no later than the frame that reaches it.
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 0.5 - 1e-6);
    EXPECT_LE(at[i] - at[i - 1], 0.5 + Frame() + 1e-6);
  }
}

TEST_F(InputTest, ShakeFiresOneShotPerDetection) {
  GunScreenState::canShake = true;
  ReadyTestGun(30, {{"fireDelay", 0.05}});
  const auto at = Detections({0, 3, 0}, 1.2);
  // Gives a shake found in the last frame time to fire. The fire delay is far below the 0.5 s
  // between shakes, so the gun is ready for each one.
  Run(0.1);
  EXPECT_EQ(Shots(), static_cast<int>(at.size()));
  EXPECT_GE(Shots(), 2);
}

TEST_F(InputTest, NoShakeFiresWhileShakeIsOff) {
  ReadyTestGun(30, {{"fireDelay", 0.05}});
  const auto at = Detections({0, 5, 0}, 2.0);
  EXPECT_TRUE(at.empty());
  EXPECT_EQ(Shots(), 0);
}

TEST_F(InputTest, NewDetectorClearsTheSharedFlag) {
  // The flag is static and outlives its detector; a new one must not start with an old shake.
  ShakeDetector::deviceShaking = true;
  engine().createObject("Shake2").addComponent<ShakeDetector>();
  EXPECT_FALSE(ShakeDetector::deviceShaking);
}

TEST_F(InputTest, SwitchingShakeOffRightAfterAShakeStopsFiring) {
  GunScreenState::canShake = true;
  ReadyTestGun(30, {{"fireDelay", 0.05}});
  Run(0.6);
  engine().setAcceleration({0, 3, 0});
  while (!ShakeDetector::deviceShaking) engine().runFrame();
  engine().setAcceleration({0, -1, 0});
  GunScreenState::canShake = false;
  Run(1.0);
  // At most the shot of the shake already seen. A flag left standing would let the gun fire again
  // every 0.05 s for the whole second.
  EXPECT_LE(Shots(), 1);
}
