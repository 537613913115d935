/*
 * Builds a complete gun screen on a simulated engine for each test and holds the helpers that the
 * test classes share. SetUp clears static state, creates the engine, has Build make the first
 * scene and runs one frame. A test then serves a gun as overridden JSON resources, lets the
 * simulator set it up, and moves game time on with Run or RunUntil. The fixture owns the engine;
 * its other pointers refer to objects made in that engine and must not be used after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/BulletSpawner.h"
#include "game/GunScreenState.h"
#include "game/MyAwesomeFlashlightAndroid.h"
#include "game/Vibrator.h"
#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"

// Stands in for the UI manager: the gun screen's switches and objects.
class TestGunScreen : public platform::Component, public GunScreenState {
 public:
  // Build adds this component before the others, so the screen's state is there ahead of the parts
  // that work with it.
  void awake() override { MakeCurrent(); }
};

// A gun screen on the simulated phone: simulator, clip display, torch, casing spawner and the
// countdown objects. Test guns are served from overridden resources under gun id kTestGun.
class GunScreenFixture : public ::testing::Test {
 protected:
  // The number is also written out in the resource path "Weapon_90/Weapon_A"; the two must change
  // together.
  static constexpr int kTestGun = 90;
  // Served as the gun's fire sound and counted by Shots(), so no other sound of a test gun may use
  // this name.
  static constexpr const char* kFireSound = "test_fire";
  static constexpr const char* kBeepObject = "BombBeep";

  void SetUp() override {
    // The switches and the vibrator's handles are static and outlive an engine. Without this, a
    // test would start with the modes of the one before it and with handles into an engine that is
    // gone.
    GunScreenState::ResetPlaySwitches();
    Vibrator::ReleaseHandles();
    sim::SimOptions options;
    options.assetsDir = GUNSIM_ASSETS_DIR;
    engine_ = std::make_unique<sim::SimEngine>(options);
    // The scene must be registered before it is loaded. Capturing `this` is fine here because the
    // engine is a member and does not outlive the fixture.
    engine_->registerScene("GunScreen", [this](platform::Engine& e) { Build(e); });
    engine_->loadFirstScene("GunScreen");
    engine_->runFrame();
  }

  // Resets once more, so that tests which do not use this fixture also find the switches at their
  // initial values.
  void TearDown() override { GunScreenState::ResetPlaySwitches(); }

  // The template of a test gun with the weapon's initial timings unless `weapon` overrides them.
  static nlohmann::json TestTemplate(const nlohmann::json& weapon = nlohmann::json::object()) {
    // In this JSON notation a braced list becomes an object if each element is a pair that starts
    // with a string, and an array otherwise: {0.0, 1.0, 0.0} is an array of three numbers.
    nlohmann::json t = {{"name", "TestGun"},
                        {"position", {0.0, 0.0, 0.0}},
                        {"weapon",
                         {{"gunType", "Pistol"},
                          {"gunInfo", "Test/GunInfo"},
                          {"chamberDistance", 0.5},
                          {"useShellSound", true},
                          {"reloadSound", "test_reload"},
                          {"shellAudio", "test_shell"},
                          {"bulletSprite", {{"name", "bullet"}, {"width", 10}, {"height", 20}}},
                          {"shellSprite", {{"name", "shell"}, {"width", 10}, {"height", 20}}},
                          {"muzzleFlash", 2}}},
                        {"parts",
                         {{"grip",
                           {{"position", {0.0, -1.0, 0.0}},
                            {"sprite", {{"name", "grip"}, {"width", 5}, {"height", 5}}}}},
                          {"chamber", {{"position", {0.0, 1.0, 0.0}}}},
                          {"magzine", {{"position", {0.0, -1.0, 0.0}}}},
                          {"magzineReference", {{"position", {0.0, -4.0, 0.0}}}}}}};
    // Overrides go in key by key: {"fireDelay", 0.05} is added or replaces the old value, but a
    // nested object such as "bulletSprite" is replaced whole, not merged.
    t["weapon"].update(weapon);
    return t;
  }

  // Serves a test gun and sets it up on the screen; answers the weapon (null if it failed).
  Weapon* SetUpTestGun(int clipSize, const nlohmann::json& weapon = nlohmann::json::object(),
                       bool isBomb = false) {
    nlohmann::json info = {{"gunName", "Test Gun"},
                           {"placeOfOrigin", "Nowhere"},
                           {"inService", "never"},
                           {"designed", "today"},
                           {"length", "1 mm"},
                           {"clipSize", clipSize},
                           {"isBomb", isBomb},
                           {"fireSound", kFireSound},
                           {"gunSprite", {{"name", "thumb"}, {"width", 40}, {"height", 20}}}};
    // Both texts must be in place before InitializeWeapon. This path is the one that the template
    // names as "gunInfo".
    engine_->resources().overrideText("Test/GunInfo", info.dump());
    engine_->resources().overrideText("Weapon_90/Weapon_A", TestTemplate(weapon).dump());
    simulator_->InitializeWeapon(kTestGun, "A");
    return simulator_->currentWeapon;
  }

  // A test gun that is past its first fire delay and ready to fire.
  Weapon& ReadyTestGun(int clipSize, const nlohmann::json& weapon = nlohmann::json::object()) {
    Weapon* w = SetUpTestGun(clipSize, weapon);
    EXPECT_NE(w, nullptr);
    // This runs frames, so the clock has moved on when the weapon is returned: take a start time
    // after this call, not before.
    RunUntil([w] { return w->delayCounter <= 0; }, 10);
    return *w;
  }

  // Game time of the frame after which `done` first holds, or -1 within `limit` seconds.
  double RunUntil(const std::function<bool()>& done, double limit) {
    const double end = Now() + limit;
    while (Now() <= end) {
      // Taken before the frame, because runFrame moves the clock on. `done` is asked after each
      // frame and not before the first, so one frame runs even if the condition already holds.
      const double frameTime = Now();
      engine_->runFrame();
      if (done()) return frameTime;
    }
    // Game time does not go below zero, so -1 cannot be mistaken for a frame's time.
    return -1;
  }
  void Run(double seconds) { engine_->runFor(seconds); }
  double Now() { return engine_->clock().time(); }
  double Frame() { return engine_->frameSeconds(); }

  // Counts from the creation of the engine, so each test starts at zero.
  int Shots() { return engine_->audio().plays(kFireSound); }

  sim::SimEngine& engine() { return *engine_; }
  WeaponSimulator& simulator() { return *simulator_; }
  TestGunScreen& screen() { return *screen_; }
  platform::GameObject& bulletsParent() { return *bulletsParent_; }
  platform::GameObject& insideFlash() { return *insideFlash_; }
  BulletSpawner& spawner() { return *spawner_; }

 private:
  void Build(platform::Engine& e) {
    screen_ = &e.createObject("UIManager").addComponent<TestGunScreen>();
    screen_->brokenScreen = &e.createObject("BrokenScreen");
    screen_->brokenScreen->setActive(false);
    screen_->CountDownGO = &e.createObject("CountDown");
    screen_->countDownText = &screen_->CountDownGO->addComponent<platform::Text>();
    screen_->CountDownGO->setActive(false);

    platform::GameObject& simObject = e.createObject("WeaponSimulator");
    simulator_ = &simObject.addComponent<WeaponSimulator>();
    bulletsParent_ = &e.createObject("BulletsParent");
    simulator_->bulletsParent = bulletsParent_;
    auto& beep = e.createObject(kBeepObject).addComponent<platform::AudioSource>();
    beep.setClip(platform::AudioClip{"beep"});
    simulator_->bombBeepAudio = &beep;

    auto& torch = e.createObject("Flashlight").addComponent<MyAwesomeFlashlightAndroid>();
    insideFlash_ = &e.createObject("InsideFlash");
    insideFlash_->setActive(false);
    torch.insideFlash = insideFlash_;

    spawner_ = &e.createObject("BulletSpawner").addComponent<BulletSpawner>();
    spawner_->weaponSimulator = simulator_;
    spawner_->bullet.name = "Casing";
    // Both parts are positive, as are the ranges below, so whatever is drawn the casing goes right
    // and up with a positive spin. Tests rely on these signs.
    spawner_->forceDirection = {1, 1, 0};
    spawner_->moveForceMin = 100;
    spawner_->moveForceMax = 200;
    spawner_->torqueMin = 10;
    spawner_->torqueMax = 20;
  }

  // The only owner here. The pointers below are null until Build fills them during SetUp.
  std::unique_ptr<sim::SimEngine> engine_;
  TestGunScreen* screen_ = nullptr;
  WeaponSimulator* simulator_ = nullptr;
  platform::GameObject* bulletsParent_ = nullptr;
  platform::GameObject* insideFlash_ = nullptr;
  BulletSpawner* spawner_ = nullptr;
};
