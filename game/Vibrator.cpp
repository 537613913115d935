#include "game/Vibrator.h"

#include <optional>
#include <variant>

#include "platform/Android.h"

namespace {

// Handles taken on first use, and the bridge they belong to.
struct Handles {
  platform::AndroidBridge* bridge = nullptr;
  platform::AndroidValue activity;
  platform::AndroidObject vibrator;
  platform::AndroidArgs vibrateArgs{std::int64_t{0}};  // reused: a vibration allocates nothing
  platform::AndroidMemberId vibrate;                   // invalid until found
};
std::optional<Handles> cached;

const platform::AndroidObject& Service(platform::AndroidBridge& android) {
  if (!cached || cached->bridge != &android) {
    Handles h;
    h.bridge = &android;
    h.activity = android.getStaticField(platform::kPlayerClass, platform::kCurrentActivityField);
    const auto* activity = std::get_if<platform::AndroidObject>(&h.activity);
    if (!activity) throw platform::AndroidError("no current activity");
    const platform::AndroidValue service =
        android.call(*activity, "getSystemService", {std::string("vibrator")});
    const auto* vibrator = std::get_if<platform::AndroidObject>(&service);
    if (!vibrator) throw platform::AndroidError("no vibrator service");
    h.vibrator = *vibrator;
    cached = std::move(h);
  }
  return cached->vibrator;
}

}  // namespace

void Vibrator::Vibrate(platform::AndroidBridge& android, std::int64_t milliseconds) {
  const platform::AndroidObject& vibrator = Service(android);
  cached->vibrateArgs[0] = milliseconds;
  // Found once: every shot vibrates. Until found, by name, so the attempt is traced and fails
  // as Android fails it.
  if (!cached->vibrate) cached->vibrate = android.findMethod(vibrator.className(), "vibrate");
  if (cached->vibrate) {
    android.call(vibrator, cached->vibrate, cached->vibrateArgs);
  } else {
    android.call(vibrator, "vibrate", cached->vibrateArgs);
  }
}

void Vibrator::Vibrate(platform::AndroidBridge& android, Vibration vibration) {
  Vibrate(android, static_cast<std::int64_t>(vibration));
}

void Vibrator::Cancel(platform::AndroidBridge& android) {
  android.call(Service(android), "cancel", {});
}

void Vibrator::ReleaseHandles() {
  cached.reset();
}
