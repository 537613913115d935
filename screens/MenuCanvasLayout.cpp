/*
 * Builds the menu canvas with a two-column grid of gun buttons. Each button's record is loaded
 * here, while its picture and texts stay empty until GunItem::start() copies them from the record.
 * A press is handled by GunItem too, so the buttons are made without a click handler.
 */
#include "screens/MenuCanvasLayout.h"

#include "game/GunInfoLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/AllWeaponButtons.h"
#include "screens/GunItem.h"
#include "screens/LayoutNames.h"
#include "screens/ONMenuEnable.h"
#include "screens/ProceduralSprites.h"
#include "screens/UIManager.h"
#include "screens/UiFactory.h"

namespace screens {

namespace {

constexpr int kColumns = 2;
constexpr float kCellWidth = 480;
constexpr float kCellHeight = 320;

GunItem& BuildGunButton(platform::Engine& engine, platform::GameObject& grid, int gunId) {
  // Integer division gives the row and the remainder the column, filled left to right and then
  // down. Gun 5 is in column 1, row 2, at (480, -640).
  const platform::Vec3 cell{(gunId % kColumns) * kCellWidth, -(gunId / kColumns) * kCellHeight, 0};
  auto& button = MakeButton(engine, layout::GunButton(gunId), &grid,
                            PlainSprite("gun_button_frame", 460, 300, "#20262e"), nullptr, cell);
  auto& item = button.gameObject().addComponent<GunItem>();
  item.gunId = gunId;
  // The id appears twice, and the folder name has a space: gun 5 is "GunsInfos/Weapon 5/Weapon_5".
  const std::string path =
      "GunsInfos/Weapon " + std::to_string(gunId) + "/Weapon_" + std::to_string(gunId);
  // The record may be empty; the button is still built, and GunItem logs the gap when it starts
  // and again on a press.
  item.gunInfo = GunInfoLoader::Load(engine.resources(), path, engine.log());
  // Filled from the record when the button starts.
  item.thumbnail = &MakePanel(engine, "Thumbnail", &button.gameObject(), {0, 30, 0})
                        .addComponent<platform::Image>();
  item.nameText = &MakeText(engine, "Name", &button.gameObject(), "", {0, -110, 0});
  item.clipSizeText = &MakeText(engine, "ClipSize", &button.gameObject(), "", {180, -110, 0});
  return item;
}

}  // namespace

void BuildMenuCanvas(platform::Engine& engine, UIManager& ui) {
  auto& canvas = MakePanel(engine, layout::kMenuCanvas, nullptr);
  auto& back = canvas.addComponent<platform::Image>();
  back.setSprite(PlainSprite("menu_back", 1080, 1920, "#0e1116"));
  back.setNativeSize();  // the whole screen, as the gun screen's background

  MakeText(engine, "Title", &canvas, "Choose your gun", {0, 880, 0});
  // The offset of -240 is half a cell's width, so the two columns stand at -240 and 240 on the
  // canvas.
  auto& grid = MakePanel(engine, "GunGrid", &canvas, {-240, 700, 0});
  auto& buttons = grid.addComponent<AllWeaponButtons>();
  for (int gunId = 0; gunId < kGunCount; ++gunId) {
    // Pushed in id order, so a button's index in the list is its gun id.
    buttons.allWeaponButtons.push_back(&BuildGunButton(engine, grid, gunId));
  }
  canvas.addComponent<ONMenuEnable>();
  ui.menuCanvas = &canvas;
}

}  // namespace screens
