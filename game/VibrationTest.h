#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

// Plays a fixed sequence of vibrations, five seconds apart, to try the device's vibrator.
class VibrationTest : public platform::Component {
 public:
  void start() override;

 private:
  platform::Routine Sequence();
};
