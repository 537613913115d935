/*
 * Drives the main menu and the gun screen through taps and checks the weapon that results, the
 * skin buttons, the fire mode and the selection count. A gun button picks a gun with skin A and
 * points the four skin buttons at that gun; a skin button then swaps the weapon without counting
 * as a new selection. The tests go back to the menu before choosing another gun, because a button
 * has to be shown to be tapped. Expected values come from the same records the game loads, so they
 * follow changes in the assets.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/GassSmoke.h"
#include "game/GunInfoLoader.h"
#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "platform/Effects.h"
#include "screens/SkinPanel.h"
#include "tests/screens/MainMenuFixture.h"

namespace {

class GunSelectionTest : public MainMenuFixture {
 protected:
  // The catalogue's record, as the game reads it.
  GunInfo Record(const std::string& path) {
    // A missing record fails the test and names its path, but an empty record is returned so that
    // the remaining checks still run.
    auto record = GunInfoLoader::Load(engine().resources(), path, engine().log());
    EXPECT_TRUE(record.has_value()) << path;
    return record.value_or(GunInfo{});
  }
  GunInfo GunRecord(int gunId) {
    // Gun 3 gives "GunsInfos/Weapon 3/Weapon_3", with a space in the folder and an underscore in
    // the file name.
    return Record("GunsInfos/Weapon " + std::to_string(gunId) + "/Weapon_" + std::to_string(gunId));
  }
  // Dereferences without a check, so the named button must be shown and carry a GunItem.
  GunItem& Item(const std::string& name) { return *Find(name)->getComponent<GunItem>(); }
  std::string WeaponName() {
    auto* weapon = ui().weaponSimulator->currentWeapon;
    return weapon == nullptr ? "" : weapon->gameObject().name();
  }
  int WeaponCount() {
    int count = 0;
    engine().forEachComponent([&count](platform::Component& c) {
      // Weapons on destroyed objects are left out, so a weapon that has just been replaced does
      // not count beside its successor.
      if (dynamic_cast<Weapon*>(&c) != nullptr && !c.gameObject().destroyed()) ++count;
    });
    return count;
  }
  bool OptionsShown() { return ui().optionsButtons->activeSelf(); }

  static constexpr int kBombId = 43;
  static constexpr int kSmokeGrenadeId = 45;
  static constexpr std::array<const char*, 4> kSkins = {"A", "B", "C", "D"};
};

TEST_F(GunSelectionTest, GunButtonsShowTheirRecords) {
  for (int gunId : {0, 3, 45}) {
    const GunInfo record = GunRecord(gunId);
    auto& item = Item(layout::GunButton(gunId));
    EXPECT_EQ(item.nameText->text(), record.gunName);
    EXPECT_EQ(item.clipSizeText->text(), std::to_string(record.clipSize));
    EXPECT_EQ(item.thumbnail->sprite(), record.gunSprite);
  }
}

// The gun buttons bind their clicks in their start, which runs before the first frame's taps.
TEST_F(GunSelectionTest, AGunTappedInTheMenusFirstFrameIsChosen) {
  bool clicked = false;
  // Launches again in place of the launch from SetUp, because the tap has to fall in the scene's
  // first frame. The result is kept in a variable and checked once Launch has run the engine.
  Launch({},
         [&] { clicked = Find(layout::GunButton(3))->getComponent<platform::Button>()->click(); });
  EXPECT_TRUE(clicked);
  EXPECT_EQ(WeaponName(), "Weapon_3_A");
  EXPECT_EQ(GunItem::GunSelectionCount, 1);
}

TEST_F(GunSelectionTest, ChoosingAGunShowsSkinAAndPointsTheSkinButtonsAtIt) {
  ASSERT_TRUE(Click(layout::GunButton(3)));
  EXPECT_TRUE(Shown(layout::kGunCanvas));
  EXPECT_FALSE(Shown(layout::kMenuCanvas));
  EXPECT_EQ(WeaponName(), "Weapon_3_A");
  EXPECT_EQ(GunItem::GunSelectionCount, 1);
  for (const char* skin : kSkins) {
    auto& item = Item(layout::SkinButton(skin));
    EXPECT_EQ(item.gunId, 3);
    ASSERT_TRUE(item.gunInfoInstance.has_value()) << skin;
    // The expected sprite comes from the skin's own record, so a button that still shows another
    // gun or skin is caught.
    const GunInfo expected = Record(GunInfoLoader::SkinRecordPath(3, skin));
    EXPECT_EQ(item.gunInfoInstance->gunSprite, expected.gunSprite) << skin;
    EXPECT_EQ(item.thumbnail->sprite(), expected.gunSprite) << skin;
  }
}

TEST_F(GunSelectionTest, EveryGunChoiceCountsButSkinChoicesDoNot) {
  ASSERT_TRUE(Click(layout::GunButton(3)));
  ASSERT_TRUE(Click(layout::SkinButton("B")));
  EXPECT_EQ(WeaponName(), "Weapon_3_B");
  // One weapon after the change shows that the new skin replaces the old weapon and is not added
  // beside it.
  EXPECT_EQ(WeaponCount(), 1);
  EXPECT_EQ(GunItem::GunSelectionCount, 1);
  ASSERT_TRUE(Click(layout::SkinButton("D")));
  EXPECT_EQ(WeaponName(), "Weapon_3_D");
  EXPECT_EQ(WeaponCount(), 1);

  ASSERT_TRUE(Click(layout::kBackButton));
  ASSERT_TRUE(Click(layout::GunButton(0)));
  EXPECT_EQ(WeaponName(), "Weapon_0_A");
  // Two gun choices and two skin choices give a count of 2.
  EXPECT_EQ(GunItem::GunSelectionCount, 2);
  // Skin C was never tapped here; choosing gun 0 alone moved its button from gun 3 to gun 0.
  EXPECT_EQ(Item(layout::SkinButton("C")).gunId, 0);
}

TEST_F(GunSelectionTest, BombForcesSingleModeAndHidesTheOptionsUntilAnOrdinaryGun) {
  // Checks that the fixed id still names a bomb in the assets, since the rest of the test means
  // nothing otherwise.
  ASSERT_TRUE(GunRecord(kBombId).isBomb);
  ASSERT_TRUE(Click(layout::GunButton(0)));
  // Automatic fire is switched on first, so that the bomb has a different mode to override.
  ASSERT_TRUE(Tap(layout::kAutoFireToggle));
  ASSERT_TRUE(UIManager::autoFire);
  ASSERT_TRUE(Click(layout::kBackButton));

  ASSERT_TRUE(Click(layout::GunButton(kBombId)));
  EXPECT_FALSE(OptionsShown());
  EXPECT_TRUE(UIManager::singleFire);
  EXPECT_FALSE(UIManager::autoFire);
  EXPECT_FALSE(UIManager::burstFire);
  EXPECT_TRUE(ui().singleToggle->isOn());
  EXPECT_FALSE(ui().autoFireToggle->isOn());
  // The bomb's own skins keep the options hidden.
  ASSERT_TRUE(Click(layout::SkinButton("C")));
  EXPECT_FALSE(OptionsShown());
  // Hiding and showing the screen's buttons leaves them hidden too.
  ASSERT_TRUE(Click(layout::kToggleButtonsButton));
  ASSERT_TRUE(Click(layout::kToggleButtonsButton));
  // The shake toggle is back after the second tap, so the options are hidden because of the bomb
  // and not because the whole set of buttons is still hidden.
  EXPECT_TRUE(ui().shakeToggle->gameObject().activeSelf());
  EXPECT_FALSE(OptionsShown());

  ASSERT_TRUE(Click(layout::kBackButton));
  ASSERT_TRUE(Click(layout::GunButton(3)));
  EXPECT_TRUE(OptionsShown());
  // The earlier automatic mode does not return with the ordinary gun; single fire stays.
  EXPECT_TRUE(UIManager::singleFire);
  EXPECT_TRUE(ui().singleToggle->isOn());
}

// A skin chosen during a grenade's countdown ends that countdown, as going back does: the new
// skin starts ready, and nothing counts on below zero or goes off.
TEST_F(GunSelectionTest, ASkinChosenDuringACountdownEndsIt) {
  ASSERT_TRUE(Click(layout::GunButton(kBombId)));
  engine().runFor(5);  // the grenade is ready
  WeaponSimulator& simulator = *ui().weaponSimulator;
  simulator.FireCurrentWeapon();
  engine().runFor(1);
  ASSERT_TRUE(simulator.countingDown);
  ASSERT_TRUE(Click(layout::SkinButton("B")));
  EXPECT_FALSE(simulator.countingDown);
  // Counted after the skin change, so beeps from the first second of the countdown do not matter
  // and just later ones would fail the test.
  const int beeps = engine().audio().plays("bomb_beep");
  engine().runFor(8);
  EXPECT_EQ(engine().audio().plays("bomb_beep"), beeps);
  EXPECT_EQ(engine().audio().plays("explosion"), 0);
  EXPECT_GE(simulator.countDown, 0);
}

TEST_F(GunSelectionTest, OnlyTheSmokeGrenadesShotsSwellTheScreensSmokeInEverySkin) {
  WeaponSimulator& simulator = *ui().weaponSimulator;
  struct Case {
    int gunId;
    int smokes;
  };
  // Gun 3 is the control: the same steps must leave the smoke alone.
  for (const Case c : {Case{kSmokeGrenadeId, 1}, Case{3, 0}}) {
    ASSERT_TRUE(Click(layout::GunButton(c.gunId)));
    platform::GameObject* smokeObject = Find("GassSmoke");  // on the gun screen
    ASSERT_NE(smokeObject, nullptr);
    // The shared instance must be the smoke on this screen, or the plays counted below could
    // belong to another object.
    ASSERT_EQ(GassSmoke::Instance(), smokeObject->getComponent<GassSmoke>());
    const auto& smoke = *smokeObject->getComponent<platform::ParticleEffect>();
    for (const char* skin : kSkins) {
      ASSERT_TRUE(Click(layout::SkinButton(skin)));
      engine().runFor(5);  // ready to fire; an earlier smoke has ended
      ASSERT_FALSE(smoke.isEmitting());
      // The count keeps growing over the skins, so each shot is judged by the difference it makes.
      const int plays = smoke.plays();
      simulator.FireCurrentWeapon();
      EXPECT_EQ(smoke.plays() - plays, c.smokes) << c.gunId << skin;
      EXPECT_EQ(smoke.isEmitting(), c.smokes == 1) << c.gunId << skin;
    }
    ASSERT_TRUE(Click(layout::kBackButton));
    engine().runFor(2);
  }
}

TEST_F(GunSelectionTest, AButtonWithoutRecordDoesNothingButLogIt) {
  // Emptying the loaded record imitates a button without one. The tap itself still succeeds, so
  // the outcome shows in the unchanged screen, weapon and count.
  Item(layout::GunButton(3)).gunInfoInstance.reset();
  ASSERT_TRUE(Click(layout::GunButton(3)));
  EXPECT_TRUE(Shown(layout::kMenuCanvas));
  EXPECT_EQ(ui().weaponSimulator->currentWeapon, nullptr);
  EXPECT_EQ(GunItem::GunSelectionCount, 0);
  EXPECT_EQ(LogLines("error").size(), 1u);

  ASSERT_TRUE(Click(layout::GunButton(0)));
  Item(layout::SkinButton("B")).gunInfoInstance.reset();
  ASSERT_TRUE(Click(layout::SkinButton("B")));
  EXPECT_EQ(WeaponName(), "Weapon_0_A");
  // The log covers the whole launch, so the second failure brings the total to two.
  EXPECT_EQ(LogLines("error").size(), 2u);
}

}  // namespace
