/*
 * Checks when a rating prompt offers the app's dialog, the store review or nothing.
 * ShowRateUsDialog looks at the review switch, then the stored rating, then the level, and the log
 * lines show where it stopped. If all pass it activates the dialog, or asks for the store review
 * when the bypass flag is set. The tests steer it through the facade's fields, the review
 * manager's switch and the stored userhasreviewed value.
 */
#include <optional>
#include <string>
#include <vector>

#include "ReviewFixture.h"
#include "monetisation/RatingPrompt.h"

namespace {

// A plain object standing in for the app's rating dialog.
constexpr const char* kDialogStandIn = "RateUsDialogStandIn";

class ReviewPromptTest : public ReviewFixture {
 protected:
  // nullopt leaves the key absent. That is a different setup from a stored 0, though both count as
  // not rated.
  void LaunchWith(std::optional<int> storedReview) {
    Setup setup;
    if (storedReview) {
      setup.prefs = [value = *storedReview](platform::Prefs& p) {
        p.setInt("userhasreviewed", value);
      };
    }
    setup.extras = [](platform::Engine& e, Quillora& facade, const platform::Screen&) {
      auto& dialog = e.createObject(kDialogStandIn, &facade.gameObject());
      // Starts hidden, so an active dialog later means that the prompt opened it.
      dialog.setActive(false);
      facade.RateUsDialog = &dialog;
    };
    Launch(setup);
  }
  // Needs a launch through LaunchWith, because a plain Launch leaves RateUsDialog null.
  bool DialogShown() { return facade().RateUsDialog->activeSelf(); }
};

// lines is the complete expected log, so an unexpected extra line fails a case too.
struct PromptCase {
  const char* name;
  bool reviewOn;
  std::optional<int> stored;
  int reviewLevel;
  int level;
  bool expected;
  std::vector<std::string> lines;
  bool dialogShown;
};

TEST_F(ReviewPromptTest, OffersTheDialogAtExactlyTheReviewLevel) {
  const std::string on = "Review System is Enabled. Starting Review Logic.";
  const std::string matched = "Level Matched.Trying to Show Rating Dialog";
  // The levels follow without a space: level 4 against review level 3 ends in "shown.4/3".
  const std::string notMatched = "Level Not Matched.Rating Dialog will not be shown.";
  const std::vector<PromptCase> cases = {
      {"review off", false, std::nullopt, 3, 3, false, {"Review System is Disabled."}, false},
      {"rated before",
       true,
       1,
       3,
       3,
       false,
       {on, "Cannot Show Review, Already done by User."},
       false},
      {"any other stored value",
       true,
       7,
       3,
       3,
       false,
       {on, "Cannot Show Review, Already done by User."},
       false},
      {"stored 0 is not rated", true, 0, 3, 3, true, {on, matched}, true},
      {"start value 3", true, std::nullopt, 3, 3, true, {on, matched}, true},
      {"one level after", true, std::nullopt, 3, 4, false, {on, notMatched + "4/3"}, false},
      {"one level before", true, std::nullopt, 3, 2, false, {on, notMatched + "2/3"}, false},
      {"well past the level", true, std::nullopt, 3, 10, false, {on, notMatched + "10/3"}, false},
      {"configured level", true, std::nullopt, 6, 6, true, {on, matched}, true},
      {"negative level", true, std::nullopt, 6, -6, false, {on, notMatched + "-6/6"}, false},
  };
  // Each case launches anew, so a dialog opened in one case cannot be mistaken for the next one's
  // result.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchWith(c.stored);
    review().EnableInAppReview = c.reviewOn;
    // Set after the launch, because the start step puts this field back to 3.
    facade().UserReviewLevelNo = c.reviewLevel;
    EXPECT_EQ(RatingPrompt(facade()).ShowRateUsDialog(c.level), c.expected);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(DialogShown(), c.dialogShown);
  }
}

// The answer tells that the prompt's own checks passed. Whether the store review could be shown
// does not change it and is seen in the log.
TEST_F(ReviewPromptTest, BypassGoesStraightToTheStoreReviewAndStillAnswersTrue) {
  LaunchWith(std::nullopt);
  review().EnableInAppReview = true;
  facade().byPassCutomRateUsDialog = true;
  // Nothing was prepared, so the store review cannot be shown.
  EXPECT_TRUE(RatingPrompt(facade()).ShowRateUsDialog(3));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(CountLine("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null "
                      "because it has Failed or Shown once."),
            1u);
}

TEST_F(ReviewPromptTest, BypassWithAPreparedReviewShowsTheStoreSheet) {
  LaunchWith(std::nullopt);
  review().EnableInAppReview = true;
  review().loadData();
  Run(1);
  facade().byPassCutomRateUsDialog = true;
  EXPECT_TRUE(RatingPrompt(facade()).ShowRateUsDialog(3));
  // The store answers in later frames, so the event is not there right after the call.
  Run(3);
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Events("inAppReviewDialogShown"), 1u);
}

TEST_F(ReviewPromptTest, ARatingStoredInThisRunStopsThePrompt) {
  LaunchWith(std::nullopt);
  review().EnableInAppReview = true;
  RatingPrompt prompt(facade());
  prompt.setUserReviewValue(1);
  // Level 3 matches the start value and the review is on, which leaves the stored rating as the
  // reason for the refusal.
  EXPECT_FALSE(prompt.ShowRateUsDialog(3));
  EXPECT_EQ(CountLine("Cannot Show Review, Already done by User."), 1u);
  EXPECT_FALSE(DialogShown());
}

TEST_F(ReviewPromptTest, ReviewValueIsStoredUnderItsKey) {
  struct Case {
    std::optional<int> stored;
    std::optional<int> written;
    int read;
  };
  // Case{1, 0, 0} has a written 0 replace a stored 1, and the last case shows that values other
  // than 0 and 1 are kept as given.
  for (const Case& c : {Case{std::nullopt, std::nullopt, 0}, Case{1, std::nullopt, 1},
                        Case{std::nullopt, 1, 1}, Case{1, 0, 0}, Case{std::nullopt, 42, 42}}) {
    LaunchWith(c.stored);
    RatingPrompt prompt(facade());
    if (c.written) prompt.setUserReviewValue(*c.written);
    EXPECT_EQ(prompt.getUserReviewValue(), c.read);
    // The condition groups as (stored or written), and -1 is the fallback for an absent key. In
    // the first case the prompt reads 0, yet the key must still be absent, so reading may not
    // create it.
    EXPECT_EQ(engine().prefs().getInt("userhasreviewed", -1), c.stored || c.written ? c.read : -1);
    // Launch cleared the trace, so settings stored before it do not count: a read leaves no
    // record, and one set leaves exactly one.
    const auto writes = engine().trace().ofType("prefs");
    ASSERT_EQ(writes.size(), c.written ? 1u : 0u);
    if (c.written) {
      EXPECT_EQ(writes[0]["key"], "userhasreviewed");
      EXPECT_EQ(writes[0]["value"], *c.written);
    }
  }
}

TEST_F(ReviewPromptTest, AStoredTextIsNotARating) {
  Setup setup;
  setup.prefs = [](platform::Prefs& p) { p.setString("userhasreviewed", "yes"); };
  Launch(setup);
  // The text reads as 0, the same as no rating at all.
  EXPECT_EQ(RatingPrompt(facade()).getUserReviewValue(), 0);
}

TEST_F(ReviewPromptTest, MissingDialogIsLoggedAndRefused) {
  Launch();
  review().EnableInAppReview = true;
  // The switch is on and level 3 matches, so the missing dialog alone causes the refusal.
  EXPECT_FALSE(RatingPrompt(facade()).ShowRateUsDialog(3));
  EXPECT_EQ(CountLine("RateUsDialog is Null. Rating Dialog cannot be shown."), 1u);
}

TEST_F(ReviewPromptTest, AskingForTheStoreReviewRaisesTheHandOffFlag) {
  Launch();
  EXPECT_FALSE(facade().flg_openGoogleReviewDialog);
  // The prompt is a temporary, so the request has to live on in the facade's field.
  RatingPrompt(facade()).openReviewDialogByGoogle();
  EXPECT_TRUE(facade().flg_openGoogleReviewDialog);
}

}  // namespace
