#pragma once

#include "platform/Component.h"

// Reports the menu to analytics every time the object carrying it is shown.
class ONMenuEnable : public platform::Component {
 public:
  void onEnable() override;
};
