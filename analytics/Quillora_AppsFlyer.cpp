/*
 * Starts the attribution service and hands it ad payments, extra events and push tokens. The scene
 * object registers itself in awake, initAppsFlyer then configures and starts the service, and only
 * after both do the two revenue methods report anything; before that they log a message and
 * return. Replies from the service come back through the subscribed lambdas and the listener
 * methods, which log them or pass them on. Both service pointers are borrowed, and either may be
 * null.
 */
#include "analytics/Quillora_AppsFlyer.h"

#include <string>

#include "monetisation/Quillora.h"
#include "platform/FirebaseMessaging.h"
#include "platform/GameObject.h"

namespace {

constexpr const char* kNotStarted =
    "Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in Scene";
constexpr const char* kTracked = "MMP Request Data Log Successful for Max Impression Data";

}  // namespace

// The bare object is created at most once and kept in bare_. When a scene object wakes it replaces
// the bare one here, and after that object's onDestroy the next call falls back to bare_. Callers
// should therefore ask again rather than keep the reference.
Quillora_AppsFlyer& Quillora_AppsFlyer::Instance() {
  if (_Instance == nullptr) {
    if (!bare_) bare_ = std::make_unique<Quillora_AppsFlyer>();
    _Instance = bare_.get();
  }
  return *_Instance;
}

// Without a facade the message is dropped.
void Quillora_AppsFlyer::facadeLog(const std::string& msg) {
  if (Quillora* facade = Quillora::Instance()) facade->log(msg);
}

void Quillora_AppsFlyer::awake() {
  _Instance = this;
  ObjAddedToScene = true;
  gameObject().setSurvivesSceneLoad(true);
}

// Clearing the shared flag silences the subscriptions made in update and initAppsFlyer, which may
// still be held by the services.
void Quillora_AppsFlyer::onDestroy() {
  *alive_ = false;
  // A newer object may have registered itself in its own awake; that registration must stay.
  if (_Instance == this) _Instance = nullptr;
}

void Quillora_AppsFlyer::update() {
  if (callbackNotSet) return;
  callbackNotSet = true;
  if (attribution_ == nullptr) return;
  // The lambda may be called after this component has gone, so it checks the flag before touching
  // this. lock() fails once the component is destroyed, and *a is false in the time between
  // onDestroy and destruction.
  std::weak_ptr<bool> alive = alive_;
  attribution_->subscribeRequestResponse([this, alive](int statusCode) {
    if (auto a = alive.lock(); a && *a) AppsFlyerOnRequestResponse(statusCode);
  });
}

// The order matters: the debug setting and the consent data are given before initSDK and startSDK,
// and AppsFlyerInit_Sent goes up last, so the early returns leave tracking off.
void Quillora_AppsFlyer::initAppsFlyer(bool firebaseAvailable) {
  if (!ObjAddedToScene) {
    facadeLog("AppsFlyer Obj is Not Added to Scene.");
    return;
  }
  callbackNotSet = true;
  if (attribution_ == nullptr) {
    facadeLog("AppsFlyer service is missing. AppsFlyer is not started.");
    return;
  }
  const Quillora* facade = Quillora::Instance();
  // With no facade, test mode counts as off and the app as not child-directed.
  const bool testMode = facade != nullptr && facade->isTestModeEnabled;
  attribution_->setIsDebug(testMode);
  if (facade != nullptr && facade->isChildDirected) {
    attribution_->enableTCFDataCollection(false);
    attribution_->setConsentData(platform::AttributionConsent{true, false, false});
  }
  // Passing this makes the component the listener for the four conversion and attribution
  // callbacks below.
  attribution_->initSDK(AppsFlyerDevKey, ItunesID, this);
  attribution_->startSDK();
  attribution_->startAdRevenue();
  attribution_->setAdRevenueDebug(testMode);
  if (firebaseAvailable && messaging_ != nullptr) {
    std::weak_ptr<bool> alive = alive_;
    messaging_->subscribeTokenReceived([this, alive](const std::string& token) {
      if (auto a = alive.lock(); a && *a) OnTokenReceived(token);
    });
  }
  // No guard of its own: a second call runs the sequence again.
  AppsFlyerInit_Sent = true;
}

// True also guarantees that attribution_ is not null, which the revenue methods and sendAdView
// rely on.
bool Quillora_AppsFlyer::canTrack() const {
  return AppsFlyerInit_Sent && ObjAddedToScene && attribution_ != nullptr;
}

// Uses attribution_ without a check, so call it only after canTrack has returned true.
void Quillora_AppsFlyer::sendAdView(AdFormats adFormat) {
  const Quillora* facade = Quillora::Instance();
  if (facade == nullptr || !facade->LogAFExtraEvents) return;
  switch (adFormat) {
    case AdFormats::OpenAd:
    case AdFormats::Interestitial:
    case AdFormats::RewardedVideo:
    case AdFormats::RewardedInterestitial:
      attribution_->sendEvent("af_ad_view",
                              {{"ad_type", std::string(FirebaseManager::name(adFormat))}});
      break;
    default:
      break;  // banners and medium rectangles are not ad views
  }
}

// The amount goes out unchanged and is labelled USD, while trackAdmobRevenue sends the currency
// code it was given.
void Quillora_AppsFlyer::trackMaxRevenue(const platform::MaxAdInfo& impressionData,
                                         AdFormats adFormat) {
  if (!canTrack()) {
    facadeLog(kNotStarted);
    return;
  }
  attribution_->logAdRevenue(
      {impressionData.networkName,
       platform::AttributionMediationNetwork::ApplovinMax,
       "USD",
       impressionData.revenue,
       {{"ad_unit", impressionData.adUnitId}, {"ad_type", impressionData.format}}});
  sendAdView(adFormat);
  facadeLog(kTracked);
}

// The amount arrives in millionths of a currency unit: 1250000 micros are reported as 1.25.
void Quillora_AppsFlyer::trackAdmobRevenue(const platform::AdmobPaidValue& adValue,
                                           AdFormats adFormat) {
  if (!canTrack()) {
    facadeLog(kNotStarted);
    return;
  }
  // Single precision, as the payment is reported to Firebase.
  const float revenue = static_cast<float>(adValue.micros) / 1000000.0f;
  attribution_->logAdRevenue({"Admob",
                              platform::AttributionMediationNetwork::GoogleAdMob,
                              adValue.currencyCode,
                              static_cast<double>(revenue),
                              {{"ad_type", std::string(FirebaseManager::name(adFormat))}}});
  sendAdView(adFormat);
  facadeLog(kTracked);
}

void Quillora_AppsFlyer::sendEvent(const std::string& eventName,
                                   const platform::AttributionParameters& values) {
  if (attribution_ != nullptr) attribution_->sendEvent(eventName, values);
}

// ---- Callbacks of the services.

void Quillora_AppsFlyer::onConversionDataSuccess(const std::string& conversionData) {
  if (attribution_ != nullptr)
    attribution_->logFromMethod("onConversionDataSuccess", conversionData);
}

void Quillora_AppsFlyer::onConversionDataFail(const std::string& error) {
  if (attribution_ != nullptr) attribution_->logFromMethod("onConversionDataFail", error);
}

void Quillora_AppsFlyer::onAppOpenAttribution(const std::string& attributionData) {
  if (attribution_ == nullptr) return;
  attribution_->logFromMethod(
      "onAppOpenAttribution: This method was replaced by UDL. This is a fake call.",
      attributionData);
}

void Quillora_AppsFlyer::onAppOpenAttributionFailure(const std::string& error) {
  if (attribution_ == nullptr) return;
  attribution_->logFromMethod(
      "onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call.", error);
}

void Quillora_AppsFlyer::AppsFlyerOnRequestResponse(int statusCode) {
  const std::string code = std::to_string(statusCode);
  if (attribution_ != nullptr) {
    attribution_->logFromMethod("AppsFlyerOnRequestResponse", " status code " + code);
  }
  facadeLog("AppsFlyerOnRequestResponse status code " + code);
}

void Quillora_AppsFlyer::OnTokenReceived(const std::string& token) {
  if (attribution_ != nullptr) attribution_->updateServerUninstallToken(token);
}
