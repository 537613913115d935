#pragma once

#include "platform/Component.h"

// Runs the lifetime-value addition on the facade's object every frame that payments wait. The
// tracker adds it to the facade's object with the first payment.
class LifetimeValueStep : public platform::Component {
 public:
  void update() override;
};
