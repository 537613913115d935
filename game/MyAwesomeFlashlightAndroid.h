#pragma once

#include <string>

#include "platform/Android.h"
#include "platform/Component.h"

namespace platform {
class GameObject;
}

// Switches the device torch through the flashlight plug-in; the weapon's torch.
class MyAwesomeFlashlightAndroid : public platform::Component {
 public:
  static constexpr const char* kPluginClass = "com.myflashlight.flashlightlib.Flashlight";

  platform::GameObject* insideFlash = nullptr;
  // The plug-in class, taken before the first frame.
  std::string javaObject;

  // The one created last, or null.
  static MyAwesomeFlashlightAndroid* Instance() { return instance_; }

  // Android failures are passed on to the caller.
  void TurnOn();
  void TurnOff();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  platform::AndroidValue CurrentActivity();
  void Switch(const char* method, bool on);
  platform::AndroidArgs switchArgs_;  // reused: a torch switch allocates nothing
  // Found on first use, so a switch skips the name lookups; invalid until found. The plug-in
  // ids belong to the class in idsClass_.
  platform::AndroidMemberId activityField_;
  platform::AndroidMemberId onMethod_;
  platform::AndroidMemberId offMethod_;
  std::string idsClass_;
  static inline MyAwesomeFlashlightAndroid* instance_ = nullptr;
};
