/*
 * Builds the fire-mode panel and the shake switch on the gun canvas and wires them to the UI
 * manager. Toggles take their first state from the manager's static flags, and their pointers are
 * stored in it for later use.
 */
#include "screens/FireControlsLayout.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/LayoutNames.h"
#include "screens/ProceduralSprites.h"
#include "screens/UIManager.h"
#include "screens/UiFactory.h"

namespace screens {

void BuildFireControls(platform::Engine& engine, platform::GameObject& gunCanvas, UIManager& ui) {
  auto& options = MakePanel(engine, "FireModeOptions", &gunCanvas, {-420, -300, 0});
  auto& group = options.addComponent<platform::ToggleGroup>();

  // Makes one mode toggle; `name` serves both the object and its icon, and the three sit 110 units
  // apart.
  auto makeMode = [&](const char* name, const char* mark, float y, bool on,
                      void (UIManager::*handler)(bool)) -> platform::Toggle& {
    auto& toggle =
        MakeToggle(engine, name, &options, IconSprite(name, 96, "#263238", mark), {0, y, 0});
    // Set silently and before the listener is added, so building the screen does not trigger a
    // mode change.
    toggle.setIsOnWithoutNotify(on);
    toggle.setGroup(&group);
    // `handler` is copied because it is a parameter of this call; `ui` is held by reference and
    // must outlive the toggle.
    toggle.addListener([&ui, handler](bool value) { (ui.*handler)(value); });
    return toggle;
  };
  ui.singleToggle = &makeMode(layout::kSingleToggle, "#ffffff", 0, UIManager::singleFire,
                              &UIManager::SingleShotOnOff);
  ui.autoFireToggle = &makeMode(layout::kAutoFireToggle, "#ffb300", -110, UIManager::autoFire,
                                &UIManager::AutoFireOnOff);
  ui.burstToggle = &makeMode(layout::kBurstToggle, "#e53935", -220, UIManager::burstFire,
                             &UIManager::BrustFireOnOff);
  ui.optionsButtons = &options;

  auto& shake = MakeToggle(engine, layout::kShakeToggle, &gunCanvas,
                           IconSprite("shake", 96, "#263238", "#8e24aa"), {-420, -660, 0});
  shake.setIsOnWithoutNotify(UIManager::canShake);
  // The new value is dropped, since ShakeOnOff() takes none.
  shake.addListener([&ui](bool) { ui.ShakeOnOff(); });
  ui.shakeToggle = &shake;
}

}  // namespace screens
