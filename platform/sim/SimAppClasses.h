#pragma once

namespace sim {

class SimAndroid;

// Registers the app's own Android classes of platform/AppAndroidClasses.h: "QualityControl"
// (static create, start) and the toast (static makeText, show). Calls are traced as `android`
// records by the registry.
void registerAppClasses(SimAndroid& android);

}  // namespace sim
