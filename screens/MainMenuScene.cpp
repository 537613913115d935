/*
 * Creates the UI manager first, because the builders take it by reference and fill it, then builds
 * the menu, the gun screen and the settings bar.
 */
#include "screens/MainMenuScene.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "screens/GunCanvasLayout.h"
#include "screens/MenuCanvasLayout.h"
#include "screens/SettingsBarLayout.h"
#include "screens/UIManager.h"

void BuildMainMenuScene(platform::Engine& engine) {
  auto& ui = engine.createObject("UIManager").addComponent<UIManager>();
  screens::BuildMenuCanvas(engine, ui);
  screens::BuildGunCanvas(engine, ui);
  screens::BuildSettingsBar(engine, ui);
}
