#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Clock;
}

namespace sim {

class SimAndroid;

// The device's local notifications (the classes of platform/Notifications.h). It outlives the
// engines installed into, as the phone outlives the app: a reminder scheduled by one launch is
// still there at the next.
class SimNotifications {
 public:
  struct Channel {
    std::string name;
    std::string description;
    int importance = 0;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    bool canShowBadge = false;
  };
  struct Reminder {
    std::string channelId;
    std::string title;
    std::string text;
    std::int64_t fireTimeUtcMillis = 0;
    std::int64_t repeatMillis = 0;
  };

  // Registers the classes in `android`; `clock` is the device clock of that launch, which
  // decides what the device has shown when the app cancels.
  void install(SimAndroid& android, const platform::Clock& clock);

  const std::vector<std::string>& permissionRequests() const { return permissionRequests_; }
  const std::map<std::string, Channel>& channels() const { return channels_; }
  const std::map<std::int32_t, Reminder>& scheduled() const { return scheduled_; }
  // Reminders shown and then cleared by a cancel.
  int shownBeforeCancel() const { return shownBeforeCancel_; }
  // Reminders shown by `utcMillis`: those cleared by cancels plus those of the reminders
  // scheduled now.
  int shownBy(std::int64_t utcMillis) const;

 private:
  static int firings(const Reminder& reminder, std::int64_t utcMillis);
  void cancelAll(std::int64_t nowUtcMillis);

  const platform::Clock* clock_ = nullptr;
  std::vector<std::string> permissionRequests_;
  std::map<std::string, Channel> channels_;
  std::map<std::int32_t, Reminder> scheduled_;
  int shownBeforeCancel_ = 0;
};

}  // namespace sim
