#pragma once

#include "platform/Component.h"
#include "platform/FirebaseValues.h"

// The game's use of the remote-configuration hooks: four keys of its own and an after-fetch
// callback, registered with the facade before the first frame.
class SetFirebaseDefaults : public platform::Component {
 public:
  void start() override;

  // Static: the manager keeps the hooks for the run, longer than this scene object may live.
  static void setFirebaseRemoteDefaults(platform::RemoteDefaults& obj);
  static void fetchFirebaseRemoveValues();
  static void BtyeBrewRemoteSuccessMethod() {}
};
