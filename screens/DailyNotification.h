#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

// Keeps one repeating local reminder on the device: each launch clears the app's notifications
// and schedules it again, `Hours` after the launch and every `Hours` after that.
class DailyNotification : public platform::Component {
 public:
  // Set up in this run already (static: a recreated object does not schedule again).
  inline static bool isOnceDone = false;

  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  std::int32_t NotificationID = 1234;
  // Layout values.
  std::int32_t Hours = 24;
  std::string MessageText;
  // The reminder's title: the app's product name.
  std::string productName = "Gun Simulator";

  void start() override;
  void ScheduleCustom();
};
