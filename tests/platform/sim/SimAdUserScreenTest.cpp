// What the phone's screen shows of the ads, as a front end that draws them reads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/sim/SimAdTestBench.h"

namespace {

using adsim_test::Bench;
using Edge = sim::SimAdUser::Edge;
using platform::AdmobFullScreenFormat;
using platform::MaxFullScreenFormat;

// Leaves the ad on screen until the test acts: the timed close is 100 s away while a case runs for
// about 1.5 s. With no reward earned by itself, rewardGiven can change only through userReward().
sim::SimAdUserOptions StaysOpen() {
  sim::SimAdUserOptions u;
  u.closeAfter = 100;
  u.earnReward = false;
  u.paid = false;
  return u;
}

// Loads and shows an AdMob full-screen ad of `format`; the ad, kept alive by the caller.
std::shared_ptr<platform::AdmobFullScreenAd> ShowAdmob(Bench& b, AdmobFullScreenFormat format) {
  // The callback writes to this local by reference. The answer is due after 0.5 s by default,
  // within the second run below, so the local is still there. A failed load leaves it null, which
  // skips the show and is caught by the caller's assertion.
  std::shared_ptr<platform::AdmobFullScreenAd> held;
  b.admob.load(format, "unit", {},
               [&held](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                       const std::optional<platform::AdmobAdError>&) { held = std::move(ad); });
  b.engine.runFor(1);
  if (held) held->show([](const platform::AdmobReward&) {});
  return held;
}

// Each case takes a fresh bench through load, show, reward and close, and reads fullScreenAd()
// between the steps. The network and format names double as the expected values, so they must
// match the simulator's spelling exactly.
TEST(SimAdUserScreenTest, TheFullScreenAdOnScreenAndItsRewardOnceEarned) {
  struct Case {
    const char* network;
    const char* format;
    bool rewarded;
  };
  const Case cases[] = {{"admob", "interstitial", false},
                        {"admob", "rewarded", true},
                        {"admob", "rewardedInterstitial", true},
                        {"admob", "appOpen", false},
                        {"max", "interstitial", false},
                        {"max", "rewarded", true},
                        {"max", "appOpen", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " " + c.format);
    Bench b(StaysOpen());
    EXPECT_FALSE(b.user.fullScreenAd());
    // Declared outside the branch so that the AdMob ad lives until the case ends. The MAX branch
    // leaves it null, because there an ad is addressed by format and unit alone.
    std::shared_ptr<platform::AdmobFullScreenAd> held;
    if (std::string(c.network) == "admob") {
      const std::string f = c.format;
      held =
          ShowAdmob(b, f == "interstitial"           ? AdmobFullScreenFormat::Interstitial
                       : f == "rewarded"             ? AdmobFullScreenFormat::Rewarded
                       : f == "rewardedInterstitial" ? AdmobFullScreenFormat::RewardedInterstitial
                                                     : AdmobFullScreenFormat::AppOpen);
      ASSERT_TRUE(held);
    } else {
      const std::string f = c.format;
      const auto format = f == "interstitial" ? MaxFullScreenFormat::Interstitial
                          : f == "rewarded"   ? MaxFullScreenFormat::Rewarded
                                              : MaxFullScreenFormat::AppOpen;
      b.max.load(format, "unit");
      b.engine.runFor(1);
      b.max.show(format, "unit");
    }
    // A show takes effect on a later tick, so time must pass before the screen is read.
    b.engine.runFor(0.5);
    auto shown = b.user.fullScreenAd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->network, c.network);
    EXPECT_EQ(shown->format, c.format);
    EXPECT_EQ(shown->unit, "unit");
    EXPECT_EQ(shown->rewarded, c.rewarded);
    EXPECT_EQ(shown->reward, c.rewarded ? "1 Reward" : "");
    EXPECT_FALSE(shown->rewardGiven);
    // Called for ads without a reward too: there it must change nothing, so rewardGiven stays
    // false.
    b.user.userReward();
    EXPECT_EQ(b.user.fullScreenAd()->rewardGiven, c.rewarded);
    b.user.userClose();
    // No frame runs after the close, so the ad has to leave the screen within the call itself.
    EXPECT_FALSE(b.user.fullScreenAd());
  }
}

// Four views are created and three are expected. The list follows the order in which they came on
// screen, which differs on purpose from the order of creation: top is made first but listed last.
TEST(SimAdUserScreenTest, VisibleViewsWithTheirPlaceAndSizeInTheOrderShown) {
  Bench b;
  auto top = b.admob.createBannerView("top", b.admob.bannerSize(platform::AdmobAdSize::Banner),
                                      platform::AdmobAdPosition::Top);
  auto hidden =
      b.admob.createBannerView("hidden", b.admob.bannerSize(platform::AdmobAdSize::Banner),
                               platform::AdmobAdPosition::Bottom);
  // MAX views start loading when they are created, and the later showView calls put them on
  // screen.
  b.max.createView(platform::MaxViewFormat::Mrec, "rec", platform::MaxBannerPosition::CenterLeft);
  b.max.createView(platform::MaxViewFormat::Banner, "ban",
                   platform::MaxBannerPosition::BottomRight);
  hidden->load({});
  // Longer than the 0.5 s load latency, so the view called hidden has been on screen before hide()
  // takes it off, and both MAX views have their ads.
  b.engine.runFor(1);
  hidden->hide();
  // The banner is shown before the rectangle although it was created after it, which tells the two
  // orders apart.
  b.max.showView(platform::MaxViewFormat::Banner, "ban");
  b.max.showView(platform::MaxViewFormat::Mrec, "rec");
  // An AdMob view shows itself once loaded, so this late load makes top the newest view on screen.
  top->load({});
  b.engine.runFor(1);

  const auto views = b.user.visibleViews();
  ASSERT_EQ(views.size(), 3u);
  struct Expected {
    const char* unit;
    const char* format;
    // Start is left or top and End is right or bottom. BottomRight therefore gives End and End,
    // while CenterLeft gives Start across and Centre down.
    Edge across, down;
    int width, height;
  };
  const Expected expected[] = {{"ban", "banner", Edge::End, Edge::End, 320, 50},
                               {"rec", "mrec", Edge::Start, Edge::Centre, 300, 250},
                               {"top", "banner", Edge::Centre, Edge::Start, 320, 50}};
  for (std::size_t i = 0; i < views.size(); ++i) {
    SCOPED_TRACE(expected[i].unit);
    EXPECT_EQ(views[i].unit, expected[i].unit);
    EXPECT_EQ(views[i].format, expected[i].format);
    EXPECT_EQ(views[i].across, expected[i].across);
    EXPECT_EQ(views[i].down, expected[i].down);
    EXPECT_EQ(views[i].width, expected[i].width);
    EXPECT_EQ(views[i].height, expected[i].height);
  }
  // Two banners on screen: a click reaches the one shown last.
  ASSERT_TRUE(b.user.bannerClick("banner"));
  // The click reports only success, so the unit it reached is read from the trace.
  std::string clicked;
  for (const auto& r : b.engine.trace().ofType("ad")) {
    if (r["call"] == "bannerClick") clicked = r["unit"].get<std::string>();
  }
  EXPECT_EQ(clicked, "top");
  b.max.hideView(platform::MaxViewFormat::Mrec, "rec");
  top->destroy();
  // Hiding and destroying both remove a view from the list at once, without a frame in between.
  ASSERT_EQ(b.user.visibleViews().size(), 1u);
  EXPECT_EQ(b.user.visibleViews()[0].unit, "ban");
}

}  // namespace
