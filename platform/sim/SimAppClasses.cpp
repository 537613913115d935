#include "platform/sim/SimAppClasses.h"

#include "platform/AppAndroidClasses.h"
#include "platform/sim/SimAndroid.h"

namespace sim {

void registerAppClasses(SimAndroid& android) {
  const auto nothing = [](const platform::AndroidArgs&) { return platform::AndroidValue{}; };
  android.registerStatic(platform::kQualityControlClass, "create", nothing);
  android.registerStatic(platform::kQualityControlClass, "start", nothing);
  android.registerStatic(platform::kToastClass, "makeText",
                         [&android](const platform::AndroidArgs& args) -> platform::AndroidValue {
                           SimAndroid::stringArg(args, 1, "makeText");
                           SimAndroid::intArg(args, 2, "makeText");
                           return android.makeObject(platform::kToastClass);
                         });
  android.registerMethod(platform::kToastClass, "show",
                         [](const platform::AndroidObject&, const platform::AndroidArgs&) {
                           return platform::AndroidValue{};
                         });
}

}  // namespace sim
