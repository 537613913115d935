/*
 * Registers two do-nothing statics and a working toast on the registry. Making a toast stores its
 * text under the new object's handle in a map both toast lambdas share, and showing it passes that
 * text to addToast.
 */
#include "platform/sim/SimAppClasses.h"

#include <map>
#include <memory>
#include <string>

#include "platform/AppAndroidClasses.h"
#include "platform/sim/SimAndroid.h"

namespace sim {

void registerAppClasses(SimAndroid& android) {
  const auto nothing = [](const platform::AndroidArgs&) { return platform::AndroidValue{}; };
  android.registerStatic(platform::kQualityControlClass, "create", nothing);
  android.registerStatic(platform::kQualityControlClass, "start", nothing);
  // A toast's text from its making until it is shown, when the phone records it.
  auto texts = std::make_shared<std::map<std::int64_t, std::string>>();
  android.registerStatic(
      platform::kToastClass, "makeText",
      [&android, texts](const platform::AndroidArgs& args) -> platform::AndroidValue {
        std::string text = SimAndroid::stringArg(args, 1, "makeText");
        // Called only for its throw on a bad third argument, before a handle is used up.
        SimAndroid::intArg(args, 2, "makeText");
        platform::AndroidObject toast = android.makeObject(platform::kToastClass);
        (*texts)[toast.handle] = std::move(text);
        return toast;
      });
  android.registerMethod(
      platform::kToastClass, "show",
      [&android, texts](const platform::AndroidObject& toast, const platform::AndroidArgs&) {
        // The entry stays, so showing one toast twice adds its text twice.
        if (auto it = texts->find(toast.handle); it != texts->end()) android.addToast(it->second);
        return platform::AndroidValue{};
      });
}

}  // namespace sim
