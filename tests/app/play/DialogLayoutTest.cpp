// The app's dialogs in the window: drawn over the screens, their buttons in sight and reach,
// and nothing under them touchable.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GunsimApp.h"
#include "app/ScenarioLoader.h"
#include "app/play/PointerRouter.h"
#include "app/play/ScreenLayout.h"
#include "monetisation/NoInternetDialogNames.h"
#include "monetisation/Quillora.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"
#include "screens/RateUsDialogNames.h"

namespace {

namespace nid = no_internet_dialog;
namespace rud = rate_us_dialog;

// A canvas size, and the height given to ScreenLayout::setInsets as its second value.
struct DialogCanvas {
  float w, h, bannerBottom;
};
// Both shapes, with and without the bottom inset, so a dialog that fits only a free, upright
// canvas fails here.
const DialogCanvas kDialogCanvases[] = {
    {720, 1280, 0}, {720, 1280, 100}, {1280, 720, 0}, {1280, 720, 180}};

// Labels the failures of one canvas: {1280, 720, 180} gives "1280x720 banner 180".
std::string Named(const DialogCanvas& c) {
  return std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h)) +
         " banner " + std::to_string(static_cast<int>(c.bannerBottom));
}

// A scenario of the test folder, its actions up to `until` kept, run to `until`.
std::unique_ptr<app::GunsimApp> Launch(const std::string& file, double until,
                                       const std::string& orientation = "portrait") {
  // The ASSERT macros return without a value and can't be used in this function, so a failed load
  // is recorded with EXPECT and answered with null.
  auto loaded =
      app::ScenarioLoader::loadFile(std::string(GUNSIM_SOURCE_DIR) + "/tests/scenarios/" + file);
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  if (!loaded.ok()) return nullptr;
  app::Scenario scenario = *loaded.scenario;
  auto& actions = scenario.actions;
  // The comparison is strict, so an action at exactly `until` stays: with 7.3, one at 7.3 is kept
  // and one at 7.4 is dropped. remove_if only moves the kept actions forward; erase cuts off the
  // rest.
  actions.erase(std::remove_if(actions.begin(), actions.end(),
                               [until](const app::ScenarioAction& a) { return a.at > until; }),
                actions.end());
  scenario.runFor = until;
  scenario.device.orientation = orientation;
  app::GunsimApp::Setup setup;
  setup.assetsDir = GUNSIM_ASSETS_DIR;
  auto launched = std::make_unique<app::GunsimApp>(scenario, std::move(setup));
  launched->run();
  return launched;
}

// Gives the first box whose object has the name and is active, or null. The pointer goes into the
// caller's vector, so it holds only while that vector lives unchanged.
const app::LayoutBox* Find(const std::vector<app::LayoutBox>& all, const std::string& name) {
  for (const auto& b : all) {
    if (b.object->name() == name && b.object->activeInHierarchy()) return &b;
  }
  return nullptr;
}

// The box must point into this same vector, or the subtraction means nothing. A higher index is
// drawn later and so lies on top.
std::ptrdiff_t IndexOf(const std::vector<app::LayoutBox>& all, const app::LayoutBox* box) {
  return box - all.data();
}

// Asks the engine, not a placed layout, so it tells the state of the game at this moment. An
// object that doesn't exist counts as not shown.
bool Shown(sim::SimEngine& engine, const std::string& name) {
  platform::GameObject* o = engine.findObject(name);
  return o != nullptr && o->activeInHierarchy();
}

// A box lies wholly on the canvas and has a size.
void ExpectOnCanvas(const app::LayoutBox& b, const DialogCanvas& c) {
  SCOPED_TRACE(b.object->name());
  // cx and cy are the centre, so half the size reaches each edge. A box 200 wide at cx 100 starts
  // at 0 and still passes; one exactly 20 wide fails.
  EXPECT_GT(b.w, 20);
  EXPECT_GT(b.h, 20);
  EXPECT_GE(b.cx - b.w / 2, 0);
  EXPECT_LE(b.cx + b.w / 2, c.w);
  EXPECT_GE(b.cy - b.h / 2, 0);
  EXPECT_LE(b.cy + b.h / 2, c.h);
}

// Every box of the screens under the dialog comes before every box of the dialog.
void ExpectDrawnLast(const std::vector<app::LayoutBox>& all, const char* dialogName) {
  // Turns true at the first box of the dialog and stays so. The order menu, dialog, dialog button
  // passes; with dialog, menu, the menu box fails.
  bool inDialog = false;
  for (const auto& b : all) {
    bool part = false;
    // A box belongs to the dialog if its object or one of the object's parents has the dialog's
    // name.
    for (const platform::GameObject* o = b.object; o != nullptr; o = o->parent()) {
      part = part || o->name() == dialogName;
    }
    if (part) inDialog = true;
    EXPECT_TRUE(part || !inDialog) << b.object->name() << " drawn over " << dialogName;
  }
  // Without this, a layout that lacks the dialog would pass the loop unnoticed.
  EXPECT_TRUE(inDialog) << dialogName << " not drawn";
}

// GoogleTest builds a new fixture for each test, so each starts with its own launched app and no
// clicks from another test.
class NoInternetDialogLayoutTest : public ::testing::Test {
 protected:
  // Offline on the gun screen: the gun's choice met the internet check and its dialog.
  NoInternetDialogLayoutTest() : app_(Launch("no-internet-dialog-covers.json", 7.3)) {}
  sim::SimEngine& engine() { return app_->engine(); }
  std::unique_ptr<app::GunsimApp> app_;
};

TEST_F(NoInternetDialogLayoutTest, TheDialogCoversTheGunScreenAndItsButtonsAreInReach) {
  // Both must be active, or the checks for what is covered would have nothing under the dialog to
  // cover.
  ASSERT_TRUE(Shown(engine(), nid::kDialog));
  ASSERT_TRUE(Shown(engine(), layout::kGunCanvas));
  for (const DialogCanvas& c : kDialogCanvases) {
    SCOPED_TRACE(Named(c));
    // This variable has the name of the namespace that holds the screen names. `layout::` still
    // finds the namespace, because lookup before `::` skips variables.
    app::ScreenLayout layout(c.w, c.h);
    layout.setInsets(0, c.bannerBottom);
    const auto all = layout.place(engine().objects());
    ExpectDrawnLast(all, nid::kDialog);
    EXPECT_TRUE(app::ScreenLayout::covered(all));
    const auto* veil = Find(all, nid::kDialog);
    ASSERT_NE(veil, nullptr);
    // The veil spans the whole canvas, inset included: at 720x1280 with an inset of 100 it is
    // still 1280 high.
    EXPECT_EQ(veil->w, c.w);
    EXPECT_EQ(veil->h, c.h);
    const auto* card = Find(all, nid::kPortraitPanel);
    const auto* retry = Find(all, nid::kRetryButton);
    const auto* quit = Find(all, nid::kQuitButton);
    const auto* message = Find(all, nid::kMessage);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(message, nullptr);
    for (const auto* b : {card, retry, quit}) ExpectOnCanvas(*b, c);
    // Index order is drawing order: the veil lies at the bottom, the card on it and the button on
    // the card, or the card would hide the button.
    EXPECT_LT(IndexOf(all, veil), IndexOf(all, card));
    EXPECT_LT(IndexOf(all, card), IndexOf(all, retry));
    // The message is wrapped within its card.
    EXPECT_GT(message->w, 0);
    EXPECT_LE(message->w, card->w);
    EXPECT_TRUE(card->contains(message->cx, message->cy));
    EXPECT_TRUE(card->contains(retry->cx, retry->cy));
    EXPECT_TRUE(card->contains(quit->cx, quit->cy));
    // The hit must be the button's own object; a box lying over its centre would come back
    // instead.
    EXPECT_EQ(app::ScreenLayout::hitTest(all, retry->cx, retry->cy), retry->object);
    EXPECT_EQ(app::ScreenLayout::hitTest(all, quit->cx, quit->cy), quit->object);
    // What lies under it takes no touch: the way back, a skin, the fire area anywhere.
    for (const char* under : {layout::kBackButton, "SkinButton_A", layout::kFireArea}) {
      // The box has to be in the layout still, so that the null hit below comes from the dialog
      // and not from a missing button.
      const auto* b = Find(all, under);
      ASSERT_NE(b, nullptr) << under;
      EXPECT_EQ(app::ScreenLayout::hitTest(all, b->cx, b->cy), nullptr) << under;
    }
    // A point 5 above the inset, midway across: (640, 535) on the 1280x720 canvas with an inset of
    // 180.
    EXPECT_EQ(app::ScreenLayout::hitTest(all, c.w / 2, c.h - c.bannerBottom - 5), nullptr);
  }
}

TEST_F(NoInternetDialogLayoutTest, ClicksReachTheDialogButtonsAndNothingUnderThem) {
  app::ScreenLayout layout(720, 1280);
  app::PointerRouter router(engine(), layout);
  // An ASSERT in here leaves only the lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE
  // to stop the test too. The layout is placed anew for each click, as an earlier one may have
  // changed what is shown.
  auto click = [&](const char* name) {
    const auto all = layout.place(engine().objects());
    const auto* b = Find(all, name);
    ASSERT_NE(b, nullptr) << name;
    router.down(all, b->cx, b->cy);
    // Time passes between press and release, so the release is routed with a layout placed after
    // the press took effect.
    engine().runFor(0.1);
    router.up(layout.place(engine().objects()), b->cx, b->cy);
    engine().runFor(0.3);
  };
  ASSERT_NO_FATAL_FAILURE(click(layout::kBackButton));
  EXPECT_TRUE(Shown(engine(), layout::kGunCanvas)) << "the back button took a click under it";
  // No toast yet: the click on the back button's place didn't set off the retry either.
  EXPECT_TRUE(engine().android().toasts().empty());
  ASSERT_NO_FATAL_FAILURE(click(nid::kRetryButton));
  // Still offline: the dialog stays and the phone shows the retry's toast.
  EXPECT_TRUE(Shown(engine(), nid::kDialog));
  // The whole list is compared, so a second toast from the same click would fail.
  EXPECT_EQ(engine().android().toasts(),
            std::vector<std::string>{"Please Check Your Internet Connection Before Retrying."});
  engine().setOnline(true);
  ASSERT_NO_FATAL_FAILURE(click(nid::kRetryButton));
  EXPECT_FALSE(Shown(engine(), nid::kDialog));
  // The same click as the first one in this test, now with an effect: it was the dialog that
  // stopped it before.
  ASSERT_NO_FATAL_FAILURE(click(layout::kBackButton));
  EXPECT_TRUE(Shown(engine(), layout::kMenuCanvas)) << "once the dialog is gone, back works";
}

// A press made on the screens just before the dialog came up lands when the dialog covers
// them: it reaches nothing, as a runner's tap would.
TEST_F(NoInternetDialogLayoutTest, AClickThatLandsAfterTheDialogCameUpReachesNothing) {
  // Gets the gun screen without its dialog; the frames run here let the dialog go before the
  // layout is taken.
  engine().setOnline(true);
  Quillora::Instance()->disableNoInternetDialog();
  engine().runFor(0.2);
  ASSERT_FALSE(Shown(engine(), nid::kDialog));
  app::ScreenLayout layout(720, 1280);
  app::PointerRouter router(engine(), layout);
  const auto before = layout.place(engine().objects());
  // If the layout were covered already, the presses would be stopped at once and the late arrival
  // not tested.
  ASSERT_FALSE(app::ScreenLayout::covered(before));
  const auto* back = Find(before, layout::kBackButton);
  const auto* area = Find(before, layout::kFireArea);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(area, nullptr);
  bool pressed = false;
  // The callback holds a reference to the local flag, so it may run only until the test body ends.
  engine()
      .findObject(layout::kFireArea)
      ->getComponent<platform::PointerArea>()
      ->setOnPointerDown([&pressed] { pressed = true; });
  // A full click on the back button, then a press held on the fire area. The engine doesn't run
  // until the runFor below, after the connection is gone.
  router.down(before, back->cx, back->cy);
  router.up(before, back->cx, back->cy);
  router.down(before, area->cx, area->cy);
  // The dialog comes up in the same frame, before the clicks are delivered.
  engine().setOnline(false);
  EXPECT_FALSE(Quillora::Instance()->isInternetAvailable());
  engine().runFor(0.3);
  EXPECT_TRUE(Shown(engine(), nid::kDialog));
  EXPECT_TRUE(Shown(engine(), layout::kGunCanvas)) << "the back button was clicked";
  EXPECT_FALSE(pressed) << "the trigger was pressed under the dialog";
  // Ends the press that was left held, and gives the engine time to deal with the release.
  router.up(before, area->cx, area->cy);
  engine().runFor(0.1);
}

// The parameter is the device orientation as the scenario spells it; each test of this fixture
// runs once per value.
class RatingDialogLayoutTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The menu with the rating dialog up, in the layout of the phone's orientation.
  RatingDialogLayoutTest() : app_(Launch("rating-good.json", 7.5, GetParam())) {}
  sim::SimEngine& engine() { return app_->engine(); }
  // Any value but "portrait" means the landscape layout, so "landscapeLeft" gives kLandscape.
  const char* layoutName() const {
    return std::string(GetParam()) == "portrait" ? rud::kPortrait : rud::kLandscape;
  }
  std::unique_ptr<app::GunsimApp> app_;
};

TEST_P(RatingDialogLayoutTest, TheDialogIsOnTopWithItsStarsAndButtonsInReach) {
  ASSERT_TRUE(Shown(engine(), rud::kDialog));
  ASSERT_TRUE(Shown(engine(), layoutName()));
  ASSERT_TRUE(Shown(engine(), layout::kMenuCanvas));
  // The orientation picks the dialog's layout, not the canvas, so the portrait card is also
  // checked on 1280x720 and the landscape card on 720x1280.
  for (const DialogCanvas& c : kDialogCanvases) {
    SCOPED_TRACE(Named(c));
    app::ScreenLayout layout(c.w, c.h);
    layout.setInsets(0, c.bannerBottom);
    const auto all = layout.place(engine().objects());
    ExpectDrawnLast(all, rud::kDialog);
    EXPECT_TRUE(app::ScreenLayout::covered(all));
    const auto* veil = Find(all, rud::kDialog);
    const auto* card = Find(all, layoutName());
    ASSERT_NE(veil, nullptr);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(veil->w, c.w);
    EXPECT_EQ(veil->h, c.h);
    ExpectOnCanvas(*card, c);
    std::vector<std::string> buttons = {rud::kNotNowButton, rud::kCloseButton};
    // Stars count from 1, so kStars itself is included.
    for (int star = 1; star <= rud::kStars; ++star) buttons.push_back(rud::starButton(star));
    for (const std::string& name : buttons) {
      SCOPED_TRACE(name);
      const auto* b = Find(all, name);
      ASSERT_NE(b, nullptr);
      ExpectOnCanvas(*b, c);
      EXPECT_TRUE(card->contains(b->cx, b->cy));
      EXPECT_EQ(app::ScreenLayout::hitTest(all, b->cx, b->cy), b->object);
    }
    // The menu's gun buttons under it take no touch.
    const auto* gun = Find(all, layout::GunButton(0));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(app::ScreenLayout::hitTest(all, gun->cx, gun->cy), nullptr);
  }
}

TEST_P(RatingDialogLayoutTest, ClickedStarsLightAndTheMainButtonClosesIt) {
  app::ScreenLayout layout(720, 1280);
  app::PointerRouter router(engine(), layout);
  // Press and release go out with the same layout and no frame between them; the engine runs only
  // afterwards.
  auto click = [&](const std::string& name) {
    const auto all = layout.place(engine().objects());
    const auto* b = Find(all, name);
    ASSERT_NE(b, nullptr) << name;
    router.down(all, b->cx, b->cy);
    router.up(all, b->cx, b->cy);
    engine().runFor(0.2);
  };
  // Neither a drag nor the wheel scrolls the menu under the dialog.
  const auto all = layout.place(engine().objects());
  // A drag of 300 up the canvas, then the wheel; the scroll must still be 0 after both.
  router.down(all, 360, 1000);
  router.move(360, 700);
  router.up(all, 360, 700);
  router.wheel(all, -3);
  EXPECT_EQ(layout.scroll(), 0);
  ASSERT_NO_FATAL_FAILURE(click(layout::GunButton(0)));
  EXPECT_TRUE(Shown(engine(), layout::kMenuCanvas)) << "a gun under the dialog was chosen";
  ASSERT_NO_FATAL_FAILURE(click(rud::starButton(3)));
  const auto lit = layout.place(engine().objects());
  for (int star = 1; star <= rud::kStars; ++star) {
    SCOPED_TRACE(star);
    const auto* filled = Find(lit, rud::filledStar(star));
    // Star 3 was clicked, so stars 1 to 3 must have a filled image and the later ones none.
    EXPECT_EQ(filled != nullptr, star <= 3);
    if (filled == nullptr) continue;
    // Drawn over its empty star, at its place.
    const auto* empty = Find(lit, rud::starButton(star));
    ASSERT_NE(empty, nullptr);
    EXPECT_GT(IndexOf(lit, filled), IndexOf(lit, empty));
    EXPECT_FLOAT_EQ(filled->cx, empty->cx);
    EXPECT_GT(filled->w, 20);
  }
  ASSERT_NO_FATAL_FAILURE(click(rud::kNotNowButton));
  EXPECT_FALSE(Shown(engine(), rud::kDialog));
  // The layout is placed again, because the earlier ones still hold the dialog's boxes.
  EXPECT_FALSE(app::ScreenLayout::covered(layout.place(engine().objects())));
}

INSTANTIATE_TEST_SUITE_P(Orientations, RatingDialogLayoutTest,
                         ::testing::Values("portrait", "landscapeLeft"));

}  // namespace
