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
  platform::AndroidBridge& android = engine().android();
  if (!activityField_) {
    activityField_ =
        android.findStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
  }
  // Read afresh each time: the activity can change while the app lives.
  if (activityField_) return android.getStaticField(activityField_);
  // Not there (yet): by name, so the attempt is traced and fails as Android fails it.
  return android.getStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
}

void MyAwesomeFlashlightAndroid::Switch(const char* method, bool on) {
  if (javaObject.empty()) javaObject = kPluginClass;
  if (javaObject != idsClass_) {
    // Another plug-in class: the ids found for the old one name its members.
    idsClass_ = javaObject;
    onMethod_ = offMethod_ = {};
  }
  switchArgs_.resize(1);
  switchArgs_[0] = CurrentActivity();
  platform::AndroidBridge& android = engine().android();
  platform::AndroidMemberId& id = on ? onMethod_ : offMethod_;
  if (!id) id = android.findStaticMethod(javaObject, method);
  if (id) {
    android.callStatic(id, switchArgs_);
  } else {
    android.callStatic(javaObject, method, switchArgs_);
  }
  if (insideFlash) insideFlash->setActive(on);
}
