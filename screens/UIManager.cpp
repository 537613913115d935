/*
 * Switches between the menu and the gun screen and turns button presses into changes of the shared
 * play switches, panels and saved background. Start shows the menu and restores the background;
 * SelectWeapon opens the gun screen, and BackToMenu undoes it. Gun work goes to WeaponSimulator,
 * while events and ads go through the ScreenEvents functions. Layout pointers are checked before
 * use, so a scene with parts left out still runs.
 */
#include "screens/UIManager.h"

#include <fmt/format.h>

#include "game/GunsInfoSetter.h"
#include "game/Weapon.h"
#include "game/WeaponSimulator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/AddonSetter.h"
#include "screens/ScreenEvents.h"

namespace {

// A null object is skipped, which lets callers pass optional layout fields directly.
void Show(platform::GameObject* object, bool show) {
  if (object != nullptr) object->setActive(show);
}

// Reads the object's own flag, not its parents'. A missing object counts as hidden.
bool Showing(const platform::GameObject* object) {
  return object != nullptr && object->activeSelf();
}

}  // namespace

void UIManager::awake() {
  instance_ = this;
  MakeCurrent();
}

// Clears the pointer only if it is still this object's, so a newer manager that has already woken
// stays registered.
void UIManager::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void UIManager::start() {
  Show(gunCanvas, false);
  Show(menuCanvas, true);
  auto& prefs = engine().prefs();
  // With nothing stored, the layout's own background stays and no id is written.
  if (prefs.hasKey(kBackgroundIdKey)) {
    // Any other kind of value reads as the fallback, which would choose (and store) a background.
    if (prefs.getInt(kBackgroundIdKey, 0) == prefs.getInt(kBackgroundIdKey, 1)) {
      // The check above reads the value with two fallbacks: a stored 3 gives 3 and 3, while text
      // gives 0 and 1 and is refused. SelectBackground then applies the id, stores it again and
      // logs its event.
      SelectBackground(prefs.getInt(kBackgroundIdKey));
    } else {
      engine().log().warning(
          fmt::format("UIManager: stored {} is not a whole number; ignored", kBackgroundIdKey));
    }
  }
  screens::ShowMenuBanner();
  screens::LogScreenEvent("MainMenu");
}

void UIManager::SelectWeapon(int weaponId, const std::string& skinId) {
  Show(gunCanvas, true);
  Show(menuCanvas, false);
  if (weaponSimulator != nullptr) weaponSimulator->InitializeWeapon(weaponId, skinId);
}

// Closes the pickers and the card as well as the canvas, so that the next gun does not open with
// one of them still showing. The weapon is cleaned before the canvas is hidden, and the ad is
// requested once the menu is up.
void UIManager::BackToMenu() {
  Show(backgroundsObject, false);
  Show(lightScreen, false);
  // The card is filled only when it opens: left open, it would show this gun over the next one.
  Show(gunsInfoCanvas, false);
  ++backButtonPressCounter;
  CleanWeapon();
  Show(gunCanvas, false);
  Show(menuCanvas, true);
  if (weaponSimulator != nullptr) weaponSimulator->StopCountDown();
  engine().log().info(fmt::format("Back Button Pressed: {0} times", backButtonPressCounter));
  screens::ShowScreenInterstitial(Placeholders::GamePlay);
  screens::LogScreenEvent("BackToMenu");
}

// With 5 sprites, ids 0 to 4 pass; -1 or 5 is logged and changes nothing, including the stored id.
// A valid choice also closes the picker.
void UIManager::SelectBackground(int bgid) {
  if (bgid < 0 || bgid >= static_cast<int>(backgroundSprites.size())) {
    // A stored choice an update no longer has is no fault of this run.
    engine().log().warning(fmt::format("UIManager: no background with id {}; ignored", bgid));
    return;
  }
  engine().prefs().setInt(kBackgroundIdKey, bgid);
  if (backgroundImage != nullptr) backgroundImage->setSprite(backgroundSprites[bgid]);
  Show(backgroundsObject, false);
  screens::LogScreenEvent(fmt::format("Select_Background{}", bgid));
}

// The background picker and the light screen exclude each other: opening one closes the other. The
// event is logged on closing too.
void UIManager::OpenBackgrounds() {
  if (Showing(backgroundsObject)) {
    Show(backgroundsObject, false);
  } else {
    Show(backgroundsObject, true);
    Show(lightScreen, false);
  }
  screens::LogScreenEvent("Open_Backgrounds");
}

void UIManager::ToggleAddonScreen() {
  if (Showing(lightScreen)) {
    Show(lightScreen, false);
  } else {
    Show(lightScreen, true);
    Show(backgroundsObject, false);
  }
  screens::LogScreenEvent("Open_Light_Screen");
}

void UIManager::ToggleSimulationButtons() {
  areSimulationButtonsActive = !areSimulationButtonsActive;
  for (auto* object : simulationButtons) {
    // The options button needs both flags. After SetActiveOptionsButtons(false), showing the
    // buttons again brings back the others and leaves this one hidden.
    Show(object, areSimulationButtonsActive && (object != optionsButtons || optionsButtonsAllowed));
  }
  screens::LogScreenEvent("Toggle_Simulation_Buttons");
}

// The card is refilled on each opening from the simulator's current weapon. With no weapon it
// still opens, with its previous content.
void UIManager::SetActiveGunsInfo(bool active) {
  Show(gunsInfoCanvas, active);
  if (!active || gunsInfoSetter == nullptr || weaponSimulator == nullptr) return;
  if (auto* weapon = weaponSimulator->currentWeapon) gunsInfoSetter->SetGunsInfo(weapon->gunInfo);
}

// Copies the toggle's state rather than flipping the flag, so the two cannot drift apart; a
// missing toggle means no shaking.
void UIManager::ShakeOnOff() {
  canShake = shakeToggle != nullptr && shakeToggle->isOn();
}

void UIManager::SetFireMode(bool single, bool autoMode, bool burst) {
  // Compared before the flags are overwritten. Choosing the mode already in use leaves a held
  // trigger alone.
  const bool changed = singleFire != single || autoFire != autoMode || burstFire != burst;
  singleFire = single;
  autoFire = autoMode;
  burstFire = burst;
  // A trigger held or a burst begun in the old mode would fire again once its mode came back.
  if (changed && weaponSimulator != nullptr) weaponSimulator->ReleaseTrigger();
}

// The argument is ignored: in an exclusive group the toggle switched on reports last, so the
// handler that runs last leaves its own mode on.
void UIManager::AutoFireOnOff(bool) {
  SetFireMode(false, true, false);
}
void UIManager::SingleShotOnOff(bool) {
  SetFireMode(true, false, false);
}
void UIManager::BrustFireOnOff(bool) {
  SetFireMode(false, false, true);
}

// The final call sets single fire whatever order the toggles' own handlers ran in, and also when
// the toggles are missing.
void UIManager::SetSingleModeManually() {
  if (singleToggle != nullptr) singleToggle->setIsOn(true);
  if (burstToggle != nullptr) burstToggle->setIsOn(false);
  if (autoFireToggle != nullptr) autoFireToggle->setIsOn(false);
  SingleShotOnOff(true);
}

// The numbers follow the order of the settings buttons. Each case flips its switch first, because
// the picture and the event name are taken from the new value.
void UIManager::ToggleSettingsButtonStates(int num) {
  switch (num) {
    case 0:
      doVibrate = !doVibrate;
      ShowSettingsPicture(num, doVibrate);
      screens::LogScreenEvent(doVibrate ? "Vibration_On" : "Vibration_Off");
      break;
    case 1:
      flashLight = !flashLight;
      ShowSettingsPicture(num, flashLight);
      screens::LogScreenEvent(flashLight ? "Flash_On" : "Flash_Off");
      break;
    case 2:
      effects = !effects;
      ShowSettingsPicture(num, effects);
      screens::LogScreenEvent(effects ? "Effects_On" : "Effects_Off");
      break;
    case 3:
      infinityFire = !infinityFire;
      ShowSettingsPicture(num, infinityFire);
      // The bullet pictures belong to the gun screen, so a change made from the menu leaves them
      // alone. Infinite fire removes them, and switching it off puts them back.
      if (GunScreenShowing() && weaponSimulator != nullptr) {
        if (infinityFire) {
          weaponSimulator->DestroyBulletImages();
        } else {
          weaponSimulator->SetBulletImages();
        }
      }
      screens::LogScreenEvent(infinityFire ? "Infinity_Fire_On" : "Infinity_Fire_Off");
      // Runs on either screen and after the flip, so the simulator sees the new infinityFire
      // value.
      if (weaponSimulator != nullptr) weaponSimulator->SetBulletsAmount();
      break;
    default:
      break;
  }
}

// Returns quietly when the lists are too short or the button is missing, so a switch still works
// in a scene without the settings bar.
void UIManager::ShowSettingsPicture(int num, bool on) {
  const auto& pictures = on ? OnSprite : offSprite;
  if (num >= static_cast<int>(SettingsSprites.size()) || num >= static_cast<int>(pictures.size()) ||
      SettingsSprites[num] == nullptr) {
    return;
  }
  if (auto* image = SettingsSprites[num]->gameObject().getComponent<platform::Image>()) {
    image->setSprite(pictures[num]);
  }
}

bool UIManager::GunScreenShowing() const {
  return Showing(gunCanvas);
}

void UIManager::SetAddon(int id) {
  if (auto* setter = AddonSetter::Instance()) setter->SetAddon(id);
}

void UIManager::RemoveAddon() {
  if (auto* setter = AddonSetter::Instance()) setter->RemoveAddon();
}

void UIManager::CleanWeapon() {
  if (weaponSimulator != nullptr) weaponSimulator->CleanWeapon();
}

// Remembers the choice as well as applying it, because ToggleSimulationButtons consults it later.
void UIManager::SetActiveOptionsButtons(bool active) {
  optionsButtonsAllowed = active;
  Show(optionsButtons, active);
}

void UIManager::SetActiveCountDownGO(bool active) {
  Show(CountDownGO, active);
}

void UIManager::SetCountDownText(const std::string& text) {
  if (countDownText != nullptr) countDownText->setText(text);
}
