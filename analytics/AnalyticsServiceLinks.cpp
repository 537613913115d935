#include "analytics/AnalyticsServiceLinks.h"

#include "analytics/ByteBrewHelper.h"
#include "analytics/LifetimeValueTracker.h"
#include "analytics/Quillora_AppsFlyer.h"

void linkAnalyticsServices(FirebaseManagerLinks& links) {
  links.initAppsFlyer = [](bool withFirebase) {
    Quillora_AppsFlyer::Instance().initAppsFlyer(withFirebase);
  };
  links.appsFlyerEvent = [](const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& values) {
    Quillora_AppsFlyer::Instance().sendEvent(name, values);
  };
  links.updateUserLevelLTV = [](double value, const std::string& format) {
    LifetimeValueTracker::Instance().updateUserLevelLTV(value, format);
  };
  links.byteBrewHelper = [] { return ByteBrewHelper::Instance(); };
}
