/*
 * Checks that the interstitial timer lets a request through once strictly more than adTimerInter
 * seconds have gone by since the last ad, and that the log shows the two times compared.
 */
#include <chrono>
#include <string>

#include "GateFixture.h"

namespace {

struct TimeCase {
  std::string name;
  int adTimerInter;
  // In milliseconds, while adTimerInter is in seconds.
  std::int64_t elapsedMillis;
  bool expected;
  std::string line;
};

class GateTimeTest : public GateFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GateTimeTest, PassesOnlyStrictlyAfterTheTimer) {
  const auto& c = GetParam();
  LaunchWith({});
  facade().adTimerInter = c.adTimerInter;
  // Taken from the engine's clock, and no time is run before the check, so the elapsed time is
  // exact to the millisecond.
  const UtcTime now{std::chrono::milliseconds(engine().clock().utcNowMillis())};
  facade().lastAdShownTime = now - std::chrono::milliseconds(c.elapsedMillis);
  EXPECT_EQ(facade().canShowInterBecauseOfTimeCheck(), c.expected);
  EXPECT_TRUE(Logged(c.line)) << c.line;
}

// 30000 ms equals the 30 s timer and is refused; 30001 ms gives 30.001 and passes. A zero timer
// still needs 1 ms.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, GateTimeTest,
    ::testing::Values(
        TimeCase{"ExactlyTheTimer", 30, 30000, false, "LastAdShow Time: 30/30 So Returning: False"},
        TimeCase{"OneMilliAfter", 30, 30001, true, "LastAdShow Time: 30.001/30 So Returning: True"},
        TimeCase{"ZeroTimerNoTime", 0, 0, false, "LastAdShow Time: 0/0 So Returning: False"},
        TimeCase{"ZeroTimerAnyTime", 0, 1, true, "LastAdShow Time: 0.001/0 So Returning: True"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
