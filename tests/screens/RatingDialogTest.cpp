/*
 * Opens the rating dialog through the rating prompt, taps its stars and buttons, and checks the
 * analytics events, the stored answer and the request for a store review. LaunchDialog builds the
 * dialog under the facade for a given orientation, and Open then has to show it before its buttons
 * can be tapped. One main button serves two purposes: without a star it dismisses the dialog, and
 * with one it submits the rating. The last tests cover the choice between the portrait and
 * landscape layouts, which is made at each opening.
 */
#include <string>
#include <vector>

#include "../monetisation/ReviewFixture.h"
#include "monetisation/RatingPrompt.h"
#include "platform/Ui.h"
#include "screens/RateUsDialogBuilder.h"
#include "screens/RateUsDialogNames.h"

namespace {

namespace names = rate_us_dialog;
using platform::ScreenOrientation;

class RatingDialogTest : public ReviewFixture {
 protected:
  void LaunchDialog(ScreenOrientation orientation = ScreenOrientation::Portrait) {
    Setup setup;
    setup.screen.orientation = orientation;
    setup.extras = [](platform::Engine& e, Quillora& facade, const platform::Screen& screen) {
      // The facade gets the pointer because the prompt shows the dialog through it. The screen is
      // passed along so that the dialog can follow its orientation.
      facade.RateUsDialog = &RateUsDialogBuilder::build(e, &facade.gameObject(), &screen);
    };
    Launch(setup);
    review().EnableInAppReview = true;
  }
  // The rating prompt at the review level opens the dialog.
  void Open() {
    // A failed ASSERT leaves just this helper, and the calling test carries on with its next line.
    ASSERT_TRUE(RatingPrompt(facade()).ShowRateUsDialog(facade().UserReviewLevelNo));
    engine().runFrame();
  }
  // Taps a shown button; answers whether it reacted.
  bool Tap(const std::string& name) {
    auto* object = engine().findObject(name);
    auto* button = object != nullptr ? object->getComponent<platform::Button>() : nullptr;
    // False covers a hidden or missing object, one without a button, and a button that did not
    // react.
    return button != nullptr && button->click();
  }
  int LitStars() {
    int lit = 0;
    // Counts the filled stars that are shown but does not check which ones they are.
    for (int n = 1; n <= names::kStars; ++n) lit += Shown(names::filledStar(n)) ? 1 : 0;
    return lit;
  }
  bool Shown(const std::string& name) { return engine().findObject(name) != nullptr; }
  std::string Caption() {
    auto* object = engine().findObject(names::kNotNowText);
    return object != nullptr ? object->getComponent<platform::Text>()->text() : "";
  }
  // Looks for the key and not its value, so a stored 0 would count as stored too.
  bool Stored() { return engine().prefs().hasKey("userhasreviewed"); }
};

struct DialogPath {
  const char* name;
  std::vector<int> stars;
  const char* finish;  // the button that ends the path
  // Filled stars expected just before the finishing button is tapped.
  int lit;
  // Event names in the order they must be sent; empty when nothing is submitted.
  std::vector<std::string> events;
  bool stored;
  // Whether the finish sets the flag that leads to the store's own review request.
  bool storeReviewAsked;
};

// The last star tapped decides: five then four submits 4 and counts as good, while four then three
// submits 3 and counts as bad. Good ratings therefore start at four, and only they ask for a store
// review. Closing discards even five stars, with no event and nothing stored.
TEST_F(RatingDialogTest, EveryPathThroughTheDialog) {
  const std::vector<DialogPath> paths = {
      {"not now", {}, names::kNotNowButton, 0, {}, false, false},
      {"close", {}, names::kCloseButton, 0, {}, false, false},
      {"three stars",
       {3},
       names::kNotNowButton,
       3,
       {"UserRatedInGame", "BadRatingGiven"},
       true,
       false},
      {"one star",
       {1},
       names::kNotNowButton,
       1,
       {"UserRatedInGame", "BadRatingGiven"},
       true,
       false},
      {"five then four",
       {5, 4},
       names::kNotNowButton,
       4,
       {"UserRatedInGame", "GoodRatingGiven"},
       true,
       true},
      {"five stars",
       {5},
       names::kNotNowButton,
       5,
       {"UserRatedInGame", "GoodRatingGiven"},
       true,
       true},
      {"four then three",
       {4, 3},
       names::kNotNowButton,
       3,
       {"UserRatedInGame", "BadRatingGiven"},
       true,
       false},
      {"star then close", {5}, names::kCloseButton, 5, {}, false, false},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    // A new launch for each path, because a submitted rating is remembered and would keep the
    // prompt from opening the dialog again.
    LaunchDialog();
    Open();
    EXPECT_TRUE(Shown(names::kDialog));
    EXPECT_EQ(Caption(), "Not Now");
    EXPECT_EQ(LitStars(), 0);
    for (int star : path.stars) ASSERT_TRUE(Tap(names::starButton(star)));
    EXPECT_EQ(LitStars(), path.lit);
    // The caption turns to "Submit" with the first star, although the button keeps its Not Now
    // name.
    EXPECT_EQ(Caption(), path.stars.empty() ? "Not Now" : "Submit");
    ASSERT_TRUE(Tap(path.finish));
    // The hand-off flag is read before the facade's next frame turns it into the request.
    EXPECT_EQ(facade().flg_openGoogleReviewDialog, path.storeReviewAsked);
    engine().runFrame();
    EXPECT_FALSE(Shown(names::kDialog));
    EXPECT_FALSE(Shown(names::kPortrait));
    EXPECT_EQ(EventNames(), path.events);
    EXPECT_EQ(Stored(), path.stored);
    EXPECT_EQ(engine().prefs().getInt("userhasreviewed", 0), path.stored ? 1 : 0);
  }
}

TEST_F(RatingDialogTest, ASubmittedRatingStopsThePromptForGood) {
  // One bad and one good rating, since both must end the prompting.
  for (const int stars : {2, 5}) {
    SCOPED_TRACE(stars);
    LaunchDialog();
    Open();
    ASSERT_TRUE(Tap(names::starButton(stars)));
    ASSERT_TRUE(Tap(names::kNotNowButton));
    engine().runFrame();
    // A newly made RatingPrompt refuses as well, so the answer does not live in the prompt object.
    EXPECT_FALSE(RatingPrompt(facade()).ShowRateUsDialog(facade().UserReviewLevelNo));
    EXPECT_EQ(CountLine("Cannot Show Review, Already done by User."), 1u);
    EXPECT_FALSE(Shown(names::kDialog));
  }
}

TEST_F(RatingDialogTest, NotNowLeavesThePromptToComeAgain) {
  LaunchDialog();
  Open();
  ASSERT_TRUE(Tap(names::kNotNowButton));
  engine().runFrame();
  // Open asserts that the prompt agrees, which is the main check here; dismissing without a star
  // stores nothing that would block it.
  Open();
  EXPECT_TRUE(Shown(names::kDialog));
}

TEST_F(RatingDialogTest, ReopeningStartsAfresh) {
  LaunchDialog();
  Open();
  ASSERT_TRUE(Tap(names::starButton(4)));
  ASSERT_TRUE(Tap(names::kCloseButton));
  engine().runFrame();
  Open();
  EXPECT_EQ(LitStars(), 0);
  EXPECT_EQ(Caption(), "Not Now");
  // The main button is bound once: one press, one hide, no events.
  ASSERT_TRUE(Tap(names::kNotNowButton));
  engine().runFrame();
  EXPECT_FALSE(Shown(names::kDialog));
  // An event here would mean that the four stars from the first opening were still selected.
  EXPECT_TRUE(EventNames().empty());
  EXPECT_FALSE(Stored());
}

TEST_F(RatingDialogTest, ButtonsOfAHiddenDialogDoNothing) {
  LaunchDialog();
  for (const std::string& name : {names::starButton(5), std::string(names::kNotNowButton),
                                  std::string(names::kCloseButton)}) {
    // The dialog has not been opened, so its buttons cannot be found and each tap answers false.
    EXPECT_FALSE(Tap(name)) << name;
  }
  EXPECT_TRUE(EventNames().empty());
}

TEST_F(RatingDialogTest, LayoutFollowsTheOrientation) {
  struct Case {
    ScreenOrientation orientation;
    const char* shown;
    const char* hidden;
  };
  // Both portrait directions share one layout and both landscape directions the other.
  for (const Case& c :
       {Case{ScreenOrientation::Portrait, names::kPortrait, names::kLandscape},
        Case{ScreenOrientation::PortraitUpsideDown, names::kPortrait, names::kLandscape},
        Case{ScreenOrientation::LandscapeLeft, names::kLandscape, names::kPortrait},
        Case{ScreenOrientation::LandscapeRight, names::kLandscape, names::kPortrait}}) {
    SCOPED_TRACE(c.shown);
    LaunchDialog(c.orientation);
    Open();
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_FALSE(Shown(c.hidden));
    // The shown layout's buttons work.
    ASSERT_TRUE(Tap(names::starButton(2)));
    EXPECT_EQ(LitStars(), 2);
  }
}

TEST_F(RatingDialogTest, TheOtherLayoutIsLeftAsItIs) {
  LaunchDialog(ScreenOrientation::Portrait);
  Open();
  // Hidden from outside, not by its own buttons: the portrait layout stays switched on.
  facade().RateUsDialog->setActive(false);
  screen().setOrientation(ScreenOrientation::LandscapeLeft);
  Open();
  EXPECT_TRUE(Shown(names::kLandscape));
  // Opening switches on the layout that fits and does not switch the other one off, so both are
  // visible after a hide from outside.
  EXPECT_TRUE(Shown(names::kPortrait));
}

TEST_F(RatingDialogTest, TurningTheScreenBetweenOpeningsPicksTheNewLayout) {
  LaunchDialog(ScreenOrientation::Portrait);
  Open();
  // Closing through the button also switches the portrait layout off, which is why only the
  // landscape one is shown after the turn.
  ASSERT_TRUE(Tap(names::kCloseButton));
  screen().setOrientation(ScreenOrientation::LandscapeRight);
  Open();
  EXPECT_TRUE(Shown(names::kLandscape));
  EXPECT_FALSE(Shown(names::kPortrait));
}

}  // namespace
