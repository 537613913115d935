// The facade's internet check with its no-internet dialog (the game slowed to a tenth under it),
// and its toast on the phone.
#include <cstdint>
#include <string>
#include <variant>

#include "monetisation/Quillora.h"
#include "platform/Android.h"
#include "platform/AppAndroidClasses.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

bool Quillora::isInternetAvailable() {
  if (engine().device().internetReachable()) {
    log("Network Aavailable.");
    return true;
  }
  if (logNoInternetOnceOnly) {
    logNoInternetOnceOnly = false;
    logEvent("NoInternetConnection");
  }
  if (EnableNoInternetCheck) {
    ensureNoInternetDialog();
    NoInternetDialog->setActive(true);
    engine().clock().setTimeScale(0.1);
    return false;
  }
  log("No Internet Dialog is Disabled.");
  return true;
}

void Quillora::disableNoInternetDialog() {
  engine().clock().setTimeScale(1);
  if (NoInternetDialog != nullptr) NoInternetDialog->setActive(false);
}

void Quillora::_ShowAndroidToastMessage(const std::string& message) {
  auto& android = engine().android();
  try {
    const auto activity =
        android.getStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
    const auto* activityObject = std::get_if<platform::AndroidObject>(&activity);
    if (activityObject == nullptr) return;
    // The activity's interface thread is the main thread of this engine.
    const auto toast =
        android.callStatic(platform::kToastClass, "makeText",
                           {*activityObject, message, std::int32_t{platform::kToastLengthShort}});
    if (const auto* toastObject = std::get_if<platform::AndroidObject>(&toast)) {
      android.call(*toastObject, "show", {});
    }
  } catch (const platform::AndroidError& e) {
    LogException(&e, "Toast could not be shown.");
  }
}
