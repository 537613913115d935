/*
 * Plays the app to its menu, places its live objects as boxes on a canvas, and checks where the
 * boxes lie and which object a touch reaches. A test looks a box up by its object's name, then
 * either sends a touch through a PointerRouter or performs a scenario action, and runs the engine
 * on so the app can react. Box lists follow the drawing order, which the tests use to tell what
 * covers what. A list is a snapshot: after the engine runs or the layout scrolls, the objects must
 * be placed again. Several tests place the same objects on portrait and landscape canvases, with
 * and without a banner strip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/GunsimApp.h"
#include "app/play/PointerRouter.h"
#include "app/play/ScreenLayout.h"
#include "platform/Effects.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"
#include "screens/UIManager.h"

namespace {

// GoogleTest builds a new fixture for each test, so the open screen and the scroll position do not
// carry over from one test to the next.
class ScreenLayoutTest : public ::testing::Test {
 protected:
  // run() returns after 7 s of engine time with the app still alive, and the tests then advance
  // the same engine in small steps.
  ScreenLayoutTest() {
    app::Scenario scenario;
    scenario.runFor = 7;             // splash, then the menu
    // Must stay well below the 0.3 s that tap() lets pass after the release, because tests expect
    // the gun screen as soon as the tap on a gun returns.
    scenario.ads.closeAfter = 0.05;  // the interstitial of a gun choice goes at once
    app::GunsimApp::Setup setup;
    setup.assetsDir = GUNSIM_ASSETS_DIR;
    app_ = std::make_unique<app::GunsimApp>(scenario, std::move(setup));
    app_->run();
  }
  sim::SimEngine& engine() { return app_->engine(); }
  // Placed anew at each call, with the scroll layout_ has at that moment.
  std::vector<app::LayoutBox> boxes() { return layout_.place(engine().objects()); }
  // The result points into `all`, so the caller must keep that list alive while using it. The
  // first box with the name wins; null when there is none.
  const app::LayoutBox* box(const std::vector<app::LayoutBox>& all, const std::string& name) {
    for (const auto& b : all) {
      if (b.object->name() == name) return &b;
    }
    return nullptr;
  }
  bool shown(const char* name) {
    auto* o = engine().findObject(name);
    return o != nullptr && o->activeInHierarchy();
  }
  // A finger down for a tenth of a second, as a person taps.
  void tap(float x, float y) {
    // One router takes both halves of the tap, so the release can be matched with its press. The
    // boxes are placed again for the release, as the 0.1 s between may have changed the screen.
    app::PointerRouter router(engine(), layout_);
    router.down(boxes(), x, y);
    engine().runFor(0.1);
    router.up(boxes(), x, y);
    engine().runFor(0.3);
  }
  // Taps that gun's picture on the menu.
  void tapGunOnMenu(int gun) {
    const auto menu = boxes();  // the box below points into it
    const auto* button = box(menu, layout::GunButton(gun));
    // A failed assert here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    ASSERT_NE(button, nullptr);
    tap(button->cx, button->cy);
  }

  std::unique_ptr<app::GunsimApp> app_;
  // Keeps the scroll position between calls: scrollBy() on it changes what boxes() and tap() see
  // afterwards.
  app::ScreenLayout layout_{720, 1280};
};

TEST_F(ScreenLayoutTest, TappingAGunsPictureOpensThatGun) {
  ASSERT_TRUE(shown(layout::kMenuCanvas));
  const auto all = boxes();
  const auto* button = box(all, layout::GunButton(3));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->contains(button->cx, button->cy));
  // The picture lies on the button; the button takes the tap.
  EXPECT_EQ(app::ScreenLayout::hitTest(all, button->cx, button->cy - 10), button->object);
  tap(button->cx, button->cy - 10);
  EXPECT_TRUE(shown(layout::kGunCanvas));
  EXPECT_FALSE(shown(layout::kMenuCanvas));
}

TEST_F(ScreenLayoutTest, TheGunListScrollsToItsLastRowAndNoFurther) {
  // Returns a copy of the box, taken before the temporary list it points into is destroyed; a
  // pointer would dangle.
  auto last = [&] { return *box(boxes(), layout::GunButton(45)); };
  EXPECT_GT(last().cy, 1280);  // below the screen at first
  EXPECT_NE(app::ScreenLayout::hitTest(boxes(), last().cx, 1279), last().object);
  // Far more than the list's length, so the layout has to stop at the end by itself. The last
  // button's lower edge must then lie between 1200 and 1280: fully visible, with little empty
  // space under it.
  layout_.scrollBy(100000, engine().objects());
  const auto end = last();
  EXPECT_LT(end.cy + end.h / 2, 1280);
  EXPECT_GT(end.cy + end.h / 2, 1280 - 80);
  // The box was placed after the scroll, so this shows that touches follow the scrolled positions
  // too.
  tap(end.cx, end.cy);
  EXPECT_TRUE(shown(layout::kGunCanvas));
  // The same overshoot the other way must stop at exactly 0, the top of the list.
  layout_.scrollBy(-100000, engine().objects());
  EXPECT_EQ(layout_.scroll(), 0);
}

TEST_F(ScreenLayoutTest, OnTheGunScreenTheFreeScreenFiresAndTheGunLiesUnderTheButtons) {
  ASSERT_NO_FATAL_FAILURE(tapGunOnMenu(3));
  ASSERT_TRUE(shown(layout::kGunCanvas));
  engine().runFor(1);  // the gun is ready once its fire delay has passed

  const auto all = boxes();
  platform::GameObject* free = app::ScreenLayout::hitTest(all, 360, 900);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->name(), layout::kFireArea);
  // The count runs on from earlier shots, so the tap is judged by the difference.
  const int before = engine().audio().plays("fire_pistol");
  tap(360, 900);
  EXPECT_EQ(engine().audio().plays("fire_pistol"), before + 1);

  // The gun's parts are scene objects, drawn after the background and before the back button.
  const auto now = boxes();
  // Gives now.size() when nothing matches.
  auto indexOf = [&](auto pred) {
    return std::find_if(now.begin(), now.end(), pred) - now.begin();
  };
  // A scene object may carry the same name, so only the one that is not part of the world counts.
  const auto background =
      indexOf([](const app::LayoutBox& b) { return b.object->name() == "Background" && !b.world; });
  const auto body =
      indexOf([](const app::LayoutBox& b) { return b.world && b.object->name() == "body"; });
  const auto back =
      indexOf([](const app::LayoutBox& b) { return b.object->name() == layout::kBackButton; });
  // Has to hold before the body's box is read below: with no body found, the index would be one
  // past the end.
  ASSERT_LT(body, static_cast<std::ptrdiff_t>(now.size()));
  EXPECT_LT(background, body);
  EXPECT_LT(body, back);
  EXPECT_GT(now[static_cast<std::size_t>(body)].w, 100);
}

TEST_F(ScreenLayoutTest, TheClipDisplayStandsInARow) {
  ASSERT_NO_FATAL_FAILURE(tapGunOnMenu(3));
  // Sets drop duplicates: seven different centres across and a single one down mean a level row
  // with no two bullets in the same place.
  std::set<float> xs, ys;
  int bullets = 0;
  for (const auto& b : boxes()) {
    if (b.object->parent() == nullptr || b.object->parent()->name() != "BulletsParent") continue;
    xs.insert(b.cx);
    ys.insert(b.cy);
    EXPECT_GT(b.w, 0);
    ++bullets;
  }
  EXPECT_EQ(bullets, 7);  // the Desert Eagle's clip
  EXPECT_EQ(xs.size(), 7u);
  EXPECT_EQ(ys.size(), 1u);
}

// Pairs of shown buttons and toggles whose boxes overlap (the full-screen fire area aside).
std::vector<std::string> Overlaps(const std::vector<app::LayoutBox>& all) {
  // These point into `all`, which outlives them here. Scene objects are left out, as are boxes
  // without width, which cover nothing.
  std::vector<const app::LayoutBox*> hits;
  for (const auto& b : all) {
    if (b.world) continue;
    const bool button = b.object->getComponent<platform::Button>() != nullptr ||
                        b.object->getComponent<platform::Toggle>() != nullptr;
    if (button && b.w > 0) hits.push_back(&b);
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    for (std::size_t j = i + 1; j < hits.size(); ++j) {
      const auto& a = *hits[i];
      const auto& b = *hits[j];
      // Two boxes overlap when, on both axes, their centres are closer than half the sum of their
      // sizes. The 1 forgives boxes that touch or cross by up to one unit: for two of width 100,
      // centres 99.5 apart pass (100.5 is not below 100), while 98 apart count as overlapping (99
      // is).
      if (std::abs(a.cx - b.cx) + 1 < (a.w + b.w) / 2 &&
          std::abs(a.cy - b.cy) + 1 < (a.h + b.h) / 2)
        out.push_back(a.object->name() + " / " + b.object->name());
    }
  }
  return out;
}

// A canvas size to place the objects on. Each call of layout() makes a fresh one, so scrolling it
// affects neither the fixture's layout_ nor the next canvas.
struct Canvas {
  float w, h, bannerBottom;
  std::string name() const {
    return std::to_string(w) + "x" + std::to_string(h) + " banner " + std::to_string(bannerBottom);
  }
  // A layout of this size with a banner strip of bannerBottom at the bottom.
  app::ScreenLayout layout() const {
    app::ScreenLayout placed(w, h);
    placed.setInsets(0, bannerBottom);
    return placed;
  }
};
// Only the layout changes between these; the app runs on unturned, so one engine state serves the
// four of them.
const Canvas kCanvases[] = {{720, 1280, 0}, {720, 1280, 100}, {1280, 720, 0}, {1280, 720, 100}};

TEST_F(ScreenLayoutTest, NoButtonsOverlapOnTheMenuAndTheGridUsesTheCanvasWidth) {
  ASSERT_TRUE(shown(layout::kMenuCanvas));
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.name());
    app::ScreenLayout layout = c.layout();
    const auto all = layout.place(engine().objects());
    EXPECT_EQ(Overlaps(all), std::vector<std::string>{});
    // Buttons of one column share the same centre, so the number of different values is the number
    // of columns.
    std::set<float> columns;
    // Start at the opposite edges, so the buttons' own edges pull them outwards to the grid's real
    // extent.
    float left = c.w, right = 0;
    for (int gun = 0; gun < 46; ++gun) {
      const auto* b = box(all, layout::GunButton(gun));
      ASSERT_NE(b, nullptr);
      columns.insert(b->cx);
      left = std::min(left, b->cx - b->w / 2);
      right = std::max(right, b->cx + b->w / 2);
    }
    // Four columns on the 1280x720 canvases, two on the 720x1280 ones.
    EXPECT_EQ(static_cast<int>(columns.size()), c.w > c.h ? 4 : 2);
    EXPECT_GE(left, 0);
    EXPECT_LE(right, c.w);
    // More than 576 of 720, or 1024 of 1280.
    EXPECT_GT(right - left, c.w * 0.8f) << "the grid spans the canvas";
    // The settings sit above the grid's first row.
    const auto* firstGun = box(all, layout::GunButton(0));
    for (int i = 0; i < 4; ++i) {
      const auto* setting = box(all, layout::SettingsButton(i));
      ASSERT_NE(setting, nullptr);
      EXPECT_LT(setting->cy + setting->h / 2, firstGun->cy - firstGun->h / 2);
    }
    // Scrolled to its end, the last row stands above the banner.
    layout.scrollBy(100000, engine().objects());
    const auto scrolled = layout.place(engine().objects());  // the box below points into it
    const auto* last = box(scrolled, layout::GunButton(45));
    ASSERT_NE(last, nullptr);
    // With a strip of 100 on the 1280 high canvas, the button's lower edge may reach 1180 at most.
    EXPECT_LE(last->cy + last->h / 2, c.h - c.bannerBottom);
  }
}

TEST_F(ScreenLayoutTest, NoButtonsOverlapOnTheGunScreenAndNoneHideUnderTheBanner) {
  ASSERT_NO_FATAL_FAILURE(tapGunOnMenu(3));
  ASSERT_TRUE(shown(layout::kGunCanvas));
  // The light screen's buttons too.
  app::ScenarioAction addon;
  addon.kind = app::ActionKind::ToggleAddon;
  addon.name = "toggleAddon";
  // Performed directly, not by a touch, so this step does not depend on the positions under test.
  app::ActionPlayer(engine()).perform(addon);
  engine().runFor(0.5);
  ASSERT_TRUE(shown("LightScreen"));
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.name());
    app::ScreenLayout layout = c.layout();
    const auto all = layout.place(engine().objects());
    EXPECT_EQ(Overlaps(all), std::vector<std::string>{});
    for (const auto& b : all) {
      // Scene objects and boxes as wide as the canvas, such as full-screen areas, may reach under
      // the banner; the edge checks are for the smaller controls.
      if (b.world || b.w >= c.w) continue;
      SCOPED_TRACE(b.object->name());
      EXPECT_GE(b.cx - b.w / 2, 0);
      EXPECT_LE(b.cx + b.w / 2, c.w);
      EXPECT_GE(b.cy - b.h / 2, 0);
      EXPECT_LE(b.cy + b.h / 2, c.h - c.bannerBottom);
    }
    // The clip display stays clear of the back button and the settings column.
    const auto* back = box(all, layout::kBackButton);
    const auto* firstSetting = box(all, layout::SettingsButton(0));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(firstSetting, nullptr);
    for (const auto& b : all) {
      if (b.object->parent() == nullptr || b.object->parent()->name() != "BulletsParent") continue;
      // Each bullet must fit between the right edge of the back button and the left edge of the
      // settings column, for which its first button stands.
      EXPECT_GT(b.cx - b.w / 2, back->cx + back->w / 2);
      EXPECT_LT(b.cx + b.w / 2, firstSetting->cx - firstSetting->w / 2);
    }
  }
}

// The card's close button must be the topmost thing at its place, on every canvas: a button
// drawn over it would take the click and leave the card open.
TEST_F(ScreenLayoutTest, TheInfoCardsCloseButtonClosesItInBothOrientations) {
  ASSERT_NO_FATAL_FAILURE(tapGunOnMenu(3));
  app::ActionPlayer player(engine());
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.name());
    // Opened again for each canvas, because the pass before ended by closing it.
    app::ScenarioAction open;
    open.kind = app::ActionKind::GunsInfo;
    open.name = "gunsInfo";
    open.open = true;
    player.perform(open);
    engine().runFor(0.5);
    ASSERT_TRUE(shown(layout::kGunsInfoCanvas));
    app::ScreenLayout layout = c.layout();
    const auto all = layout.place(engine().objects());
    const auto* close = box(all, layout::kGunsInfoCloseButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(app::ScreenLayout::hitTest(all, close->cx, close->cy), close->object);
    // The coordinates belong to this canvas, so the router gets this canvas's layout and not the
    // fixture's 720x1280 one.
    app::PointerRouter router(engine(), layout);
    router.down(all, close->cx, close->cy);
    engine().runFor(0.1);
    router.up(layout.place(engine().objects()), close->cx, close->cy);
    engine().runFor(0.3);
    EXPECT_FALSE(shown(layout::kGunsInfoCanvas));
    // A click that missed the card and reached the settings could close nothing yet switch this
    // on, so the flag tells where it went.
    EXPECT_FALSE(UIManager::infinityFire) << "the click went to the settings bar";
  }
}

// With an add-on's colour on, only what is drawn above it can be touched: the way back, the
// Light and Hide switches, the light screen's buttons (and the settings bar over both screens).
TEST_F(ScreenLayoutTest, AnAddonsColourTakesTheTouchesOfWhatItHides) {
  ASSERT_NO_FATAL_FAILURE(tapGunOnMenu(3));
  app::ActionPlayer player(engine());
  // Performs one action and gives the app half a second to show its result; id matters only to
  // actions that pick a numbered item.
  auto act = [&](app::ActionKind kind, const char* name, int id = 0) {
    app::ScenarioAction a;
    a.kind = kind;
    a.name = name;
    a.id = id;
    player.perform(a);
    engine().runFor(0.5);
  };
  act(app::ActionKind::ToggleAddon, "toggleAddon");
  act(app::ActionKind::SetAddon, "setAddon", 2);
  ASSERT_TRUE(shown("Addon_2"));
  // Controls drawn after the colour, which must still take a touch at their centre.
  const std::string reached[] = {layout::kBackButton,          layout::kToggleAddonButton,
                                 layout::kToggleButtonsButton, layout::SetAddonButton(0),
                                 layout::SetAddonButton(3),    layout::kRemoveAddonButton,
                                 layout::SettingsButton(3)};
  // Controls the colour covers. They are still placed and have boxes, so only the hit test can
  // tell that they are out of reach.
  const std::string hidden[] = {layout::kOpenBackgroundsButton, layout::kGunsInfoButton,
                                layout::kShakeToggle, layout::SkinButton("A")};
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.name());
    app::ScreenLayout layout = c.layout();
    const auto all = layout.place(engine().objects());
    const auto colour = std::find_if(all.begin(), all.end(), [](const app::LayoutBox& b) {
      return b.object->name() == "Addon_2";
    });
    ASSERT_NE(colour, all.end());
    for (const std::string& name : reached) {
      SCOPED_TRACE(name);
      const auto* b = box(all, name);
      ASSERT_NE(b, nullptr);
      // Both pointers lie in the same list, so the greater address is the later entry, the one
      // drawn on top.
      EXPECT_GT(b, &*colour) << "drawn under the colour";
      EXPECT_EQ(app::ScreenLayout::hitTest(all, b->cx, b->cy), b->object);
    }
    for (const std::string& name : hidden) {
      SCOPED_TRACE(name);
      const auto* b = box(all, name);
      ASSERT_NE(b, nullptr);
      // Null, not the button beneath: the colour stops the touch and does not pass it on.
      EXPECT_EQ(app::ScreenLayout::hitTest(all, b->cx, b->cy), nullptr);
    }
    EXPECT_EQ(app::ScreenLayout::hitTest(all, c.w / 2, c.h / 2), nullptr) << "the fire area";
  }
  // A tap on the colour does not fire; Hide, above it, hides the buttons and brings them back.
  const int shots = engine().audio().plays("fire_pistol");
  // The middle of the 720x1280 canvas, a place the loop above found to be covered by the colour.
  tap(360, 640);
  EXPECT_EQ(engine().audio().plays("fire_pistol"), shots);
  const auto all = boxes();
  const auto* hide = box(all, layout::kToggleButtonsButton);
  ASSERT_NE(hide, nullptr);
  // Kept so that the second tap lands on the same spot after the first has changed the screen.
  const float x = hide->cx, y = hide->cy;
  tap(x, y);
  EXPECT_FALSE(shown(layout::kToggleAddonButton));
  tap(x, y);
  EXPECT_TRUE(shown(layout::kToggleAddonButton));
}

TEST_F(ScreenLayoutTest, EveryGunFitsAcrossTheCanvas) {
  app::ActionPlayer player(engine());
  // The second after each action leaves time for the fixture's short interstitial to go before the
  // gun is measured.
  auto act = [&](app::ActionKind kind, const char* name, int gun = 0) {
    app::ScenarioAction a;
    a.kind = kind;
    a.name = name;
    a.gun = gun;
    player.perform(a);
    engine().runFor(1);
  };
  // Counts the boxes that really were shrunk, so that the test cannot pass merely because each gun
  // was narrow enough anyway.
  int fitted = 0;
  for (int gun = 0; gun < 46; ++gun) {
    SCOPED_TRACE(gun);
    act(app::ActionKind::TapGun, "tapGun", gun);
    ASSERT_TRUE(shown(layout::kGunCanvas));
    for (const auto& c : kCanvases) {
      app::ScreenLayout layout(c.w, c.h);
      const auto all = layout.place(engine().objects());
      // The same height but four times the width, 2880x1280 for the first canvas, gives the gun
      // room across. A part that is smaller on the real canvas was therefore shrunk to fit its
      // width.
      app::ScreenLayout wide(c.w * 4, c.h);
      const auto unshrunk = wide.place(engine().objects());
      // The engine does not run between the two placements, so the same index means the same
      // object in both lists.
      for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& b = all[i];
        // Boxes of the user interface and those without width are passed over, as are objects with
        // a Rigidbody2D, which physics can move away from the gun.
        if (!b.world || b.w <= 0 || b.object->getComponent<platform::Rigidbody2D>() != nullptr)
          continue;
        // Turned parts are checked by their longer side.
        const float half = std::abs(b.rotationDegrees) > 1 ? std::max(b.w, b.h) / 2 : b.w / 2;
        EXPECT_GE(b.cx - half, -1) << b.object->name();
        EXPECT_LE(b.cx + half, c.w + 1) << b.object->name();
        // A difference of up to half a unit is taken for rounding, not shrinking.
        if (b.w < unshrunk[i].w - 0.5f) ++fitted;
      }
    }
    // Back to the menu, so that the next gun is chosen from there.
    act(app::ActionKind::Back, "back");
  }
  EXPECT_GT(fitted, 0) << "no gun needed shrinking: the check above proves nothing";
}

}  // namespace
