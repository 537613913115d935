#include "game/MyAwesomeFlashlightAndroid.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void MyAwesomeFlashlightAndroid::awake() {
  instance_ = this;
}

void MyAwesomeFlashlightAndroid::start() {
  javaObject = kPluginClass;
}

void MyAwesomeFlashlightAndroid::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void MyAwesomeFlashlightAndroid::TurnOn() {
  Switch("on", true);
}

void MyAwesomeFlashlightAndroid::TurnOff() {
  Switch("off", false);
}

platform::AndroidValue MyAwesomeFlashlightAndroid::CurrentActivity() {
  // Read afresh each time: the activity can change while the app lives.
  return engine().android().getStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
}

void MyAwesomeFlashlightAndroid::Switch(const char* method, bool on) {
  if (javaObject.empty()) javaObject = kPluginClass;
  switchArgs_.resize(1);
  switchArgs_[0] = CurrentActivity();
  engine().android().callStatic(javaObject, method, switchArgs_);
  if (insideFlash) insideFlash->setActive(on);
}
