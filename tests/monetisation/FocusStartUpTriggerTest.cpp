/*
 * Checks that open-ad start-up is taken by whichever trigger comes first, the fetch or the backup
 * timer, and that the later one is refused. Both go through StartOpenAdLogic. The manager's
 * canCallStartUpScene flag is cleared by the first, and while it is false a further call just logs
 * a refusal.
 */
#include "GateFixture.h"

namespace {

constexpr const char* kRefused = "Cannot Call StartOpenAdLogic because of the check.: ";

class FocusStartUpTriggerTest : public GateFixture {
 protected:
  std::size_t Count(const std::string& text) { return CountLine("Quillora: " + text); }
};

TEST_F(FocusStartUpTriggerTest, TheFetchFirstRefusesTheLaterBackup) {
  LaunchWith({});
  facade().startFirebaseBackupCoroutine();
  EXPECT_EQ(Count("startFirebaseBackupCoroutine"), 1u);
  Run(2);
  facade().StartOpenAdLogic("Call from Default");
  EXPECT_FALSE(manager().canCallStartUpScene);
  // 2 + 3.2 = 5.2 s takes the backup past its due time, which lies between 4.8 and 5.2 s. It still
  // logs its override line before being refused.
  Run(3.2);
  EXPECT_EQ(CountLine("Firebase Not initialized timely, overriding Firebase."), 1u);
  EXPECT_EQ(Count(std::string(kRefused) + "Call from Timer Logic"), 1u);
}

TEST_F(FocusStartUpTriggerTest, TheBackupFirstRefusesTheLaterFetch) {
  LaunchWith({});
  facade().startFirebaseBackupCoroutine();
  Run(4.8);
  EXPECT_TRUE(manager().canCallStartUpScene);
  Run(0.4);
  EXPECT_FALSE(manager().canCallStartUpScene);
  Run(3);
  facade().StartOpenAdLogic("Call from Default");
  EXPECT_EQ(Count(std::string(kRefused) + "Call from Default"), 1u);
  EXPECT_EQ(Count(std::string(kRefused) + "Call from Timer Logic"), 0u);
}

TEST_F(FocusStartUpTriggerTest, TheBackupLineBypassesTheFacadeLog) {
  LaunchWith({});
  facade().EnableLogs = false;
  facade().startFirebaseBackupCoroutine();
  Run(5.2);
  // Searched without the facade's prefix: EnableLogs does not silence this line.
  EXPECT_EQ(CountLine("Firebase Not initialized timely, overriding Firebase."), 1u);
}

TEST_F(FocusStartUpTriggerTest, WithoutAConfigurationATriggerMayComeAgain) {
  LaunchWith({}, 1, true, "not a configuration");
  facade().StartOpenAdLogic("Call from Default");
  // The call gave up before clearing the flag, so a later trigger is not refused.
  EXPECT_TRUE(manager().canCallStartUpScene);
  EXPECT_EQ(Count(std::string(kRefused) + "Call from Default"), 0u);
}

TEST_F(FocusStartUpTriggerTest, WithoutAnOpenAdControllerTheMenuIsLetThrough) {
  LaunchWith({});
  Run(1);
  facade().StartOpenAdLogic("Call from Default");
  Run(0.5);
  EXPECT_EQ(Count("OpenAd controller is missing. Showing MainMenu without OpenAds."), 1u);
  EXPECT_EQ(engine().scenes().activeScene(), kMenu);
}

}  // namespace
