/*
 * Builds two panels of the gun screen, both hidden at first and stored in the UI manager. One
 * offers backgrounds, the other fills the screen with a colour. In each, a loop index is both the
 * position in a list and the id its button sends to the manager, so the lists must be filled in id
 * order.
 */
#include "screens/GunScreenPanels.h"

#include <array>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/AddonSetter.h"
#include "screens/LayoutNames.h"
#include "screens/ProceduralSprites.h"
#include "screens/UIManager.h"
#include "screens/UiFactory.h"

namespace screens {

namespace {

// Top and bottom colours of each background.
constexpr std::array<std::pair<const char*, const char*>, kBackgroundCount> kBackdrops = {{
    {"#1b2631", "#0b0f14"},  // night
    {"#5d4037", "#3e2723"},  // wooden wall
    {"#607d8b", "#37474f"},  // concrete
    {"#33691e", "#1b5e20"},  // forest
    {"#b0bec5", "#eceff1"},  // snow
}};

// Colours of the light-screen add-ons.
constexpr std::array<const char*, kAddonCount> kAddonColors = {"#ffffff", "#ff1744", "#2979ff",
                                                               "#00e676"};

}  // namespace

// Each full-size backdrop goes into the manager's list, while its button shows a small copy.
void BuildBackgroundChooser(platform::Engine& engine, platform::GameObject& gunCanvas,
                            UIManager& ui) {
  auto& chooser = MakePanel(engine, "Backgrounds", &gunCanvas, {0, -600, 0});
  for (int id = 0; id < kBackgroundCount; ++id) {
    ui.backgroundSprites.push_back(BackdropSprite("background_" + std::to_string(id),
                                                  kBackdrops[id].first, kBackdrops[id].second));
    // A copy, so the stored sprite keeps its 1080 x 1920 size. The preview holds the same
    // proportions: 160 * 1920 / 1080 is about 284.
    auto preview = ui.backgroundSprites.back();
    preview.width = 160;
    preview.height = 284;
    // The id is captured by value because the loop variable changes and then ends. The five
    // buttons stand at x = -400 to 400, with 40 between previews 160 wide.
    MakeButton(engine, layout::BackgroundButton(id), &chooser, preview,
               [&ui, id] { ui.SelectBackground(id); }, {-400.0f + 200.0f * id, 0, 0});
  }
  chooser.setActive(false);
  ui.backgroundsObject = &chooser;
}

void BuildLightScreen(platform::Engine& engine, platform::GameObject& gunCanvas, UIManager& ui) {
  auto& screen = MakePanel(engine, layout::kLightScreen, &gunCanvas);
  auto& setter = screen.addComponent<AddonSetter>();
  for (int id = 0; id < kAddonCount; ++id) {
    // Full-screen and off at first; its index in the setter's list equals its id.
    auto& addon =
        MakeImage(engine, "Addon_" + std::to_string(id), &screen,
                  PlainSprite("light_" + std::to_string(id), 1080, 1920, kAddonColors[id]));
    addon.gameObject().setActive(false);
    setter.addons.push_back(&addon.gameObject());
    // x is -300, -150, 0 and 150, so the remove button at 300 takes the fifth place in the row.
    MakeButton(engine, layout::SetAddonButton(id), &screen,
               IconSprite("light_button_" + std::to_string(id), 96, "#212121", kAddonColors[id]),
               [&ui, id] { ui.SetAddon(id); }, {-300.0f + 150.0f * id, -800, 0});
  }
  MakeButton(engine, layout::kRemoveAddonButton, &screen,
             IconSprite("light_button_off", 96, "#212121", "#616161"), [&ui] { ui.RemoveAddon(); },
             {300, -800, 0});
  screen.setActive(false);
  ui.lightScreen = &screen;
}

}  // namespace screens
