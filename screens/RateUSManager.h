#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

// The rating dialog: stars, the main button ("Not Now" until a star is chosen, then "Submit")
// and the close button.
class RateUSManager : public platform::Component {
 public:
  std::vector<platform::GameObject*> filledStars;  // first star first
  platform::Text* NotNowButtonTxt = nullptr;
  platform::Button* NotNowBtn = nullptr;
  platform::Button* CloseBtn = nullptr;
  platform::GameObject* parentObj = nullptr;
  std::int32_t mIndex = 0;

  void onEnable() override;
  void onDisable() override;

  void onRateClicked(std::int32_t index);
  void closePanel();
  void closeButtonPressed();

 private:
  void hide();
  // Buttons keep their listeners; these say whether each binding is on.
  bool closeBound_ = false;
  bool notNowBound_ = false;
  bool listenersAdded_ = false;
};
