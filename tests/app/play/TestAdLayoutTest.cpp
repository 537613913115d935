/*
 * Places made-up ads on a portrait and a landscape canvas and checks where they land and what a
 * press on them does. No engine or app runs: each test hands place() an optional full-screen ad
 * and a list of views, then reads the resulting boxes. Presses are probed in two ways, since
 * takes() tells whether an ad claims a point and actionAt() which action follows, if any. A point
 * can be claimed and still lead to no action.
 */
#include <gtest/gtest.h>

#include "app/play/TestAdLayout.h"

namespace {

using app::ActionKind;
using app::TestAdLayout;
using Edge = sim::SimAdUser::Edge;

// Only a rewarded ad gets a reward text; given marks an ad whose reward has already been handed
// out.
sim::SimAdUser::ShownAd Ad(const char* format, bool rewarded, bool given = false) {
  return {"admob", format, "unit", rewarded, given, rewarded ? "1 Reward" : ""};
}

// The first edge places the view horizontally, the second vertically. Width and height are in dp,
// not canvas pixels.
sim::SimAdUser::ShownView View(const char* format, Edge across, Edge down, int w, int h) {
  return {"max", format, "v", across, down, w, h};
}

struct Size {
  float w, h;
};
// Both have a short side of 720, so dp scale alike and the expected sizes hold for either
// orientation.
const Size kAdCanvases[] = {{720, 1280}, {1280, 720}};

TEST(TestAdLayoutTest, BannersSitAtTheirNetworksPositionAndTakeClicksAsTheirFormat) {
  for (const Size& s : kAdCanvases) {
    SCOPED_TRACE(s.w);
    TestAdLayout ads(s.w, s.h);
    // The boxes are read back by index below, in the order the views are listed here.
    ads.place(std::nullopt, {View("banner", Edge::Centre, Edge::Start, 320, 50),
                             View("banner", Edge::Centre, Edge::End, 320, 50),
                             View("mrec", Edge::Start, Edge::Centre, 300, 250),
                             View("banner", Edge::Centre, Edge::End, 900, 60)});
    ASSERT_EQ(ads.views().size(), 4u);
    const auto& top = ads.views()[0].box;
    const auto& bottom = ads.views()[1].box;
    const auto& rect = ads.views()[2].box;
    const auto& wide = ads.views()[3].box;
    // 360 dp across the short side.
    EXPECT_FLOAT_EQ(top.w, 640);
    // 720 pixels over 360 dp is 2 pixels per dp, so 320x50 becomes 640x100.
    EXPECT_FLOAT_EQ(top.h, 100);
    EXPECT_FLOAT_EQ(top.y, 0);
    EXPECT_FLOAT_EQ(top.x, (s.w - 640) / 2);
    EXPECT_FLOAT_EQ(bottom.y + bottom.h, s.h);
    EXPECT_FLOAT_EQ(rect.x, 0);
    // Centred in the room the banner strips leave.
    EXPECT_FLOAT_EQ(rect.h, 500);
    // The gaps above and below are equal. At 1280 high the strips leave 100 to 1160, so the 500
    // pixel rectangle has 280 on each side; at 720 high it fills the room exactly.
    EXPECT_FLOAT_EQ(rect.y - ads.stripTop(), s.h - ads.stripBottom() - (rect.y + rect.h));
    EXPECT_FLOAT_EQ(ads.stripTop(), 100);
    // Two banners share the bottom edge, and the strip is as high as the taller one, 60 dp or 120
    // pixels, not the sum of both.
    EXPECT_FLOAT_EQ(ads.stripBottom(), 120);
    // An adaptive banner measured for a wider screen stays on the canvas.
    EXPECT_LE(wide.w, s.w);
    EXPECT_GE(wide.x, 0);

    // A point near the right edge, beside the rectangle and between the strips, belongs to no ad.
    EXPECT_FALSE(ads.takes(s.w - 10, s.h / 2 - 150));
    EXPECT_FALSE(ads.actionAt(s.w - 10, s.h / 2 - 150));
    const auto onTop = ads.actionAt(s.w / 2, 50);
    ASSERT_TRUE(onTop);
    EXPECT_EQ(onTop->kind, ActionKind::BannerClick);
    EXPECT_EQ(onTop->name, "bannerClick");
    EXPECT_EQ(onTop->format, "banner");
    const auto onRect = ads.actionAt(20, s.h / 2);
    ASSERT_TRUE(onRect);
    EXPECT_EQ(onRect->format, "mrec");
  }
}

TEST(TestAdLayoutTest, AMediumRectangleAtABannersEdgeStandsAboveTheStrip) {
  for (const Size& s : kAdCanvases) {
    SCOPED_TRACE(s.w);
    TestAdLayout ads(s.w, s.h);
    // The rectangle went on screen first, so the banner is drawn over it where they meet.
    ads.place(std::nullopt, {View("mrec", Edge::Centre, Edge::End, 300, 250),
                             View("banner", Edge::Centre, Edge::End, 320, 50)});
    ASSERT_EQ(ads.views().size(), 2u);
    EXPECT_EQ(ads.views()[0].view.format, "mrec");
    const auto& rect = ads.views()[0].box;
    const auto& strip = ads.views()[1].box;
    // The rectangle ends where the strip begins, at 1180 on the 1280 high canvas, although both
    // ask for the bottom edge.
    EXPECT_FLOAT_EQ(rect.y + rect.h, strip.y);
    const auto onRect = ads.actionAt(s.w / 2, rect.y + rect.h - 5);
    ASSERT_TRUE(onRect);
    EXPECT_EQ(onRect->format, "mrec");
    const auto onStrip = ads.actionAt(s.w / 2, strip.y + 5);
    ASSERT_TRUE(onStrip);
    EXPECT_EQ(onStrip->format, "banner");
  }
}

TEST(TestAdLayoutTest, AFullScreenAdTakesEveryPressAndSplitsItIntoCloseClickAndReward) {
  struct Case {
    const char* format;
    bool rewarded, given;
    bool rewardButton;
  };
  // The last case is the first rewarded one with its reward given, and the reward button is gone.
  const Case cases[] = {{"interstitial", false, false, false},
                        {"appOpen", false, false, false},
                        {"rewarded", true, false, true},
                        {"rewardedInterstitial", true, false, true},
                        {"rewarded", true, true, false}};
  for (const Size& s : kAdCanvases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.format) + " " + std::to_string(s.w) + (c.given ? " given" : ""));
      TestAdLayout ads(s.w, s.h);
      ads.place(Ad(c.format, c.rewarded, c.given),
                {View("banner", Edge::Centre, Edge::End, 320, 50)});
      ASSERT_TRUE(ads.fullScreen());
      const auto& f = *ads.fullScreen();
      // The card inside the canvas, the close button inside the card, big enough to hit.
      EXPECT_GE(f.card.x, 0);
      EXPECT_GE(f.card.y, 0);
      EXPECT_LE(f.card.x + f.card.w, s.w);
      EXPECT_LE(f.card.y + f.card.h, s.h);
      EXPECT_GE(f.close.w, 48);
      // Two opposite corners inside the card put the whole button inside it.
      EXPECT_TRUE(f.card.contains(f.close.x, f.close.y));
      EXPECT_TRUE(f.card.contains(f.close.x + f.close.w, f.close.y + f.close.h));
      EXPECT_EQ(f.rewardButton.has_value(), c.rewardButton);

      // The banner under the backdrop takes nothing.
      EXPECT_TRUE(ads.takes(s.w / 2, s.h - 10));
      EXPECT_FALSE(ads.actionAt(s.w / 2, s.h - 10));
      EXPECT_FALSE(ads.actionAt(2, 2));
      const auto close = ads.actionAt(f.close.x + f.close.w / 2, f.close.y + f.close.h / 2);
      ASSERT_TRUE(close);
      EXPECT_EQ(close->kind, ActionKind::AdClose);
      EXPECT_EQ(close->name, "adClose");
      // The middle of the card at 40 percent of its height has to stay clear of the close and
      // reward buttons, or this press would give another action.
      const auto click = ads.actionAt(f.card.x + f.card.w / 2, f.card.y + f.card.h * 0.4f);
      ASSERT_TRUE(click);
      EXPECT_EQ(click->kind, ActionKind::AdClick);
      if (f.rewardButton) {
        const auto& b = *f.rewardButton;
        EXPECT_TRUE(f.card.contains(b.x, b.y + b.h));
        const auto reward = ads.actionAt(b.x + b.w / 2, b.y + b.h / 2);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->kind, ActionKind::AdReward);
      }
    }
  }
}

TEST(TestAdLayoutTest, NothingOnScreenTakesNothing) {
  TestAdLayout ads(720, 1280);
  ads.place(std::nullopt, {});
  EXPECT_FALSE(ads.fullScreen());
  EXPECT_FALSE(ads.takes(360, 640));
  EXPECT_FALSE(ads.actionAt(360, 640));
}

}  // namespace
