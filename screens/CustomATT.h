#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
class Screen;
}  // namespace platform

// The custom tracking-permission screen: landscape only with the device's left side down.
class CustomATT : public platform::Component {
 public:
  platform::GameObject* portait = nullptr;
  platform::GameObject* landscape = nullptr;
  const platform::Screen* screen = nullptr;  // none: portrait

  void start() override;
};
