/*
 * Connects FirebaseManager's links to the analytics objects through lambdas that capture nothing
 * and look up their target at each call, so the links can be filled before those objects exist.
 */
#include "analytics/AnalyticsServiceLinks.h"

#include "analytics/ByteBrewHelper.h"
#include "analytics/Quillora_AppsFlyer.h"
#include "monetisation/Quillora.h"

void linkAnalyticsServices(FirebaseManagerLinks& links) {
  links.initAppsFlyer = [](bool withFirebase) {
    Quillora_AppsFlyer::Instance().initAppsFlyer(withFirebase);
  };
  links.appsFlyerEvent = [](const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    Quillora_AppsFlyer::Instance().sendEvent(name, values);
  };
  links.updateUserLevelLTV = [](double value, const std::string& format) {
    // Payments come after Firebase is ready, which the facade's start begins.
    if (Quillora* facade = Quillora::Instance()) facade->updateUserLevelLTV(value, format);
  };
  // Null before a helper has awoken and after it is destroyed.
  links.byteBrewHelper = [] { return ByteBrewHelper::Instance(); };
}
