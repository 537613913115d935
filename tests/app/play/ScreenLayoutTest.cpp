#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GunsimApp.h"
#include "app/play/PointerRouter.h"
#include "app/play/ScreenLayout.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"

namespace {

class ScreenLayoutTest : public ::testing::Test {
 protected:
  ScreenLayoutTest() {
    app::Scenario scenario;
    scenario.runFor = 7;             // splash, then the menu
    scenario.ads.closeAfter = 0.05;  // the interstitial of a gun choice goes at once
    app::GunsimApp::Setup setup;
    setup.assetsDir = GUNSIM_ASSETS_DIR;
    app_ = std::make_unique<app::GunsimApp>(scenario, std::move(setup));
    app_->run();
  }
  sim::SimEngine& engine() { return app_->engine(); }
  std::vector<app::LayoutBox> boxes() { return layout_.place(engine().objects()); }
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
    app::PointerRouter router(engine(), layout_);
    router.down(boxes(), x, y);
    engine().runFor(0.1);
    router.up(boxes(), x, y);
    engine().runFor(0.3);
  }

  std::unique_ptr<app::GunsimApp> app_;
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
  auto last = [&] { return *box(boxes(), layout::GunButton(45)); };
  EXPECT_GT(last().cy, 1280);  // below the screen at first
  EXPECT_NE(app::ScreenLayout::hitTest(boxes(), last().cx, 1279), last().object);
  layout_.scrollBy(100000, engine().objects());
  const auto end = last();
  EXPECT_LT(end.cy + end.h / 2, 1280);
  EXPECT_GT(end.cy + end.h / 2, 1280 - 80);
  tap(end.cx, end.cy);
  EXPECT_TRUE(shown(layout::kGunCanvas));
  layout_.scrollBy(-100000, engine().objects());
  EXPECT_EQ(layout_.scroll(), 0);
}

TEST_F(ScreenLayoutTest, OnTheGunScreenTheFreeScreenFiresAndTheGunLiesUnderTheButtons) {
  const auto menu = boxes();  // the box below points into it
  const auto* button = box(menu, layout::GunButton(3));
  ASSERT_NE(button, nullptr);
  tap(button->cx, button->cy);
  ASSERT_TRUE(shown(layout::kGunCanvas));
  engine().runFor(1);  // the gun is ready once its fire delay has passed

  const auto all = boxes();
  platform::GameObject* free = app::ScreenLayout::hitTest(all, 360, 900);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->name(), layout::kFireArea);
  const int before = engine().audio().plays("fire_pistol");
  tap(360, 900);
  EXPECT_EQ(engine().audio().plays("fire_pistol"), before + 1);

  // The gun's parts are scene objects, drawn after the background and before the back button.
  const auto now = boxes();
  auto indexOf = [&](auto pred) {
    return std::find_if(now.begin(), now.end(), pred) - now.begin();
  };
  const auto background =
      indexOf([](const app::LayoutBox& b) { return b.object->name() == "Background" && !b.world; });
  const auto body =
      indexOf([](const app::LayoutBox& b) { return b.world && b.object->name() == "body"; });
  const auto back =
      indexOf([](const app::LayoutBox& b) { return b.object->name() == layout::kBackButton; });
  ASSERT_LT(body, static_cast<std::ptrdiff_t>(now.size()));
  EXPECT_LT(background, body);
  EXPECT_LT(body, back);
  EXPECT_GT(now[static_cast<std::size_t>(body)].w, 100);
}

TEST_F(ScreenLayoutTest, TheClipDisplayStandsInARow) {
  const auto menu = boxes();  // the box below points into it
  const auto* button = box(menu, layout::GunButton(3));
  ASSERT_NE(button, nullptr);
  tap(button->cx, button->cy);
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

}  // namespace
