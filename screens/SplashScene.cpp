#include "screens/SplashScene.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "screens/SplashToMenuSwitch.h"

void BuildSplashScene(platform::Engine& engine) {
  auto& splash = engine.createObject("Splash");
  auto& logo = splash.addComponent<platform::Image>();
  logo.setSprite(platform::Sprite{
      "splash_logo", 512, 512,
      R"({"shapes":[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"color":"#101418"},)"
      R"({"kind":"ellipse","x":0.3,"y":0.3,"w":0.4,"h":0.4,"color":"#e0a030"}]})"});
  splash.addComponent<SplashToMenuSwitch>();
}
