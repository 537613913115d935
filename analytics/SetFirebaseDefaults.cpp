/*
 * Registers static hooks with the remote-configuration manager and the facade when the scene
 * object starts. The defaults hook puts integer values into the table it is handed, and the
 * after-fetch hook only logs.
 */
#include "analytics/SetFirebaseDefaults.h"

#include <cstdint>

#include "analytics/FirebaseManager.h"
#include "monetisation/Quillora.h"

// With no facade, nothing is registered, not even with the manager.
void SetFirebaseDefaults::start() {
  Quillora* facade = Quillora::Instance();
  if (facade == nullptr) return;
  // Straight to the manager: the facade's forwarder still speaks the older hook type.
  FirebaseManager::Instance().setFirebaseRemoteValuesGameLogicFN(
      &SetFirebaseDefaults::setFirebaseRemoteDefaults,
      &SetFirebaseDefaults::fetchFirebaseRemoveValues);
  facade->setByteFuntionsForGameLogic(&SetFirebaseDefaults::BtyeBrewRemoteSuccessMethod);
}

void SetFirebaseDefaults::setFirebaseRemoteDefaults(platform::RemoteDefaults& obj) {
  FirebaseManager::Instance().log("customRemote");
  obj["Var`"] = std::int64_t{1};
  obj["Var1"] = std::int64_t{2};
  obj["Var2"] = std::int64_t{3};
  obj["Var3"] = std::int64_t{4};
  FirebaseManager::Instance().log("customRemote End");
}

// Reads no fetched value back.
void SetFirebaseDefaults::fetchFirebaseRemoveValues() {
  FirebaseManager::Instance().log("fetchRemoteValues");
}
