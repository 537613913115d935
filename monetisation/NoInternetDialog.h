#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
class Screen;
}  // namespace platform

// The no-internet dialog's script: shows the panel for the screen's orientation and answers the
// retry and quit buttons.
class NoInternetDialog : public platform::Component {
 public:
  platform::GameObject* landscape = nullptr;
  platform::GameObject* portrait = nullptr;
  const platform::Screen* screen = nullptr;  // none: portrait

  void onEnable() override;
  void retry();
  void quite();

 private:
  platform::GameObject* currentPanel() const;
  bool isLandscapeLeft() const;
};
