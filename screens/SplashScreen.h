#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

// Starts the monetisation layer once the first scene is up: one frame after its first one.
class SplashScreen : public platform::Component {
 public:
  void start() override;

 private:
  platform::Routine InitializeAdsSDK();
};
