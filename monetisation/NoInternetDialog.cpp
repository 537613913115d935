#include "monetisation/NoInternetDialog.h"

#include "monetisation/Quillora.h"
#include "platform/Engine.h"
#include "platform/Screen.h"

bool NoInternetDialog::isLandscapeLeft() const {
  return screen != nullptr && screen->orientation() == platform::ScreenOrientation::LandscapeLeft;
}

platform::GameObject* NoInternetDialog::currentPanel() const {
  return isLandscapeLeft() ? landscape : portrait;
}

void NoInternetDialog::onEnable() {
  // The phone may have turned since the dialog was last up, and a retry hides only the panel
  // of the orientation it finds: the other one must not come back beside this one.
  platform::GameObject* panel = currentPanel();
  for (platform::GameObject* other : {portrait, landscape}) {
    if (other != nullptr && other != panel) other->setActive(false);
  }
  if (panel != nullptr) panel->setActive(true);
}

void NoInternetDialog::retry() {
  Quillora* facade = Quillora::Instance();
  if (engine().device().internetReachable()) {
    if (auto* panel = currentPanel()) panel->setActive(false);
    if (facade != nullptr) facade->disableNoInternetDialog();
    return;
  }
  if (facade == nullptr) return;
  facade->logEvent("RetryInternetCheck");
  facade->log("There is No Network Connection.");
  facade->_ShowAndroidToastMessage("Please Check Your Internet Connection Before Retrying.");
}

void NoInternetDialog::quite() {
  if (auto* facade = Quillora::Instance()) facade->logEvent("AppQuitNoInternet");
  engine().device().quit();
}
