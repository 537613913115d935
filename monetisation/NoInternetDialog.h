#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
}

// The no-internet dialog's script: shows the panel for the screen's orientation and answers the
// retry and quit buttons.
class NoInternetDialog : public platform::Component {
 public:
  platform::GameObject* landscape = nullptr;
  platform::GameObject* portrait = nullptr;

  void onEnable() override;
  void retry();
  void quite();

 private:
  platform::GameObject* currentPanel() const;
  // The engine reports no screen orientation yet, so the portrait panel is used until it does.
  bool isLandscapeLeft() const { return false; }
};
