#pragma once

#include <memory>
#include <string>

#include "analytics/FirebaseManager.h"
#include "platform/AdInfo.h"
#include "platform/AttributionService.h"
#include "platform/Component.h"

namespace platform {
class FirebaseMessaging;
}

// The link to the attribution service: its start with the consent data, every ad payment as ad
// revenue, the optional extra events and the uninstall token. A scene component that survives
// scene loads. Asking for the instance while no such object exists gives a bare one that belongs
// to no scene and refuses to start.
class Quillora_AppsFlyer : public platform::Component,
                           public platform::AttributionConversionListener {
 public:
  using AdFormats = FirebaseManager::AdFormats;

  static Quillora_AppsFlyer& Instance();

  // The services, handed in by whoever builds the scene (before the first frame).
  void setServices(platform::AttributionService* attribution,
                   platform::FirebaseMessaging* messaging) {
    attribution_ = attribution;
    messaging_ = messaging;
  }

  bool AppsFlyerInit_Sent = false;
  std::string AppsFlyerDevKey;  // a setting of the app; never logged
  std::string ItunesID;
  bool ObjAddedToScene = false;
  bool callbackNotSet = false;  // true once the response callback is registered

  void initAppsFlyer(bool firebaseAvailable);
  void trackMaxRevenue(const platform::MaxAdInfo& impressionData, AdFormats adFormat);
  void trackAdmobRevenue(const platform::AdmobPaidValue& adValue, AdFormats adFormat);
  // An attribution event straight to the service, started or not (the level event).
  void sendEvent(const std::string& eventName, const platform::AttributionParameters& values);

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;
  void AppsFlyerOnRequestResponse(int statusCode);
  void OnTokenReceived(const std::string& token);

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  bool canTrack() const;
  // The optional "af_ad_view" after a payment of a full-screen format.
  void sendAdView(AdFormats adFormat);
  static void facadeLog(const std::string& msg);

  static inline Quillora_AppsFlyer* _Instance = nullptr;
  static inline std::unique_ptr<Quillora_AppsFlyer> bare_;

  platform::AttributionService* attribution_ = nullptr;
  platform::FirebaseMessaging* messaging_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
