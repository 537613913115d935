/*
 * Sets up the repeating reminder through static calls into Android, once per run. start() asks for
 * the permission, registers the channel and clears old notifications, and ScheduleCustom() then
 * adds the new one.
 */
#include "screens/DailyNotification.h"

#include <exception>

#include "platform/Android.h"
#include "platform/Engine.h"
#include "platform/Notifications.h"

namespace {

constexpr std::int64_t kMillisPerHour = 3'600'000;

}  // namespace

void DailyNotification::start() {
  if (isOnceDone) return;
  auto& android = engine().android();
  auto& log = engine().log();
  // The calls below only prepare; a failure of one must not keep the reminder from the rest.
  try {
    android.callStatic(platform::kPermissionsClass, "requestUserPermission",
                       {std::string(platform::kPostNotificationsPermission)});
  } catch (const std::exception& e) {
    log.error(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  try {
    // The channel is registered before scheduling because Android 8 and later drop notifications
    // whose channel does not exist.
    android.callStatic(platform::kNotificationCenterClass, "registerChannel",
                       {channelID, channelName, std::string("Generic notifications"),
                        std::int32_t{platform::kImportanceDefault}, false, false, false, false});
  } catch (const std::exception& e) {
    log.error(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  try {
    // Must come before ScheduleCustom(), or it would cancel the reminder just made.
    android.callStatic(platform::kNotificationCenterClass, "cancelAllNotifications", {});
    log.info("Notification: Daily Notification Canceled.");
  } catch (const std::exception& e) {
    log.error(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  ScheduleCustom();
  // Set even when a step failed, as errors are only logged; the next try is at the next launch.
  isOnceDone = true;
}

void DailyNotification::ScheduleCustom() {
  try {
    // "Local now plus Hours" is the same instant as UTC now plus Hours.
    const std::int64_t interval = std::int64_t{Hours} * kMillisPerHour;
    const std::int64_t fireTime = engine().clock().utcNowMillis() + interval;
    // The same interval sets both the first firing and the gap between repeats.
    engine().android().callStatic(
        platform::kNotificationCenterClass, "scheduleRepeating",
        {NotificationID, channelID, productName, MessageText, fireTime, interval});
    engine().log().info("Notification: Scheduled Success.");
  } catch (const std::exception& e) {
    engine().log().error(std::string("Notification: Exception in Creating...") + e.what());
  }
}
