/*
 * Copies a gun record onto the card's labels and image, skipping those that are not set.
 */
#include "game/GunsInfoSetter.h"

#include "game/GunInfo.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace {
void Put(platform::Text* label, const std::string& text) {
  if (label) label->setText(text);
}
}  // namespace

void GunsInfoSetter::SetGunsInfo(const GunInfo& gunInfo) {
  Put(gunNameText, gunInfo.gunName);
  Put(placeOfOriginText, gunInfo.placeOfOrigin);
  Put(inServiceText, gunInfo.inService);
  Put(designedText, gunInfo.designed);
  Put(lengthText, gunInfo.length);
  if (!gunImage) return;
  gunImage->setSprite(gunInfo.gunSprite);
  // With the default sizes, a bomb is scaled to 0.75 and another gun to 1.45 on each axis.
  const float factor = gunInfo.isBomb ? bombImageSize : defaultGunImageSize;
  gunImage->gameObject().setLocalScale({factor, factor, factor});
  gunImage->setNativeSize();
}
