#pragma once

class AppSettings;
class FirebaseManager;

namespace platform {
class AdmobNetwork;
class AppUpdateService;
class AttributionService;
class ConsentService;
class FirebaseMessaging;
class HttpClient;
class MaxNetwork;
class ReviewService;
class Screen;
class SecondAnalytics;
}  // namespace platform

// What the first scene hands to the monetisation layer it creates. Empty members: the layer
// runs without that service (and logs so).
struct SplashServices {
  const AppSettings* settings = nullptr;
  platform::ConsentService* consent = nullptr;
  FirebaseManager* firebaseManager = nullptr;
  platform::AdmobNetwork* admob = nullptr;
  platform::MaxNetwork* max = nullptr;
  platform::SecondAnalytics* byteBrew = nullptr;
  platform::AttributionService* attribution = nullptr;
  platform::FirebaseMessaging* messaging = nullptr;
  platform::ReviewService* review = nullptr;
  platform::AppUpdateService* appUpdate = nullptr;
  const platform::Screen* screen = nullptr;
  // The one-time country lookup is a real web request; only a launch that asks for it gets the
  // object (a scenario naming `CountryLookupBaseUrl`), so ordinary runs stay offline and
  // repeatable.
  bool countryLookup = false;
  platform::HttpClient* http = nullptr;  // null: the lookup makes its own client
};
