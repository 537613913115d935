#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GunScreenState.h"
#include "platform/Component.h"
#include "platform/Media.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Toggle;
}  // namespace platform
class GunsInfoSetter;
class WeaponSimulator;

// Runs the main-menu scene: switches between the menu and the gun screen and handles the gun
// screen's buttons. The play switches are the static members of GunScreenState.
class UIManager : public platform::Component, public GunScreenState {
 public:
  static UIManager* Instance() { return instance_; }
  static constexpr const char* kBackgroundIdKey = "BackgroundID";

  // Layout.
  platform::GameObject* gunCanvas = nullptr;
  platform::GameObject* menuCanvas = nullptr;
  platform::GameObject* gunsInfoCanvas = nullptr;
  platform::Image* backgroundImage = nullptr;
  std::vector<platform::Sprite> backgroundSprites;
  std::vector<platform::Sprite> OnSprite;
  std::vector<platform::Sprite> offSprite;
  std::vector<platform::Button*> SettingsSprites;
  platform::GameObject* backgroundsObject = nullptr;
  std::vector<platform::GameObject*> simulationButtons;
  platform::GameObject* lightScreen = nullptr;
  platform::GameObject* optionsButtons = nullptr;
  WeaponSimulator* weaponSimulator = nullptr;
  GunsInfoSetter* gunsInfoSetter = nullptr;
  platform::Toggle* shakeToggle = nullptr;
  platform::Toggle* singleToggle = nullptr;
  platform::Toggle* burstToggle = nullptr;
  platform::Toggle* autoFireToggle = nullptr;

  // State.
  bool areSimulationButtonsActive = true;
  // The gun's own say on the fire-mode options (a bomb hides them); showing the simulation
  // buttons again must not bring them back over a bomb.
  bool optionsButtonsAllowed = true;
  std::int32_t backButtonPressCounter = 0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void SelectWeapon(int weaponId, const std::string& skinId);
  void BackToMenu();
  void SelectBackground(int bgid);
  void OpenBackgrounds();
  void ToggleAddonScreen();
  void ToggleSimulationButtons();
  void SetActiveGunsInfo(bool active);
  void ShakeOnOff();
  void AutoFireOnOff(bool af);
  void SingleShotOnOff(bool af);
  void BrustFireOnOff(bool af);
  void SetSingleModeManually();
  void ToggleSettingsButtonStates(int num);
  void SetAddon(int id);
  void RemoveAddon();
  void CleanWeapon();
  void SetActiveOptionsButtons(bool active);
  void SetActiveCountDownGO(bool active);
  void SetCountDownText(const std::string& text);

 private:
  void SetFireMode(bool single, bool autoMode, bool burst);
  void ShowSettingsPicture(int num, bool on);
  bool GunScreenShowing() const;

  static inline UIManager* instance_ = nullptr;
};
