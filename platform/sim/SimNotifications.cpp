/*
 * Answers the app's static notification calls through handlers registered on the simulated
 * Android, and works out by arithmetic how many reminders have been shown. No timer fires: a
 * reminder is only stored, and its count is computed for whatever time is asked about. A cancel
 * first adds the counts so far to a running total, so they survive the removal of the reminders.
 */
#include "platform/sim/SimNotifications.h"

#include "platform/Clock.h"
#include "platform/Notifications.h"
#include "platform/sim/SimAndroid.h"

namespace sim {

namespace {

// A missing argument and one of another type end in the same error; numbers are not converted to a
// boolean.
bool BoolArg(const platform::AndroidArgs& args, std::size_t index, const std::string& method) {
  if (index < args.size()) {
    if (const auto* b = std::get_if<bool>(&args[index])) return *b;
  }
  throw platform::AndroidError(method + ": argument " + std::to_string(index) +
                               " must be a boolean");
}

}  // namespace

void SimNotifications::install(SimAndroid& android, const platform::Clock& clock) {
  // Each install switches to the clock of the new launch, while channels and reminders stay. The
  // handlers keep `this` and read the pointer when called, so both objects must still exist then.
  clock_ = &clock;
  using platform::AndroidArgs;
  using platform::AndroidValue;
  android.registerStatic(
      platform::kPermissionsClass, "requestUserPermission", [this](const AndroidArgs& args) {
        permissionRequests_.push_back(SimAndroid::stringArg(args, 0, "requestUserPermission"));
        return AndroidValue{};
      });
  android.registerStatic(platform::kNotificationCenterClass, "registerChannel",
                         [this](const AndroidArgs& args) {
                           const std::string m = "registerChannel";
                           Channel channel{SimAndroid::stringArg(args, 1, m),
                                           SimAndroid::stringArg(args, 2, m),
                                           static_cast<int>(SimAndroid::intArg(args, 3, m)),
                                           BoolArg(args, 4, m),
                                           BoolArg(args, 5, m),
                                           BoolArg(args, 6, m),
                                           BoolArg(args, 7, m)};
                           // Registering a known id replaces its channel.
                           channels_[SimAndroid::stringArg(args, 0, m)] = std::move(channel);
                           return AndroidValue{};
                         });
  android.registerStatic(platform::kNotificationCenterClass, "cancelAllNotifications",
                         [this](const AndroidArgs&) {
                           cancelAll(clock_->utcNowMillis());
                           return AndroidValue{};
                         });
  android.registerStatic(
      platform::kNotificationCenterClass, "scheduleRepeating", [this](const AndroidArgs& args) {
        const std::string m = "scheduleRepeating";
        const auto id = static_cast<std::int32_t>(SimAndroid::intArg(args, 0, m));
        Reminder reminder{SimAndroid::stringArg(args, 1, m), SimAndroid::stringArg(args, 2, m),
                          SimAndroid::stringArg(args, 3, m), SimAndroid::intArg(args, 4, m),
                          SimAndroid::intArg(args, 5, m)};
        // The channel must be registered first. Checking before the store means that a refused
        // call leaves a reminder with the same id untouched.
        if (channels_.count(reminder.channelId) == 0) {
          throw platform::AndroidError(m + ": no channel " + reminder.channelId);
        }
        scheduled_[id] = std::move(reminder);
        return AndroidValue{};
      });
}

// With a first time of 1000 and a repeat of 500, the count is 0 at 999, 1 at 1000 and 3 at 2100,
// as 1100 / 500 gives 2 repeats plus the first showing. A repeat of zero or less means a single
// showing.
int SimNotifications::firings(const Reminder& reminder, std::int64_t utcMillis) {
  if (utcMillis < reminder.fireTimeUtcMillis) return 0;
  if (reminder.repeatMillis <= 0) return 1;
  return static_cast<int>((utcMillis - reminder.fireTimeUtcMillis) / reminder.repeatMillis) + 1;
}

void SimNotifications::cancelAll(std::int64_t nowUtcMillis) {
  // Must come before the clear, which discards the times the counts are computed from.
  for (const auto& [id, reminder] : scheduled_)
    shownBeforeCancel_ += firings(reminder, nowUtcMillis);
  scheduled_.clear();
}

int SimNotifications::shownBy(std::int64_t utcMillis) const {
  int shown = shownBeforeCancel_;
  for (const auto& [id, reminder] : scheduled_) shown += firings(reminder, utcMillis);
  return shown;
}

}  // namespace sim
