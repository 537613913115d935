/*
 * Declares the component that shows a gun record through the labels and image it points to, with
 * separate image scales for bombs and other guns.
 */
#pragma once

#include "platform/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

struct GunInfo;

// The gun screen's information card.
class GunsInfoSetter : public platform::Component {
 public:
  // Each pointer may stay null; SetGunsInfo then skips that part.
  platform::Text* gunNameText = nullptr;
  platform::Text* placeOfOriginText = nullptr;
  platform::Text* inServiceText = nullptr;
  platform::Text* designedText = nullptr;
  platform::Text* lengthText = nullptr;
  platform::Image* gunImage = nullptr;
  float defaultGunImageSize = 1.45f;
  float bombImageSize = 0.75f;

  void SetGunsInfo(const GunInfo& gunInfo);
};
