/*
 * Builds the column of settings buttons and fills the sprite lists that UIManager later uses to
 * repaint them. One index, 0 to 3, ties together a button's name, colour, switch, sprites and
 * press handler.
 */
#include "screens/SettingsBarLayout.h"

#include <array>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/LayoutNames.h"
#include "screens/ProceduralSprites.h"
#include "screens/UIManager.h"
#include "screens/UiFactory.h"

namespace screens {

namespace {

// The order must match the cases in SwitchIsOn and UIManager::ToggleSettingsButtonStates, as the
// index is their sole link.
constexpr std::array<const char*, 4> kSettingNames = {"vibration", "flash", "effects", "infinity"};
constexpr std::array<const char*, 4> kMarkColors = {"#4fc3f7", "#fff176", "#ff8a65", "#81c784"};

bool SwitchIsOn(const UIManager& ui, int index) {
  switch (index) {
    case 0:
      return UIManager::doVibrate;
    case 1:
      return ui.flashLight;
    case 2:
      return ui.effects;
    default:
      return UIManager::infinityFire;
  }
}

}  // namespace

void BuildSettingsBar(platform::Engine& engine, UIManager& ui) {
  auto& bar = MakePanel(engine, "SettingsBar", nullptr, {400, 880, 0});
  for (int i = 0; i < static_cast<int>(kSettingNames.size()); ++i) {
    const std::string name = kSettingNames[i];
    // Appending puts entry i at index i only if the lists start empty, so build the bar once per
    // UIManager.
    ui.OnSprite.push_back(IconSprite(name + "_on", 96, "#2e7d32", kMarkColors[i]));
    ui.offSprite.push_back(IconSprite(name + "_off", 96, "#424242", "#9e9e9e"));
    const auto& picture = SwitchIsOn(ui, i) ? ui.OnSprite.back() : ui.offSprite.back();
    // The handler keeps a reference to ui, so ui must outlive the button's use.
    auto& button = MakeButton(engine, layout::SettingsButton(i), &bar, picture,
                              [&ui, i] { ui.ToggleSettingsButtonStates(i); },
                              {0, -110.0f * static_cast<float>(i), 0});
    ui.SettingsSprites.push_back(&button);
  }
}

}  // namespace screens
