#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace platform {
class GameObject;
class Screen;
}  // namespace platform

// The tracking-permission explainer: its layout for the orientation, the OK button and the
// status the permission service reports.
class ATTDialog : public platform::Component {
 public:
  platform::GameObject* portrait = nullptr;
  platform::GameObject* landscape = nullptr;
  const platform::Screen* screen = nullptr;  // none: portrait

  void start() override;
  void OKClicked();
  void AuthorizationTrackingReceived(std::int32_t status);
};
