/*
 * Hands a chosen gun to the skin buttons in separate steps: the id, the record for each button's
 * skin, then the picture. SetThumbnail reads what SetGunsInfo stored, so it has to run after it.
 */
#include "screens/SkinPanel.h"

#include "game/GunInfoLoader.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "screens/GunItem.h"

void SkinPanel::awake() {
  instance_ = this;
}

// The check keeps a newer panel registered when an older one is destroyed after the newer one
// woke.
void SkinPanel::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void SkinPanel::SetGunId(std::int32_t id) {
  for (auto* item : guns) {
    if (item != nullptr) item->gunId = id;
  }
}

void SkinPanel::SetGunsInfo(std::int32_t weaponId) {
  for (auto* item : guns) {
    if (item == nullptr) continue;
    // A missing or malformed record is logged by the loader and leaves the button empty.
    item->gunInfoInstance =
        GunInfoLoader::Load(engine().resources(),
                            GunInfoLoader::SkinRecordPath(weaponId, item->skinID), engine().log());
  }
}

void SkinPanel::SetThumbnail() {
  for (auto* item : guns) {
    if (item != nullptr && item->gunInfoInstance && item->thumbnail != nullptr) {
      item->thumbnail->setSprite(item->gunInfoInstance->gunSprite);
    }
  }
}
