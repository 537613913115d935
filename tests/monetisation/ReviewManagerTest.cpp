/*
 * Follows the store review from preparing to showing. loadData asks the store for a review and
 * keeps the answer in _playReviewInfo. ShowRateUsDialog then uses it up, pauses the open ads and
 * starts the launch, whose result arrives in later frames. Tests therefore step the engine after
 * the call and read the outcome from the facade log, the Firebase events and the store's answers
 * in the trace.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ReviewFixture.h"

namespace {

const std::string kIsNull =
    "inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null because it has Failed "
    "or Shown once.";
const std::string kDisabled = "Cannot Show inApp Review its Disabled.";

class ReviewManagerTest : public ReviewFixture {
 protected:
  // Launches with the review on and prepared as the initialisation prepares it.
  void LaunchPrepared(sim::SimReviewOptions options = {}) {
    Setup setup;
    setup.review = options;
    Launch(setup);
    // Has to be on before loadData, which prepares nothing while the switch is off.
    review().EnableInAppReview = true;
    review().loadData();
    // Leaves time for the store's answer to the request.
    Run(1);
  }
  // Frames until the facade log has written `line` (at most `seconds` of real time).
  bool RunUntilLine(const std::string& line, double seconds) {
    // Stops at the frame that writes the line, where a fixed Run would go past it and spoil the 15
    // second measurement. If the line does not come in time, the result is false.
    const double end = engine().realTime() + seconds;
    while (CountLine(line) == 0 && engine().realTime() < end) engine().runFrame();
    return CountLine(line) > 0;
  }
};

TEST_F(ReviewManagerTest, PreparesOneReviewWhenOn) {
  LaunchPrepared();
  EXPECT_EQ(reviewService().clientsCreated(), 1);
  EXPECT_EQ(StoreAnswers("review", "requestReviewFlow"), 1u);
  EXPECT_NE(review()._reviewManager, nullptr);
  EXPECT_TRUE(review()._playReviewInfo.has_value());
}

TEST_F(ReviewManagerTest, PreparesNothingWhenOff) {
  Launch();
  review().EnableInAppReview = false;
  review().loadData();
  Run(1);
  EXPECT_EQ(reviewService().clientsCreated(), 0);
  EXPECT_EQ(review()._reviewManager, nullptr);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ReviewManagerTest, PreparingErrorsAreLoggedByNameAndLeaveNothingToShow) {
  for (const std::string error : {"NetworkError", "PlayStoreNotFound", "Internal Error"}) {
    SCOPED_TRACE(error);
    sim::SimReviewOptions options;
    options.requestFlow = error;
    LaunchPrepared(options);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"inAppReviewDialog Error While Loading.: " + error});
    EXPECT_FALSE(review()._playReviewInfo.has_value());
    EXPECT_FALSE(review().ShowRateUsDialog());
    // A failed preparation ends on the same line as a review already shown, so this line alone
    // does not tell the two apart.
    EXPECT_EQ(CountLine(kIsNull), 1u);
  }
}

TEST_F(ReviewManagerTest, WithoutAServicePreparingFailsByName) {
  Launch();
  review().setReviewService(nullptr);
  review().EnableInAppReview = true;
  review().loadData();
  // Logged with no Run in between, so the missing service is noticed inside loadData and not
  // through a later answer.
  EXPECT_EQ(CountLine("inAppReviewDialog Error While Loading.: ReviewServiceMissing"), 1u);
  EXPECT_FALSE(review().ShowRateUsDialog());
}

TEST_F(ReviewManagerTest, ShowsOnceWithItsPauseAndRelease) {
  LaunchPrepared();
  EXPECT_TRUE(review().ShowRateUsDialog());
  // Still paused although the release is already in the log below: the release takes effect after
  // a delay, not at once.
  EXPECT_TRUE(facade().pauseOpenAds);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Temporary OpenAds Paused Enabled",
                                               "inAppReviewDialog: Tyring to launch Review Dialog.",
                                               "Call sent to Enable Temporary OpenAds Paused"}));
  // The sheet covers the app, then the answer comes.
  engine().runFrame();
  EXPECT_FALSE(engine().hasFocus());
  ASSERT_TRUE(RunUntilLine("inAppReviewDialog Showing", 5));
  EXPECT_TRUE(engine().hasFocus());
  EXPECT_EQ(Events("inAppReviewDialogShown"), 1u);
  EXPECT_EQ(Events("inAppReviewDialogFailed"), 0u);
  EXPECT_FALSE(review()._playReviewInfo.has_value());
  // One release from the request and one from the shown sheet.
  EXPECT_EQ(CountLine("Call sent to Enable Temporary OpenAds Paused"), 2u);
  // Shown: paused again and released at once, so the 15 s start from here.
  const auto lines = Lines();
  const auto shown = std::find(lines.begin(), lines.end(), "inAppReviewDialog Showing");
  ASSERT_NE(shown, lines.end());
  EXPECT_EQ(
      std::vector<std::string>(shown, std::min(shown + 3, lines.end())),
      (std::vector<std::string>{"inAppReviewDialog Showing", "Temporary OpenAds Paused Enabled",
                                "Call sent to Enable Temporary OpenAds Paused"}));
  // Lifted 15 s of game time after the second release.
  const double released = engine().clock().time();
  // 14.5 seconds fall short of the delay and 15.5 go past it, so the two checks enclose the 15
  // seconds from both sides.
  Run(14.5);
  EXPECT_TRUE(facade().pauseOpenAds);
  Run(1);
  EXPECT_FALSE(facade().pauseOpenAds);
  EXPECT_GE(engine().clock().time() - released, 15);
}

TEST_F(ReviewManagerTest, ASecondRequestFindsNothingAndKeepsThePause) {
  LaunchPrepared();
  ASSERT_TRUE(review().ShowRateUsDialog());
  ASSERT_TRUE(RunUntilLine("inAppReviewDialog Showing", 5));
  // Past the 15 seconds, so the first pause is over and a pause seen later must come from the
  // second request.
  Run(20);
  ASSERT_FALSE(facade().pauseOpenAds);
  EXPECT_FALSE(review().ShowRateUsDialog());
  EXPECT_EQ(CountLine(kIsNull), 1u);
  Run(30);
  // The second request pauses the ads but finds no review and reaches no release. The pause
  // therefore still holds after 30 seconds, twice the usual delay.
  EXPECT_TRUE(facade().pauseOpenAds);
  EXPECT_EQ(StoreAnswers("review", "launchReviewFlow"), 1u);
  EXPECT_EQ(StoreAnswers("review", "requestReviewFlow"), 1u);
}

TEST_F(ReviewManagerTest, ARequestWhileTheLaunchRunsFindsNothing) {
  LaunchPrepared();
  ASSERT_TRUE(review().ShowRateUsDialog());
  // The first call has already used up the prepared review, before the store has answered, so a
  // second call in the same frame has nothing to launch.
  EXPECT_FALSE(review().ShowRateUsDialog());
  EXPECT_EQ(CountLine(kIsNull), 1u);
  Run(5);
  EXPECT_EQ(StoreAnswers("review", "launchReviewFlow"), 1u);
  EXPECT_EQ(Events("inAppReviewDialogShown"), 1u);
}

TEST_F(ReviewManagerTest, LaunchErrorsAreLoggedByNameAndReported) {
  for (const std::string error : {"ReviewFlowError", "PlayStoreNotFound"}) {
    SCOPED_TRACE(error);
    sim::SimReviewOptions options;
    options.launch = error;
    LaunchPrepared(options);
    // True means that the launch was started, not that the sheet appeared. The error comes later
    // and shows in the log and the failed event.
    EXPECT_TRUE(review().ShowRateUsDialog());
    ASSERT_TRUE(RunUntilLine("inAppReviewDialog Error While Showing..: " + error, 5));
    EXPECT_EQ(Events("inAppReviewDialogFailed"), 1u);
    EXPECT_EQ(Events("inAppReviewDialogShown"), 0u);
    EXPECT_EQ(CountLine("inAppReviewDialog Showing"), 0u);
    EXPECT_FALSE(review()._playReviewInfo.has_value());
    EXPECT_FALSE(review().ShowRateUsDialog());
    EXPECT_EQ(CountLine(kIsNull), 1u);
  }
}

TEST_F(ReviewManagerTest, SwitchedOffRefusesWithoutPausing) {
  LaunchPrepared();
  review().EnableInAppReview = false;
  EXPECT_FALSE(review().ShowRateUsDialog());
  // The whole log is this one line: the switch is checked before the pause and before the prepared
  // review is looked at.
  EXPECT_EQ(Lines(), std::vector<std::string>{kDisabled});
  EXPECT_FALSE(facade().pauseOpenAds);
}

TEST_F(ReviewManagerTest, SwitchedOnOnlyAfterPreparingEndsOnTheNullLine) {
  Launch();
  review().EnableInAppReview = false;
  review().loadData();
  Run(1);
  // Switching on prepares nothing by itself. loadData ran while the switch was off and left
  // nothing to show.
  review().EnableInAppReview = true;
  EXPECT_FALSE(review().ShowRateUsDialog());
  EXPECT_EQ(CountLine(kIsNull), 1u);
}

TEST_F(ReviewManagerTest, StaysBesideTheFacadeAfterTheMainMenuReplacesTheSplash) {
  LaunchPrepared();
  // Enough for the facade's own start-up to bring in the main menu, which the marker object
  // confirms.
  Run(10);
  ASSERT_NE(engine().findObject("MenuMarker"), nullptr);
  ASSERT_NE(GooglePlayReviewManager::Instance(), nullptr);
  EXPECT_TRUE(review().ShowRateUsDialog());
}

}  // namespace
