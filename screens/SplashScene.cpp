/*
 * Builds the first scene and hands each service to the component that uses it. The Quillora
 * facade, its ad controllers, the analytics helpers and the rating dialog are assembled under one
 * inactive layer object, which is switched on when their fields and links are set. The splash
 * screen component is added after that, since its routine looks the facade up and starts it. The
 * torch, reminder and optional country lookup objects stand outside the layer.
 */
#include "screens/SplashScene.h"

#include "ads/banners/AdmobBanners.h"
#include "ads/banners/MaxBanners.h"
#include "ads/interstitials/InterestitialsManager.h"
#include "ads/open_ads/AdmobOpenAds.h"
#include "ads/open_ads/MaxOpenAds.h"
#include "ads/rewarded/RVManager.h"
#include "ads/rv_inter/AdmobRVInter.h"
#include "analytics/ByteBrewHelper.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "game/FlashFlicker.h"
#include "monetisation/AppSettings.h"
#include "monetisation/Quillora.h"
#include "monetisation/ReviewAndUpdateBuilder.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "screens/CountrySpecificConditions.h"
#include "screens/DailyNotification.h"
#include "screens/RateUsDialogBuilder.h"
#include "screens/SplashScreen.h"

void BuildSplashScene(platform::Engine& engine, const SplashServices& services) {
  auto& splash = engine.createObject("Splash");
  auto& logo = splash.addComponent<platform::Image>();
  logo.setSprite(platform::Sprite{
      "splash_logo", 512, 512,
      R"({"shapes":[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"color":"#101418"},)"
      R"({"kind":"ellipse","x":0.3,"y":0.3,"w":0.4,"h":0.4,"color":"#e0a030"}]})"});

  // The facade reads its scene settings when it wakes, so they are in place first.
  auto& layer = engine.createObject("Quillora");
  // Holds back the wake-up of everything built under this object until setActive(true) further
  // down. A component that reads its fields on waking would otherwise find them empty.
  layer.setActive(false);
  auto& facade = layer.addComponent<Quillora>();
  if (services.settings != nullptr) facade.applySceneSettings(*services.settings);
  facade.setConsentService(services.consent);
  facade.setScreen(services.screen);
  if (services.firebaseManager != nullptr) facade.setFirebaseManager(services.firebaseManager);
  // The format controllers serve the facade for the whole run: they live under its object.
  engine.createObject("InterestitialsManager", &layer)
      .addComponent<InterestitialsManager>()
      .setNetworks(services.admob, services.max);
  engine.createObject("RVManager", &layer)
      .addComponent<RVManager>()
      .setNetworks(services.admob, services.max);
  // The rewarded interstitial wakes only when the start-up enables it on Google AdMob.
  auto& rvInter = engine.createObject("AdmobRVInter", &layer);
  // This object has its own inactive flag, so switching on the layer does not wake it. The facade
  // gets the pointer in RVInterObj to be able to do so later.
  rvInter.setActive(false);
  rvInter.addComponent<AdmobRVInter>().setNetwork(services.admob);
  facade.RVInterObj = &rvInter;
  // Covers the game behind an app-open ad; the controllers show and hide it.
  auto& backdrop = engine.createObject("OpenAdBG", &layer);
  // Off by its own flag too, so the black picture does not cover the splash when the layer is
  // switched on.
  backdrop.setActive(false);
  backdrop.addComponent<platform::Image>().setSprite(platform::Sprite{
      "open_ad_backdrop", 16, 16,
      R"({"shapes":[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"color":"#000000"}]})"});
  facade.OpenAdBG = &backdrop;
  // Both app-open controllers receive both networks, unlike the banner controllers below, which
  // get one each.
  engine.createObject("AdmobOpenAds", &layer)
      .addComponent<AdmobOpenAds>()
      .setNetworks(services.admob, services.max);
  engine.createObject("MaxOpenAds", &layer)
      .addComponent<MaxOpenAds>()
      .setNetworks(services.admob, services.max);
  auto& admobBanners = engine.createObject("AdmobBanners", &layer).addComponent<AdmobBanners>();
  admobBanners.setNetwork(services.admob);
  // The instance is looked up when an ad pays, not captured here, because the Quillora_AppsFlyer
  // object is created further down. The callback must not run before that object has woken.
  admobBanners.trackAdmobRevenue = [](const platform::AdmobPaidValue& value,
                                      FirebaseManager::AdFormats format) {
    Quillora_AppsFlyer::Instance().trackAdmobRevenue(value, format);
  };
  auto& maxBanners = engine.createObject("MaxBanners", &layer).addComponent<MaxBanners>();
  maxBanners.setNetwork(services.max);
  maxBanners.trackMaxRevenue = [](const platform::MaxAdInfo& info,
                                  FirebaseManager::AdFormats format) {
    Quillora_AppsFlyer::Instance().trackMaxRevenue(info, format);
  };

  // The second analytics service wakes when the facade enables it.
  auto& byteBrew = engine.createObject("ByteBrewHelper", &layer);
  // Kept off separately from the layer, so that activating the layer leaves this service asleep
  // until it is enabled through ByteBrewHelperObj.
  byteBrew.setActive(false);
  byteBrew.addComponent<ByteBrewHelper>().setService(services.byteBrew);
  facade.ByteBrewHelperObj = &byteBrew;
  auto& appsFlyer =
      engine.createObject("Quillora_AppsFlyer", &layer).addComponent<Quillora_AppsFlyer>();
  appsFlyer.setServices(services.attribution, services.messaging);
  // The key and the app id are copied while the layer is still inactive, so they are in place when
  // the component wakes. Without settings both keep their defaults.
  if (services.settings != nullptr) {
    appsFlyer.AppsFlyerDevKey = services.settings->AppsFlyerDevKey;
    appsFlyer.ItunesID = services.settings->ItunesID;
  }
  ReviewAndUpdateBuilder::build(engine, layer, services.review, services.appUpdate);
  facade.RateUsDialog = &RateUsDialogBuilder::build(engine, &layer, services.screen);
  // Everything above wakes here, apart from the objects with their own inactive flag. New facade
  // fields or controllers belong before this line.
  layer.setActive(true);

  // SplashScreen does nothing if it finds no facade when its routine resumes, so the layer is
  // already active by now.
  splash.addComponent<SplashScreen>();
  // The second torch bridge lives for the run; the layout binds its operations.
  engine.createObject("FlashFlicker").addComponent<FlashFlicker>();
  auto& reminder = engine.createObject("DailyNotification").addComponent<DailyNotification>();
  reminder.MessageText = "Your guns are loaded. Come back and fire!";
  // Without this flag the object is not created at all, so no lookup can start. Unlike the layer,
  // it is not held inactive, so the address and client arrive after the component is added.
  if (services.countryLookup) {
    auto& country =
        engine.createObject("CountrySpecificConditions").addComponent<CountrySpecificConditions>();
    if (services.settings != nullptr) {
      country.CountryLookupBaseUrl = services.settings->CountryLookupBaseUrl;
    }
    if (services.http != nullptr) country.setHttpClient(services.http);
  }
}
