#pragma once

class AppSettings;
class FirebaseManager;

namespace platform {
class AdmobNetwork;
class ConsentService;
class MaxNetwork;
}  // namespace platform

// What the first scene hands to the monetisation layer it creates. Empty members: the layer
// runs without that service (and logs so).
struct SplashServices {
  const AppSettings* settings = nullptr;
  platform::ConsentService* consent = nullptr;
  FirebaseManager* firebaseManager = nullptr;
  platform::AdmobNetwork* admob = nullptr;
  platform::MaxNetwork* max = nullptr;
};
