#pragma once

#include "platform/Component.h"

// The torch bridge for platforms without the plug-in: does nothing.
class MyAwesomeFlashlightIOS : public platform::Component {
 public:
  void TurnOn() {}
  void TurnOff() {}
  void SetTourchLevelFromUI(float /*level*/) {}
};
