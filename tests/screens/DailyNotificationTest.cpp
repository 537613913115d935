/*
 * Runs the reminder component inside simulated app launches and checks which Android calls it
 * makes, what it logs and when the phone would show its notifications. ReminderLaunch builds a new
 * engine and clears the process-wide once flag, while the phone belongs to the fixture and keeps
 * its schedule from one launch to the next. A test builds a launch, lets it run with runFor and
 * then reads the engine's trace and log or asks the phone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Notifications.h"
#include "platform/sim/SimEngine.h"
#include "platform/sim/SimNotifications.h"
#include "screens/DailyNotification.h"

namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kLaunch = 1767225600000LL;  // 2026-01-01T00:00:00Z

// One launch of the app with the reminder in its first scene, on a phone whose notifications
// outlive the launch.
struct ReminderLaunch {
  ReminderLaunch(sim::SimNotifications* phone, std::int64_t utcStart, int hours,
                 int utcOffsetMinutes = 0)
      : engine(Options(utcStart, utcOffsetMinutes)) {
    // The flag is static, so it would carry over from an earlier launch in the same test process
    // and keep the new reminder from scheduling.
    DailyNotification::isOnceDone = false;  // a new process
    // Installed before the scene loads, so the notification calls can be answered when the
    // reminder starts. A null phone gives a launch in which those calls fail.
    if (phone != nullptr) phone->install(engine.android(), engine.clock());
    engine.registerScene("Boot", [hours](platform::Engine& e) {
      // The fields are filled in after the component has been added, so the reminder must not read
      // them while it is being added.
      auto& reminder = e.createObject("Reminder").addComponent<DailyNotification>();
      reminder.Hours = hours;
      reminder.MessageText = "Your guns miss you";
      reminder.productName = "Gun Simulator";
    });
    engine.loadFirstScene("Boot");
  }
  // Static because the constructor calls it in its initialiser list, before the engine member
  // exists.
  static sim::SimOptions Options(std::int64_t utcStart, int utcOffsetMinutes) {
    sim::SimOptions options;
    options.utcStartMillis = utcStart;
    options.utcOffsetMinutes = utcOffsetMinutes;
    return options;
  }
  // Returns the matching calls in trace order. A call whose handler throws is counted too, which
  // the failed-send test relies on.
  std::vector<sim::TraceRecord> calls(const std::string& method) const {
    std::vector<sim::TraceRecord> out;
    for (const auto& r : engine.trace().ofType("android")) {
      if (r["method"] == method) out.push_back(r);
    }
    return out;
  }
  // Matches the whole text and the level, so a message with an error text appended is not found by
  // its prefix.
  bool logged(const std::string& text, const std::string& level) const {
    for (const auto& line : engine.log().lines()) {
      if (line.text == text && line.level == level) return true;
    }
    return false;
  }
  // Mutable so that the const helpers can call the engine's accessors whether or not those are
  // const.
  mutable sim::SimEngine engine;
};

class DailyNotificationTest : public ::testing::Test {
 protected:
  void TearDown() override { DailyNotification::isOnceDone = false; }
  // A fixture member, so it is new for each test but outlives the launches built in a test's body.
  sim::SimNotifications phone;
};

TEST_F(DailyNotificationTest, FirstFrameAsksChannelsCancelsAndSchedulesInThatOrder) {
  ReminderLaunch launch(&phone, kLaunch, 6, 180);
  launch.engine.runFor(1);

  std::vector<std::string> methods;
  for (const auto& r : launch.engine.trace().ofType("android")) methods.push_back(r["method"]);
  // Comparing the whole list also fails on an extra or repeated Android call, not just on a wrong
  // order.
  EXPECT_EQ(methods, (std::vector<std::string>{"requestUserPermission", "registerChannel",
                                               "cancelAllNotifications", "scheduleRepeating"}));

  const auto permission = launch.calls("requestUserPermission");
  ASSERT_EQ(permission.size(), 1u);
  EXPECT_EQ(permission[0]["class"], platform::kPermissionsClass);
  EXPECT_EQ(permission[0]["args"],
            sim::Json::parse(R"(["android.permission.POST_NOTIFICATIONS"])"));

  const auto channel = launch.calls("registerChannel");
  ASSERT_EQ(channel.size(), 1u);
  EXPECT_EQ(channel[0]["args"],
            sim::Json::parse(R"(["DailyNotification","DailyNotificationCH",)"
                             R"("Generic notifications",3,false,false,false,false])"));

  const auto reminder = launch.calls("scheduleRepeating");
  ASSERT_EQ(reminder.size(), 1u);
  // The fire time is an instant: the local offset of the phone must not move it.
  sim::Json expected = sim::Json::array({1234, "DailyNotification", "Gun Simulator",
                                         "Your guns miss you", kLaunch + 6 * kHour, 6 * kHour});
  EXPECT_EQ(reminder[0]["args"], expected);

  EXPECT_TRUE(launch.logged("Notification: Daily Notification Canceled.", "info"));
  EXPECT_TRUE(launch.logged("Notification: Scheduled Success.", "info"));
  // Asserted before at(), which throws when the id is missing.
  ASSERT_EQ(phone.scheduled().count(1234), 1u);
  EXPECT_EQ(phone.scheduled().at(1234).channelId, "DailyNotification");
}

TEST_F(DailyNotificationTest, ARecreatedObjectInTheSameRunSchedulesNothing) {
  ReminderLaunch launch(&phone, kLaunch, 24);
  launch.engine.runFor(0.5);
  auto* first = launch.engine.findObject("Reminder");
  ASSERT_NE(first, nullptr);
  launch.engine.destroy(*first);
  // Still the same launch, so the flag set by the first object stands and the counts below must
  // remain at one.
  launch.engine.createObject("Reminder").addComponent<DailyNotification>();
  launch.engine.runFor(0.5);

  EXPECT_EQ(launch.calls("scheduleRepeating").size(), 1u);
  EXPECT_EQ(launch.calls("cancelAllNotifications").size(), 1u);
  EXPECT_EQ(launch.calls("requestUserPermission").size(), 1u);
}

TEST_F(DailyNotificationTest, ADailyPlayerNeverSeesTheReminder) {
  for (int day = 0; day < 5; ++day) {
    // Launches come 23 hours apart and each schedules 24 hours ahead, so the next launch cancels
    // the reminder an hour before it is due. The last of the five is at hour 92, and nothing may
    // show until hour 116.
    ReminderLaunch launch(&phone, kLaunch + day * 23 * kHour, 24);
    launch.engine.runFor(0.2);
  }
  const std::int64_t lastLaunch = kLaunch + 4 * 23 * kHour;
  EXPECT_EQ(phone.shownBy(lastLaunch + 24 * kHour - 1000), 0);
  EXPECT_EQ(phone.shownBeforeCancel(), 0);
}

TEST_F(DailyNotificationTest, APlayerWhoStaysAwaySeesItADayAfterTheLastLaunchAndDailyAfter) {
  {
    ReminderLaunch first(&phone, kLaunch, 24);
    first.engine.runFor(0.2);
  }
  const std::int64_t second = kLaunch + 10 * kHour;
  {
    ReminderLaunch launch(&phone, second, 24);
    launch.engine.runFor(0.2);
  }
  EXPECT_EQ(phone.shownBy(kLaunch + 24 * kHour), 0);  // the first launch's reminder is gone
  EXPECT_EQ(phone.shownBy(second + 24 * kHour - 1000), 0);
  // The second launch is at hour 10, so its reminder is due at hour 34 and then at hours 58 and
  // 82. The count is cumulative and includes a reminder due exactly at the time asked about.
  EXPECT_EQ(phone.shownBy(second + 24 * kHour), 1);
  EXPECT_EQ(phone.shownBy(second + 48 * kHour), 2);
  EXPECT_EQ(phone.shownBy(second + 72 * kHour + 1000), 3);
}

TEST_F(DailyNotificationTest, WithoutNotificationsTheFailuresAreLoggedAndTheGameGoesOn) {
  ReminderLaunch launch(nullptr, kLaunch, 24);
  launch.engine.runFor(1);

  const std::string canceling = "Notification: Exception in Scheduling...";
  const std::string creating = "Notification: Exception in Creating...";
  int schedulingErrors = 0;
  int creatingErrors = 0;
  for (const auto& line : launch.engine.log().lines()) {
    if (line.level != "error") continue;
    // rfind with position 0 is a starts-with test. The size check demands some error text after
    // the fixed prefix.
    if (line.text.rfind(canceling, 0) == 0 && line.text.size() > canceling.size()) {
      ++schedulingErrors;
    }
    if (line.text.rfind(creating, 0) == 0 && line.text.size() > creating.size()) ++creatingErrors;
  }
  EXPECT_EQ(schedulingErrors, 3);  // permission, channel, cancel
  EXPECT_EQ(creatingErrors, 1);
  EXPECT_FALSE(launch.logged("Notification: Scheduled Success.", "info"));
  EXPECT_FALSE(launch.logged("Notification: Daily Notification Canceled.", "info"));
  // The flag is set even though the steps failed, so a failure also uses up the one attempt of
  // this run.
  EXPECT_TRUE(DailyNotification::isOnceDone);
  EXPECT_FALSE(launch.engine.quitRequested());
}

TEST_F(DailyNotificationTest, AFailedSendIsLoggedWithItsTextAndNotRetried) {
  ReminderLaunch launch(&phone, kLaunch, 24);
  // Replaces the phone's own handler, and must do so before runFor lets the reminder make the
  // call.
  launch.engine.android().registerStatic(
      platform::kNotificationCenterClass, "scheduleRepeating",
      [](const platform::AndroidArgs&) -> platform::AndroidValue {
        throw platform::AndroidError("alarm service unavailable");
      });
  // Two seconds leave room for a retry to show up in the trace, where exactly one call is
  // expected.
  launch.engine.runFor(2);

  EXPECT_TRUE(launch.logged("Notification: Daily Notification Canceled.", "info"));
  EXPECT_TRUE(
      launch.logged("Notification: Exception in Creating...alarm service unavailable", "error"));
  EXPECT_FALSE(launch.logged("Notification: Scheduled Success.", "info"));
  EXPECT_EQ(launch.calls("scheduleRepeating").size(), 1u);
  EXPECT_TRUE(phone.scheduled().empty());
}

}  // namespace
