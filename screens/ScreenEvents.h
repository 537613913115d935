#pragma once

#include <functional>
#include <string>

#include "monetisation/Placeholders.h"

// The screens' calls into the monetisation facade. The facade is created by the first scene;
// while it does not exist (a screen built on its own) the calls are skipped.
namespace screens {

void LogScreenEvent(const std::string& eventName);
void ShowScreenInterstitial(Placeholders placeholder);
void ShowMenuBanner();

}  // namespace screens
