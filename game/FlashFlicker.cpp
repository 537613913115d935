/*
 * Keeps one object alive across scene loads and forwards toast and torch calls by method name to
 * an Android plug-in object. InitializePlugin has to run first: it creates that object and hands
 * the current activity to the plug-in class. Until it succeeds, the other calls only log a line.
 */
#include "game/FlashFlicker.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void FlashFlicker::awake() {
  if (instance && instance != this) {
    engine().destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().setSurvivesSceneLoad(true);
}

void FlashFlicker::onDestroy() {
  // A duplicate destroyed by awake also ends up here and must not clear the pointer to the one
  // that stays.
  if (instance == this) instance = nullptr;
}

void FlashFlicker::InitializePlugin() {
  platform::Logger& log = engine().log();
  platform::AndroidBridge& android = engine().android();
  log.info("get current activity");
  currentActivity = android.getStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
  log.info("got current activity");
  log.info("get plugin instance");
  const platform::AndroidValue created = android.newObject(kPluginClass, {});
  if (const auto* object = std::get_if<platform::AndroidObject>(&created)) {
    activityInstance = *object;
  } else {
    // A repeated call that yields no object also drops the earlier instance.
    activityInstance.reset();
  }
  log.info("got plugin instance");
  if (!activityInstance) {
    log.info(kNoInstanceLine);
    return;
  }
  android.callStatic(kPluginClass, "receiveActivityInstance", {currentActivity});
  log.info("sent current activity to plugin");
}

void FlashFlicker::ShowToast() {
  CallPlugin("ShowToast");
}

void FlashFlicker::TurnOnFlash() {
  CallPlugin("TurnOnTorch");
}

void FlashFlicker::TurnOffFlash() {
  CallPlugin("TurnOffTorch");
}

void FlashFlicker::CallPlugin(const char* method) {
  if (!activityInstance) {
    engine().log().info(kNoInstanceLine);
    return;
  }
  engine().android().call(*activityInstance, method, {});
}
