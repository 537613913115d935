/*
 * Turns a press on a gun or skin button into a weapon on the gun screen. start() hooks the press
 * and fills a menu button from its record. StartGun() then sets the options for that record and
 * branches to StartSkin() or StartMenuGun(), which both select the weapon through the UI manager.
 * Without a record a press is logged and changes nothing.
 */
#include "screens/GunItem.h"

#include <fmt/format.h>

#include "game/WeaponSimulator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "screens/ScreenEvents.h"
#include "screens/SkinPanel.h"
#include "screens/UIManager.h"

void GunItem::start() {
  thisButton = gameObject().getComponent<platform::Button>();
  if (thisButton == nullptr) {
    engine().log().error(fmt::format("GunItem: {} has no button", gameObject().name()));
  } else {
    thisButton->addListener([this] { StartGun(); });
  }
  if (isSkinItem) return;  // the skin panel fills skin buttons

  gunInfoInstance = gunInfo;
  if (!gunInfoInstance) {
    engine().log().error(fmt::format("GunItem: gun {} has no record", gunId));
    return;
  }
  if (thumbnail != nullptr) thumbnail->setSprite(gunInfoInstance->gunSprite);
  if (nameText != nullptr) nameText->setText(gunInfoInstance->gunName);
  if (clipSizeText != nullptr) clipSizeText->setText(std::to_string(gunInfoInstance->clipSize));
}

void GunItem::StartGun() {
  auto* ui = UIManager::Instance();
  if (ui == nullptr) return;
  if (!gunInfoInstance) {
    engine().log().error(
        fmt::format("GunItem: gun {} skin {} has no record; nothing to show", gunId, skinID));
    return;
  }
  const GunInfo record = *gunInfoInstance;  // the panel may replace it below
  // A bomb hides the options buttons, so single mode is set here in place of whatever the last gun
  // used. Other weapons bring the buttons back.
  if (record.isBomb) {
    ui->SetActiveOptionsButtons(false);
    ui->SetSingleModeManually();
  } else {
    ui->SetActiveOptionsButtons(true);
  }
  if (isSkinItem) {
    StartSkin(record);
  } else {
    StartMenuGun(record);
  }
}

// Relies on StartGun() having checked that the manager exists.
void GunItem::StartSkin(const GunInfo& record) {
  auto* ui = UIManager::Instance();
  // A grenade's countdown belongs to the weapon that goes; left running it would count on
  // past zero with the new one.
  if (WeaponSimulator* simulator = ui->weaponSimulator; simulator && simulator->countingDown) {
    simulator->StopCountDown();
  }
  ui->CleanWeapon();
  ui->SelectWeapon(gunId, skinID);
  screens::LogScreenEvent("Skin_Selected_gunId_" + record.gunName + "_skinId_" + skinID);
}

// A menu gun starts with skin "A". The panel gets the gun id before SetThumbnail(), which takes no
// argument and so works from what the panel already holds.
void GunItem::StartMenuGun(const GunInfo& record) {
  UIManager::Instance()->SelectWeapon(gunId, "A");
  if (auto* panel = SkinPanel::Instance()) {
    panel->SetGunId(gunId);
    panel->SetGunsInfo(gunId);
    panel->SetThumbnail();
  }
  screens::LogScreenEvent("Gun_Selected" + record.gunName);
  screens::ShowScreenInterstitial(Placeholders::Default);
  // Counted before the event is logged, so the first choice of a run ends in "_1".
  ++GunSelectionCount;
  screens::LogScreenEvent(fmt::format("Gun_Selected_{}_{}", record.gunName, GunSelectionCount));
}
