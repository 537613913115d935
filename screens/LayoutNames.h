/*
 * Gives code that builds a scene object and code that finds it by name one shared spelling. Fixed
 * names are constants, and names of repeated objects are made from a prefix and an id. Changing a
 * string here changes the name for both sides at once, but not for a copy typed elsewhere as a
 * literal.
 */
#pragma once

#include <string>

// Names of the scene objects that the player (and the scenario runner) reaches by name.
namespace layout {

inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr const char* kMainMenuScene = "MainMenu";

// Ids count from 0 and are not padded: gun 7 gives "GunButton_7".
inline std::string GunButton(int gunId) {
  return "GunButton_" + std::to_string(gunId);
}
// Takes the skin's letter rather than a number: "A" gives "SkinButton_A".
inline std::string SkinButton(const std::string& skinId) {
  return "SkinButton_" + skinId;
}
inline std::string SettingsButton(int index) {
  return "SettingsButton_" + std::to_string(index);
}
// The id is also the index of the background's sprite in the UI manager's list.
inline std::string BackgroundButton(int id) {
  return "BackgroundButton_" + std::to_string(id);
}
// The id is also the index of the colour in the light screen's list.
inline std::string SetAddonButton(int id) {
  return "SetAddonButton_" + std::to_string(id);
}

inline constexpr const char* kFireArea = "FireArea";              // PointerArea
inline constexpr const char* kBackButton = "BackButton";          // Button
inline constexpr const char* kSingleToggle = "SingleToggle";      // Toggle
inline constexpr const char* kAutoFireToggle = "AutoFireToggle";  // Toggle
inline constexpr const char* kBurstToggle = "BurstToggle";        // Toggle
inline constexpr const char* kShakeToggle = "ShakeToggle";        // Toggle
inline constexpr const char* kOpenBackgroundsButton = "OpenBackgroundsButton";
inline constexpr const char* kToggleAddonButton = "ToggleAddonButton";
inline constexpr const char* kToggleButtonsButton = "ToggleSimulationButtonsButton";
inline constexpr const char* kGunsInfoButton = "GunsInfoButton";  // opens the card
inline constexpr const char* kGunsInfoCloseButton = "GunsInfoCloseButton";
inline constexpr const char* kRemoveAddonButton = "RemoveAddonButton";

// Screens.
inline constexpr const char* kMenuCanvas = "MenuCanvas";
inline constexpr const char* kGunCanvas = "GunCanvas";
inline constexpr const char* kGunsInfoCanvas = "GunsInfoCanvas";
inline constexpr const char* kInsideFlash = "InsideFlash";  // on-screen torch light
inline constexpr const char* kLightScreen = "LightScreen";  // the add-ons' full-screen colours

}  // namespace layout
