#include "screens/SplashScene.h"

#include "monetisation/AppSettings.h"
#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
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
  layer.setActive(false);
  auto& facade = layer.addComponent<Quillora>();
  if (services.settings != nullptr) facade.applySceneSettings(*services.settings);
  facade.setConsentService(services.consent);
  if (services.firebaseManager != nullptr) facade.setFirebaseManager(services.firebaseManager);
  layer.setActive(true);

  splash.addComponent<SplashScreen>();
}
