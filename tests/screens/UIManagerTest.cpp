/*
 * Plays the menu and gun screen like a user, clicking and tapping objects by name, and then checks
 * which objects are shown, the UIManager's switches, stored preferences, log lines and the weapon
 * in hand. A weapon exists only after a gun button has been clicked, so tests that need one start
 * there and read it from the weapon simulator. Some switches are statics of UIManager, so they
 * belong to no single launch, while others live in the instance that ui() returns. Tests about
 * stored choices launch twice on one data directory, because the second launch must find what the
 * first left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "tests/screens/MainMenuFixture.h"

namespace {

using UIManagerTest = MainMenuFixture;

// Matches whole lines only: a line that merely contains the text does not count.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Dereferences every step without a check, so the button must exist and have an Image with a
// sprite set.
std::string SettingsPicture(platform::GameObject* button) {
  return button->getComponent<platform::Image>()->sprite()->name;
}

TEST_F(UIManagerTest, StartShowsTheMenuAndAppliesNoBackgroundOnFirstLaunch) {
  EXPECT_TRUE(Shown(layout::kMenuCanvas));
  EXPECT_FALSE(Shown(layout::kGunCanvas));
  // The write count and the key are checked separately, since a missing key alone would not rule
  // out a write that was later deleted.
  EXPECT_EQ(PrefWrites(UIManager::kBackgroundIdKey), 0u);
  EXPECT_FALSE(engine().prefs().hasKey(UIManager::kBackgroundIdKey));
  const auto& shown = ui().backgroundImage->sprite();
  ASSERT_TRUE(shown.has_value());
  // The sprite on show at first must be none of the selectable ones; otherwise a default choice
  // would look the same as no choice.
  EXPECT_EQ(std::count(ui().backgroundSprites.begin(), ui().backgroundSprites.end(), *shown), 0);
}

TEST_F(UIManagerTest, ChosenBackgroundIsStoredAndAppliedOnTheNextLaunch) {
  const auto dataDir = std::filesystem::path(::testing::TempDir()) / "screens_background";
  // A failed ASSERT returns before the cleanup at the end, so a directory left by an earlier run
  // is removed here first.
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  Launch(dataDir);
  ASSERT_TRUE(Click(layout::GunButton(0)));
  ASSERT_TRUE(Click(layout::kOpenBackgroundsButton));
  ASSERT_TRUE(Click(layout::BackgroundButton(2)));
  // The fallback of -1 is no valid index, so a missing key cannot pass for a stored choice.
  EXPECT_EQ(engine().prefs().getInt(UIManager::kBackgroundIdKey, -1), 2);
  // Installs already keep the choice under this very name.
  EXPECT_EQ(engine().prefs().getInt("BackgroundID", -1), 2);
  EXPECT_FALSE(Shown("Backgrounds"));

  // Replaces the running app, so ui() has to be asked again afterwards. The single write expected
  // below is the one made by this launch; the click before it is not counted.
  Launch(dataDir);
  EXPECT_EQ(ui().backgroundImage->sprite(), ui().backgroundSprites.at(2));
  // Applying it again stores it again.
  EXPECT_EQ(PrefWrites(UIManager::kBackgroundIdKey), 1u);
  std::filesystem::remove_all(dataDir);
}

// A stored choice the app cannot use leaves the background and the stored value as they are.
TEST_F(UIManagerTest, StoredBackgroundWithoutPictureIsIgnoredWithAWarning) {
  // Being constexpr, it can be used by value in the lambdas below, which capture nothing.
  constexpr const char* kKey = UIManager::kBackgroundIdKey;
  struct Case {
    const char* name;
    std::function<void(platform::Prefs&)> store;
    // Reads the value back with the getter of the type that was stored, so a value converted to
    // another type would be noticed.
    std::function<bool(const platform::Prefs&)> kept;
    const char* warning;
  };
  const Case cases[] = {
      {"no such picture", [](platform::Prefs& p) { p.setInt(kKey, 99); },
       [](const platform::Prefs& p) { return p.getInt(kKey) == 99; },
       "UIManager: no background with id 99; ignored"},
      {"text", [](platform::Prefs& p) { p.setString(kKey, "x"); },
       [](const platform::Prefs& p) { return p.getString(kKey) == "x"; },
       "UIManager: stored BackgroundID is not a whole number; ignored"},
      {"fraction", [](platform::Prefs& p) { p.setFloat(kKey, 2.5f); },
       [](const platform::Prefs& p) { return p.getFloat(kKey) == 2.5f; },
       "UIManager: stored BackgroundID is not a whole number; ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dataDir = std::filesystem::path(::testing::TempDir()) / "screens_bad_background";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Launch(dataDir);
    // A copy, not a reference, because the next launch replaces the object it is read from.
    const auto before = *ui().backgroundImage->sprite();
    // Stored after the first launch, which only supplies the picture to compare with; the second
    // launch is the one that meets the bad value.
    c.store(engine().prefs());
    Launch(dataDir);
    EXPECT_EQ(PrefWrites(kKey), 0u);
    EXPECT_TRUE(LogLines("error").empty());
    // Compares the whole list, so a second warning or a repeated one fails too.
    EXPECT_EQ(LogLines("warning"), std::vector<std::string>{c.warning});
    EXPECT_EQ(*ui().backgroundImage->sprite(), before);
    EXPECT_TRUE(c.kept(engine().prefs()));
    // A negative index given directly must also leave the picture alone.
    ui().SelectBackground(-1);
    EXPECT_EQ(*ui().backgroundImage->sprite(), before);
    std::filesystem::remove_all(dataDir);
  }
}

// The index picks the button and also its entry in both sprite lists. The check is a plain
// function pointer, which lambdas without captures convert to; it takes the UIManager because some
// switches are instance members, and ignores it for the static ones.
struct SettingsCase {
  int index;
  bool (*isOn)(const UIManager&);
};

class SettingsButtonTest : public MainMenuFixture,
                           public ::testing::WithParamInterface<SettingsCase> {};

// Two presses cover both directions whatever the starting value: a switch that starts on must go
// off with the off picture, then on again with the on picture.
TEST_P(SettingsButtonTest, EachPressInvertsTheSwitchAndItsPicture) {
  const auto [index, isOn] = GetParam();
  auto* button = Find(layout::SettingsButton(index));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(Click(layout::GunButton(0)));  // on the gun screen as well as on the menu
  for (int press = 0; press < 2; ++press) {
    const bool before = isOn(ui());
    ASSERT_TRUE(Click(layout::SettingsButton(index)));
    EXPECT_EQ(isOn(ui()), !before);
    const auto& expected = isOn(ui()) ? ui().OnSprite : ui().offSprite;
    EXPECT_EQ(SettingsPicture(button), expected.at(index).name);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, SettingsButtonTest,
    ::testing::Values(SettingsCase{0, [](const UIManager&) { return UIManager::doVibrate; }},
                      SettingsCase{1, [](const UIManager& ui) { return ui.flashLight; }},
                      SettingsCase{2, [](const UIManager& ui) { return ui.effects; }},
                      SettingsCase{3, [](const UIManager&) { return UIManager::infinityFire; }}));

TEST_F(UIManagerTest, SettingsPicturesStartAsTheLaunchValues) {
  EXPECT_EQ(SettingsPicture(Find(layout::SettingsButton(0))), ui().OnSprite.at(0).name);
  EXPECT_EQ(SettingsPicture(Find(layout::SettingsButton(3))), ui().offSprite.at(3).name);
  // Valid indices are 0 to 3, so 4 and -1 are the nearest ones outside either end. Neither may
  // flip a switch.
  ui().ToggleSettingsButtonStates(4);
  ui().ToggleSettingsButtonStates(-1);
  EXPECT_TRUE(UIManager::doVibrate);
  EXPECT_FALSE(UIManager::infinityFire);
}

TEST_F(UIManagerTest, InfiniteFireSwitchedOnInTheMenuGivesTheNextGunNoClipDisplay) {
  ASSERT_TRUE(Click(layout::SettingsButton(3)));
  EXPECT_FALSE(Shown("Bullet0"));
  ASSERT_TRUE(Click(layout::GunButton(3)));
  auto* weapon = ui().weaponSimulator->currentWeapon;
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(Shown("Bullet0"));
  // The largest 32-bit value stands for a clip that never empties.
  EXPECT_EQ(weapon->remainingBullets, std::numeric_limits<std::int32_t>::max());
}

// The switch goes on in the menu, so the gun starts with the unlimited count; switching it off
// must bring that down to the real clip size.
TEST_F(UIManagerTest, InfiniteFireSwitchedOffOnTheGunScreenRefillsTheClip) {
  ASSERT_TRUE(Click(layout::SettingsButton(3)));
  ASSERT_TRUE(Click(layout::GunButton(3)));
  ASSERT_TRUE(Click(layout::SettingsButton(3)));
  auto* weapon = ui().weaponSimulator->currentWeapon;
  ASSERT_NE(weapon, nullptr);
  const int clip = weapon->gunInfo.clipSize;
  // Keeps clip - 1 below from becoming a negative bullet number.
  ASSERT_GT(clip, 0);
  EXPECT_EQ(weapon->remainingBullets, clip);
  // Bullet objects count from zero: a clip of 7 ends at Bullet6, and Bullet7 must not show.
  EXPECT_TRUE(Shown("Bullet" + std::to_string(clip - 1)));
  EXPECT_FALSE(Shown("Bullet" + std::to_string(clip)));

  // And on again: the display goes, the weapon never runs dry.
  ASSERT_TRUE(Click(layout::SettingsButton(3)));
  EXPECT_FALSE(Shown("Bullet0"));
  EXPECT_EQ(weapon->remainingBullets, std::numeric_limits<std::int32_t>::max());
}

TEST_F(UIManagerTest, EveryWayBackCountsAndRemovesTheWeapon) {
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(Click(layout::GunButton(i)));
    ASSERT_NE(ui().weaponSimulator->currentWeapon, nullptr);
    ASSERT_TRUE(Click(layout::kBackButton));
    EXPECT_TRUE(Shown(layout::kMenuCanvas));
    EXPECT_FALSE(Shown(layout::kGunCanvas));
    EXPECT_EQ(ui().weaponSimulator->currentWeapon, nullptr);
    // A cleared pointer alone could hide a weapon object left in the scene, so the engine is
    // searched as well.
    EXPECT_EQ(engine().findObjectOfType<Weapon>(), nullptr);
  }
  EXPECT_EQ(ui().backButtonPressCounter, 3);
  const auto lines = LogLines();
  EXPECT_TRUE(Contains(lines, "Back Button Pressed: 1 times"));
  EXPECT_TRUE(Contains(lines, "Back Button Pressed: 3 times"));
}

struct FireModeCase {
  const char* toggle;
  bool single, autoFire, burst;
};

class FireModeTest : public MainMenuFixture, public ::testing::WithParamInterface<FireModeCase> {};

// Each starting mode is tapped first, so the result cannot depend on which mode was on before.
// Where the start equals the tested mode, it is simply tapped three times.
TEST_P(FireModeTest, TheTappedModeIsTheOnlyOneOn) {
  const auto& c = GetParam();
  ASSERT_TRUE(Click(layout::GunButton(0)));
  // From each other mode, and tapping the mode that is already on keeps it.
  for (const char* from : {layout::kAutoFireToggle, layout::kBurstToggle, layout::kSingleToggle}) {
    ASSERT_TRUE(Tap(from));
    ASSERT_TRUE(Tap(c.toggle));
    ASSERT_TRUE(Tap(c.toggle));
    EXPECT_EQ(UIManager::singleFire, c.single) << "from " << from;
    EXPECT_EQ(UIManager::autoFire, c.autoFire) << "from " << from;
    EXPECT_EQ(UIManager::burstFire, c.burst) << "from " << from;
    EXPECT_TRUE(Find(c.toggle)->getComponent<platform::Toggle>()->isOn());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FireModeTest,
                         ::testing::Values(FireModeCase{layout::kSingleToggle, true, false, false},
                                           FireModeCase{layout::kAutoFireToggle, false, true,
                                                        false},
                                           FireModeCase{layout::kBurstToggle, false, false, true}));

// A trigger held or a burst begun in one mode does not survive a change of mode: coming back
// to the mode later fires nothing without a new press.
TEST_F(UIManagerTest, ModeChangeReleasesTheTrigger) {
  struct Case {
    const char* pressed;
    const char* switchedTo;
  };
  // Single fire appears only as a target, since the test needs a mode that goes on firing after
  // the first shot.
  const Case cases[] = {{layout::kAutoFireToggle, layout::kSingleToggle},
                        {layout::kAutoFireToggle, layout::kBurstToggle},
                        {layout::kBurstToggle, layout::kSingleToggle},
                        {layout::kBurstToggle, layout::kAutoFireToggle}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pressed) + " then " + c.switchedTo);
    ASSERT_TRUE(Click(layout::GunButton(20)));
    ASSERT_TRUE(Tap(c.pressed));
    Run(0.2);
    auto* weapon = ui().weaponSimulator->currentWeapon;
    ASSERT_NE(weapon, nullptr);
    auto* fireArea = Find(layout::kFireArea)->getComponent<platform::PointerArea>();
    // Compares as strings, since comparing the two char pointers would compare addresses.
    const bool burst = std::string(c.pressed) == layout::kBurstToggle;
    const std::int32_t full = weapon->remainingBullets;
    ASSERT_TRUE(fireArea->pointerDown());
    // A burst is released at once, so the shots that follow come from the burst itself; automatic
    // fire needs the trigger held.
    if (burst) fireArea->pointerUp();
    Run(0.15);
    // Requires at least two shots: with 30 rounds at the start, 28 or fewer must be left. One shot
    // would not prove that firing was still going on.
    ASSERT_LT(weapon->remainingBullets, full - 1) << "not firing before the change";
    ASSERT_TRUE(Tap(c.switchedTo));
    // Released only after the switch, so the mode changes while the trigger is still down.
    if (!burst) fireArea->pointerUp();
    const std::int32_t atChange = weapon->remainingBullets;
    Run(1);
    // Returning to the first mode is the real check: a trigger state kept from before would start
    // firing again during the run that follows.
    ASSERT_TRUE(Tap(c.pressed));
    Run(2);
    EXPECT_EQ(weapon->remainingBullets, atChange);
    // Back to the menu, so that the next case picks a gun afresh.
    ASSERT_TRUE(Click(layout::kBackButton));
  }
}

TEST_F(UIManagerTest, ShakeToggleFollowsItsState) {
  ASSERT_TRUE(Click(layout::GunButton(0)));
  ASSERT_TRUE(Tap(layout::kShakeToggle));
  EXPECT_TRUE(UIManager::canShake);
  ASSERT_TRUE(Tap(layout::kShakeToggle));
  EXPECT_FALSE(UIManager::canShake);
}

// Each button toggles its own panel and closes the other one when it opens, so both orders of
// opening are tried, then a second press on each.
TEST_F(UIManagerTest, BackgroundChooserAndLightScreenAreNeverOpenTogether) {
  ASSERT_TRUE(Click(layout::GunButton(0)));
  ASSERT_TRUE(Click(layout::kOpenBackgroundsButton));
  EXPECT_TRUE(Shown("Backgrounds"));
  ASSERT_TRUE(Click(layout::kToggleAddonButton));
  EXPECT_TRUE(Shown("LightScreen"));
  EXPECT_FALSE(Shown("Backgrounds"));
  ASSERT_TRUE(Click(layout::kOpenBackgroundsButton));
  EXPECT_TRUE(Shown("Backgrounds"));
  EXPECT_FALSE(Shown("LightScreen"));
  ASSERT_TRUE(Click(layout::kOpenBackgroundsButton));
  EXPECT_FALSE(Shown("Backgrounds"));
  ASSERT_TRUE(Click(layout::kToggleAddonButton));
  ASSERT_TRUE(Click(layout::kToggleAddonButton));
  EXPECT_FALSE(Shown("LightScreen"));

  // Leaving the screen closes whichever is open.
  ASSERT_TRUE(Click(layout::kToggleAddonButton));
  ASSERT_TRUE(Click(layout::kBackButton));
  ASSERT_TRUE(Click(layout::GunButton(0)));
  EXPECT_FALSE(Shown("LightScreen"));
  EXPECT_FALSE(Shown("Backgrounds"));
}

TEST_F(UIManagerTest, ScreenButtonsHideAndComeBackTogether) {
  ASSERT_TRUE(Click(layout::GunButton(0)));
  ASSERT_TRUE(Click(layout::kToggleButtonsButton));
  EXPECT_FALSE(ui().areSimulationButtonsActive);
  for (auto* object : ui().simulationButtons) EXPECT_FALSE(object->activeSelf()) << object->name();
  // The back button is among the hidden ones, so a click on it must be refused; the toggle button
  // itself has to stay usable to bring them back.
  EXPECT_FALSE(Click(layout::kBackButton));
  ASSERT_TRUE(Click(layout::kToggleButtonsButton));
  for (auto* object : ui().simulationButtons) EXPECT_TRUE(object->activeSelf()) << object->name();
}

TEST_F(UIManagerTest, InfoCardShowsTheCurrentWeaponsRecord) {
  ASSERT_TRUE(Click(layout::GunButton(3)));
  ASSERT_TRUE(Click(layout::kGunsInfoButton));
  ASSERT_TRUE(Shown(layout::kGunsInfoCanvas));
  const auto* weapon = ui().weaponSimulator->currentWeapon;
  ASSERT_NE(weapon, nullptr);
  // Compared with the weapon's own record instead of a fixed name, so the test holds when the gun
  // data changes.
  EXPECT_EQ(Find("GunName")->getComponent<platform::Text>()->text(), weapon->gunInfo.gunName);
  ASSERT_TRUE(Click(layout::kGunsInfoCloseButton));
  EXPECT_FALSE(Shown(layout::kGunsInfoCanvas));
}

// Left open on the way back, the card would come back over the next gun with the old record.
TEST_F(UIManagerTest, InfoCardClosesOnTheWayBack) {
  ASSERT_TRUE(Click(layout::GunButton(3)));
  ASSERT_TRUE(Click(layout::kGunsInfoButton));
  ASSERT_TRUE(Shown(layout::kGunsInfoCanvas));
  ASSERT_TRUE(Click(layout::kBackButton));
  // Asks for the card's own flag, because a card hidden only through a parent would reappear with
  // it.
  EXPECT_FALSE(ui().gunsInfoCanvas->activeSelf());
  ASSERT_TRUE(Click(layout::GunButton(5)));
  EXPECT_FALSE(Shown(layout::kGunsInfoCanvas));
}

}  // namespace
