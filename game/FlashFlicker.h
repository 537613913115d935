#pragma once

#include <optional>

#include "platform/Android.h"
#include "platform/Component.h"

// The second torch bridge (torch extension plug-in). One per run; survives scene loads.
class FlashFlicker : public platform::Component {
 public:
  static constexpr const char* kPluginClass = "com.zdk.torchlibrary.torchExtension";
  static constexpr const char* kNoInstanceLine = "activity instance is null.";

  platform::AndroidValue currentActivity;
  std::optional<platform::AndroidObject> activityInstance;

  static FlashFlicker* Instance() { return instance; }

  // Android failures are passed on to the caller.
  void InitializePlugin();
  void ShowToast();
  void TurnOnFlash();
  void TurnOffFlash();

  void awake() override;
  void onDestroy() override;

 private:
  void CallPlugin(const char* method);
  static inline FlashFlicker* instance = nullptr;
};
