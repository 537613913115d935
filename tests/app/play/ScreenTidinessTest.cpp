// What the window draws keeps clear of what else it draws: backgrounds fill the screen, labels
// and hints stay off buttons and banners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionPlayer.h"
#include "app/GunsimApp.h"
#include "app/play/HelpOverlay.h"
#include "app/play/SceneDrawer.h"
#include "app/play/ScreenLayout.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"

namespace {

// One window size in pixels, with the height a banner takes at the top and at the bottom. The name
// labels failures through SCOPED_TRACE, and the layout carries the same insets, so a check and its
// trace speak of one canvas.
struct TidyCanvas {
  float w, h, bannerTop, bannerBottom;
  std::string name() const {
    return std::to_string(static_cast<int>(w)) + "x" + std::to_string(static_cast<int>(h)) +
           " banners " + std::to_string(static_cast<int>(bannerTop)) + " " +
           std::to_string(static_cast<int>(bannerBottom));
  }
  app::ScreenLayout layout() const {
    app::ScreenLayout placed(w, h);
    placed.setInsets(bannerTop, bannerBottom);
    return placed;
  }
};
// Portrait and landscape, each with no banner, a bottom one or a top one. No case has both banners
// at once.
const TidyCanvas kTidyCanvases[] = {{720, 1280, 0, 0}, {720, 1280, 0, 100}, {720, 1280, 100, 0},
                                    {1280, 720, 0, 0}, {1280, 720, 0, 180}, {1280, 720, 180, 0}};

// A generous width of a DejaVu Sans text: 0.64 of its size per character.
float TextWidthAtMost(const std::string& text, float pixels) {
  return static_cast<float>(text.size()) * 0.64f * pixels;
}

class ScreenTidinessTest : public ::testing::Test {
 protected:
  // The run ends on the menu, so a test starts there without any tap of its own. The app stays in
  // app_ because the tests go on reading its engine and objects.
  ScreenTidinessTest() {
    app::Scenario scenario;
    scenario.runFor = 7;  // splash, then the menu
    scenario.ads.closeAfter = 0.05;
    app::GunsimApp::Setup setup;
    setup.assetsDir = GUNSIM_ASSETS_DIR;
    app_ = std::make_unique<app::GunsimApp>(scenario, std::move(setup));
    app_->run();
  }
  sim::SimEngine& engine() { return app_->engine(); }
  // Performs one action at once, then runs half a second so that its effects are there for the
  // next step. The id goes into both gun and id, so one helper serves actions that choose a gun
  // and actions that choose something else.
  void act(app::ActionKind kind, const char* name, int id = 0) {
    app::ScenarioAction a;
    a.kind = kind;
    a.name = name;
    a.gun = id;
    a.id = id;
    app::ActionPlayer(engine()).perform(a);
    engine().runFor(0.5);
  }
  // Returns the first box of that name, or null. The pointer points into the caller's vector, so
  // that vector must outlive it and stay unchanged.
  static const app::LayoutBox* BoxNamed(const std::vector<app::LayoutBox>& all,
                                        const std::string& name) {
    for (const auto& b : all) {
      if (b.object->name() == name) return &b;
    }
    return nullptr;
  }
  // The help hint lies on the canvas, off the banners, over no button, picture or label, and
  // has room for its text.
  void ExpectHintClear() {
    for (const TidyCanvas& c : kTidyCanvases) {
      SCOPED_TRACE(c.name());
      // The box depends on the top banner alone and not on the canvas size, so the checks against
      // the right and bottom edges have to hold on each canvas.
      const auto hint = app::HelpOverlay::HintBox(c.bannerTop);
      EXPECT_GE(hint.left, 0);
      EXPECT_LE(hint.right, c.w);
      EXPECT_GE(hint.top, c.bannerTop) << "over the top banner";
      EXPECT_LE(hint.bottom, c.h - c.bannerBottom) << "over the bottom banner";
      // Room for seven characters at half the text size each, which is 3.5 times kHintPixels.
      EXPECT_GE(hint.right - hint.left, 0.5f * 7 * app::HelpOverlay::kHintPixels);
      for (const auto& b : c.layout().place(engine().objects())) {
        // World objects, boxes as wide as the canvas (backgrounds) and boxes without width are
        // left out, as the hint may lie over those.
        if (b.world || b.w >= c.w || b.w <= 0) continue;
        SCOPED_TRACE(b.object->name());
        // Boxes are given by centre and size, the hint by its edges. Being clear on one axis is
        // enough, and the comparisons are strict, so edges that touch count as overlapping.
        const bool apart = b.cx + b.w / 2 < hint.left || b.cx - b.w / 2 > hint.right ||
                           b.cy + b.h / 2 < hint.top || b.cy - b.h / 2 > hint.bottom;
        EXPECT_TRUE(apart);
      }
    }
  }
  std::unique_ptr<app::GunsimApp> app_;
};

TEST_F(ScreenTidinessTest, TheMenuBackgroundFillsTheCanvas) {
  for (const TidyCanvas& c : kTidyCanvases) {
    SCOPED_TRACE(c.name());
    const auto all = c.layout().place(engine().objects());
    const auto* back = BoxNamed(all, layout::kMenuCanvas);
    ASSERT_NE(back, nullptr);
    // Compared with the whole canvas and not with the part between the banners: at 720x1280 with a
    // 100 pixel banner the height must still be 1280 and the centre 640.
    EXPECT_EQ(back->w, c.w);
    EXPECT_EQ(back->h, c.h);
    EXPECT_EQ(back->cx, c.w / 2);
    EXPECT_EQ(back->cy, c.h / 2);
  }
}

TEST_F(ScreenTidinessTest, GunNamesKeepClearOfTheirClipCount) {
  for (const TidyCanvas& c : kTidyCanvases) {
    SCOPED_TRACE(c.name());
    const auto all = c.layout().place(engine().objects());
    int checked = 0;
    for (const auto& name : all) {
      const platform::GameObject* button = name.object->parent();
      // Only a "Name" directly under a parent whose name starts with "GunButton_" counts; rfind
      // from position 0 is a prefix test.
      if (name.object->name() != "Name" || button == nullptr ||
          button->name().rfind("GunButton_", 0) != 0)
        continue;
      const app::LayoutBox* frame = nullptr;
      const app::LayoutBox* clip = nullptr;
      // The button's own box and its clip count come from the same placement as the name, so all
      // three share one canvas and scale.
      for (const auto& b : all) {
        if (b.object == button) frame = &b;
        if (b.object->parent() == button && b.object->name() == "ClipSize") clip = &b;
      }
      ASSERT_NE(frame, nullptr);
      ASSERT_NE(clip, nullptr);
      const auto span = app::SceneDrawer::GunNameSpan(name);
      // Two digits of the count at its 40 reference pixels, and a gap of 10 before them.
      const float countLeft = clip->cx - TextWidthAtMost("20", 40 * clip->scale) / 2;
      // At scale 1 the two digits take 2 * 0.64 * 40 = 51.2 pixels, half of it 25.6, so the name
      // has to end at least 35.6 pixels left of the count's centre.
      EXPECT_LE(span.cx + span.maxWidth / 2, countLeft - 10 * clip->scale);
      EXPECT_GE(span.cx - span.maxWidth / 2, frame->cx - frame->w / 2);
      EXPECT_GT(span.maxWidth, frame->w * 0.6f) << "room for a name";
      ++checked;
    }
    // Without this the test would pass if no box matched the names above.
    EXPECT_GT(checked, 10);
  }
}

// Starts from the menu the base constructor reached and goes on to the light screen with its addon
// row opened.
class LightScreenTidinessTest : public ScreenTidinessTest {
 protected:
  void SetUp() override {
    act(app::ActionKind::TapGun, "tapGun", 3);
    engine().runFor(1);
    act(app::ActionKind::ToggleAddon, "toggleAddon");
    // A fatal failure in SetUp skips the test body, so the tests below can rely on this object.
    ASSERT_NE(engine().findObject("LightScreen"), nullptr);
  }
};

TEST_F(LightScreenTidinessTest, TheAddonRowKeepsClearOfTheShakeCaption) {
  for (const TidyCanvas& c : kTidyCanvases) {
    SCOPED_TRACE(c.name());
    const auto all = c.layout().place(engine().objects());
    const auto* shake = BoxNamed(all, layout::kShakeToggle);
    ASSERT_NE(shake, nullptr);
    // The caption's place below is worked out for text to the right of the toggle, so it would
    // mean nothing if the caption were drawn underneath.
    ASSERT_FALSE(shake->captionBelow);
    // The caption beside it, as SceneDrawer puts it.
    const float captionRight =
        shake->cx + shake->w / 2 + 6 +
        TextWidthAtMost(app::SceneDrawer::CaptionFor(layout::kShakeToggle), 30 * shake->scale);
    // The caption's line is taken as 60 pixels high at scale 1, twice its text size, around the
    // toggle's centre.
    const float captionTop = shake->cy - 30 * shake->scale;
    const float captionBottom = shake->cy + 30 * shake->scale;
    int row = 0;
    for (const auto& b : all) {
      const platform::GameObject* parent = b.object->parent();
      if (parent == nullptr || parent->name() != "LightScreen" ||
          b.object->getComponent<platform::Button>() == nullptr)
        continue;
      SCOPED_TRACE(b.object->name());
      ++row;
      // Only buttons that share the caption's height must start to its right. With a caption from
      // 570 to 630, a button from 620 to 700 is checked and one from 635 to 685 is not.
      const bool sameLine = b.cy + b.h / 2 > captionTop && b.cy - b.h / 2 < captionBottom;
      if (sameLine) {
        EXPECT_GT(b.cx - b.w / 2, captionRight);
      }
    }
    // Pins the number of buttons directly under LightScreen, so a renamed parent can't empty the
    // loop unnoticed.
    EXPECT_EQ(row, 5);
  }
}

TEST_F(LightScreenTidinessTest, AnAddonColourLeavesTheWayBackAndTheAddonButtonsOnTop) {
  act(app::ActionKind::SetAddon, "setAddon", 1);
  for (const TidyCanvas& c : kTidyCanvases) {
    SCOPED_TRACE(c.name());
    const auto all = c.layout().place(engine().objects());
    const auto* colour = BoxNamed(all, "Addon_1");
    ASSERT_NE(colour, nullptr);
    // The colour spans the full width, which is what makes the order of the buttons over it
    // matter.
    ASSERT_EQ(colour->w, c.w);
    std::vector<std::string> above = {layout::kBackButton, layout::kToggleAddonButton,
                                      layout::kRemoveAddonButton};
    for (int id = 0; id < 4; ++id) above.push_back(layout::SetAddonButton(id));
    for (const std::string& name : above) {
      const auto* b = BoxNamed(all, name);
      ASSERT_NE(b, nullptr) << name;
      // Both pointers are into the same vector, so this compares positions: a later box is drawn
      // over an earlier one.
      EXPECT_GT(b, colour) << name << " is drawn under the colour";
      // A press at the button's centre must find the button and not the colour that covers the
      // same point.
      EXPECT_EQ(app::ScreenLayout::hitTest(all, b->cx, b->cy), b->object) << name;
    }
  }
}

TEST_F(LightScreenTidinessTest, TheHelpHintHidesNoButtonAndNoBanner) {
  ExpectHintClear();
}

TEST_F(ScreenTidinessTest, TheHelpHintHidesNothingOfTheMenu) {
  ExpectHintClear();
}

}  // namespace
