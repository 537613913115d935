#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
class Screen;
}  // namespace platform

// Shows the rating dialog's layout for the screen's orientation each time the dialog opens.
class RateUsOrientationManager : public platform::Component {
 public:
  platform::GameObject* LandscapeDialog = nullptr;
  platform::GameObject* PortraitDialog = nullptr;
  const platform::Screen* screen = nullptr;  // none: portrait

  void onEnable() override;
};
