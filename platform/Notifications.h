#pragma once

namespace platform {

// Android's local notifications, as the app's Android classes offer them (static methods).
//   kPermissionsClass        requestUserPermission(String permission): asks the user; no answer
//                            comes back to the caller.
//   kNotificationCenterClass registerChannel(String id, String name, String description,
//                              int32 importance, bool enableLights, bool enableVibration,
//                              bool canBypassDnd, bool canShowBadge)
//                            cancelAllNotifications(): the app's scheduled and shown ones
//                            scheduleRepeating(int32 id, String channelId, String title,
//                              String text, int64 fireTimeUtcMillis, int64 repeatMillis):
//                              replaces a notification with the same id
inline constexpr const char* kPermissionsClass = "com.gunsim.engine.Permissions";
inline constexpr const char* kNotificationCenterClass =
    "com.gunsim.notifications.NotificationCenter";
inline constexpr const char* kPostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";
inline constexpr int kImportanceDefault = 3;

}  // namespace platform
