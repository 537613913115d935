/*
 * Drives AdMob banner views through load, hide, show, destroy, clicks and payment, and checks the
 * sizes worked out from the screen. Tests of a view take one from MakeView, whose events go to the
 * bench's journal, run the engine past the 0.5 s load latency and then compare the journal, the
 * trace or the view's state. The size tests build engine, user and network by hand, because the
 * bench has no way to pass in a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/SimScreen.h"
#include "tests/platform/sim/SimAdTestBench.h"

namespace {

using adsim_test::Bench;
using platform::AdmobAdPosition;
using platform::AdmobAdSize;

// Makes a view at the bottom of the screen without loading it. Its callbacks hold a reference to
// the bench's journal, so they must not run once the bench is gone.
std::shared_ptr<platform::AdmobBannerView> MakeView(Bench& b, AdmobAdSize size,
                                                    const std::string& unit) {
  auto view = b.admob.createBannerView(unit, b.admob.bannerSize(size), AdmobAdPosition::Bottom);
  auto& j = b.journal;
  platform::AdmobBannerEvents e;
  e.onLoaded = [&j] { j.note("loaded"); };
  e.onFailedToLoad = [&j](const platform::AdmobAdError&) { j.note("failedToLoad"); };
  e.onClicked = [&j] { j.note("clicked"); };
  e.onFullScreenContentOpened = [&j] { j.note("opened"); };
  e.onFullScreenContentClosed = [&j] { j.note("closed"); };
  e.onPaid = [&j](const platform::AdmobPaidValue& v) {
    j.note("paid " + std::to_string(v.micros));
  };
  view->setEvents(e);
  return view;
}

TEST(SimAdmobBannerTest, LoadedViewIsOnScreenPaysOnceAndTakesClicks) {
  sim::SimAdNetworkOptions o;
  // Overrides the payment for this unit alone, so the amount in the journal proves that the unit's
  // value was used.
  o.units["b1"].paidMicros = 700;
  Bench b({}, o);
  auto view = MakeView(b, AdmobAdSize::Banner, "b1");
  EXPECT_FALSE(b.user.bannerClick("banner"));  // not loaded yet
  view->load({});
  b.engine.runFor(1);
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(b.user.bannerClick("banner"));
  // Gives the click's callbacks a few frames to arrive before the journal is read.
  b.engine.runFor(0.1);
  // The journal also notes focus changes, and none appear here: the content opened by a banner
  // click does not take the app's focus.
  EXPECT_EQ(b.journal.names(),
            (std::vector<std::string>{"loaded", "paid 700", "clicked", "opened", "closed"}));
  EXPECT_TRUE(b.engine.hasFocus());
}

TEST(SimAdmobBannerTest, HiddenOrDestroyedViewTakesNoClick) {
  struct Case {
    const char* name;
    bool hide;
    bool showAgain;
    bool destroy;
    bool expectClick;
  };
  // The flags are applied in the order hide, show again, destroy, after the view has loaded and
  // come on screen.
  const Case cases[] = {
      {"on screen", false, false, false, true},
      {"hidden", true, false, false, false},
      {"hidden then shown", true, true, false, true},
      {"destroyed", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    auto view = MakeView(b, AdmobAdSize::MediumRectangle, "m1");
    view->load({});
    b.engine.runFor(1);
    if (c.hide) view->hide();
    if (c.showAgain) view->show();
    if (c.destroy) view->destroy();
    EXPECT_FALSE(b.user.bannerClick("banner"));  // a medium rectangle is not a banner
    EXPECT_EQ(b.user.bannerClick("mrec"), c.expectClick);
    b.engine.runFor(0.1);
    EXPECT_EQ(b.journal.count("clicked"), c.expectClick ? 1 : 0);
  }
}

TEST(SimAdmobBannerTest, ViewHiddenBeforeItsLoadPaysWhenShown) {
  Bench b;
  auto view = MakeView(b, AdmobAdSize::Banner, "b1");
  view->load({});
  // Hidden while its load is still pending, the view stays hidden when the ad arrives. The load is
  // announced but nothing is paid, since payment waits for the ad to reach the screen.
  view->hide();
  b.engine.runFor(1);
  EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"loaded"}));
  view->show();
  view->hide();
  view->show();
  b.engine.runFor(0.1);
  // 10000 is the amount paid by a unit without an override. Hiding and showing the same ad again
  // must not pay a second time.
  EXPECT_EQ(b.journal.count("paid 10000"), 1);
}

// The trace's record of an ad on screen: once per ad loaded into a view that shows, whether it
// showed itself on load or a call showed it, paid or not.
TEST(SimAdmobBannerTest, EachAdThatReachesTheScreenIsTracedOnce) {
  sim::SimAdUserOptions unpaid;
  // Without payments, the test shows that the trace record does not depend on one.
  unpaid.paid = false;
  sim::SimAdNetworkOptions o;
  o.units["empty"].fill = false;
  Bench b(unpaid, o);
  // Counts over the whole trace, which is not cleared in this test, so the expected numbers below
  // add up from step to step.
  const auto onScreen = [&b] {
    const auto calls = b.adCalls();
    return std::count(calls.begin(), calls.end(), "viewOnScreen");
  };
  auto view = MakeView(b, AdmobAdSize::Banner, "b1");
  view->load({});
  b.engine.runFor(1);
  EXPECT_EQ(onScreen(), 1);
  view->hide();
  view->show();  // the same ad again
  EXPECT_EQ(onScreen(), 1);
  // A second load brings a new ad into a view already on screen, and that counts again without a
  // call to show().
  view->load({});
  b.engine.runFor(1);
  EXPECT_EQ(onScreen(), 2);

  auto hidden = MakeView(b, AdmobAdSize::MediumRectangle, "m1");
  hidden->load({});
  // Hidden before the answer, so the loaded ad adds no record until show() is called.
  hidden->hide();
  b.engine.runFor(1);
  EXPECT_EQ(onScreen(), 2);
  hidden->show();
  // Checked without running a frame: the record is written during show() itself.
  EXPECT_EQ(onScreen(), 3);

  auto empty = MakeView(b, AdmobAdSize::Banner, "empty");
  empty->load({});
  b.engine.runFor(1);
  // Its load found no ad, so showing the view puts nothing on screen and leaves the count at 3.
  empty->show();
  EXPECT_EQ(onScreen(), 3);
  EXPECT_EQ(b.journal.count("paid 10000"), 0);
}

TEST(SimAdmobBannerTest, NoFillAndLateAnswersOfADestroyedView) {
  sim::SimAdNetworkOptions o;
  o.units["empty"].fill = false;
  Bench b({}, o);
  auto empty = MakeView(b, AdmobAdSize::Banner, "empty");
  empty->load({});
  auto gone = MakeView(b, AdmobAdSize::Banner, "gone");
  gone->load({});
  // Destroyed with its load pending. The answer that comes due later must reach no callback, so
  // the single failedToLoad below belongs to the empty view.
  gone->destroy();
  b.engine.runFor(1);
  EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"failedToLoad"}));
  // Nobody hid this view; it is not visible because it never got an ad.
  EXPECT_FALSE(empty->isVisible());
  EXPECT_FALSE(b.user.bannerClick("banner"));
}

TEST(SimAdmobBannerTest, AdaptiveSizeFollowsTheScreenWidth) {
  using platform::ScreenOrientation;
  // Width and height describe the phone held upright, and landscape swaps them. For 360 by 760
  // turned sideways the banner is 760 wide, but 15% of the 360 height is 54, which wins over the
  // limit of 90. Upright, the 800 wide screen is stopped by that limit of 90 instead.
  struct Case {
    int width, height;
    ScreenOrientation orientation;
    int expected;
    int expectedHeight;
  };
  // A seventh of the width, from 50 to 90, and at most 15% of the screen's height.
  const Case cases[] = {{360, 760, ScreenOrientation::Portrait, 360, 50},
                        {360, 760, ScreenOrientation::LandscapeLeft, 760, 54},
                        {360, 760, ScreenOrientation::LandscapeRight, 760, 54},
                        {360, 760, ScreenOrientation::PortraitUpsideDown, 360, 50},
                        {600, 960, ScreenOrientation::Portrait, 600, 83},
                        {800, 1280, ScreenOrientation::Portrait, 800, 90}};
  for (const Case& c : cases) {
    sim::SimEngine engine;
    sim::SimAdUser user(engine, {});
    // Declared before the network that is given its address, so it is destroyed after it.
    sim::SimScreen screen({c.orientation});
    sim::SimAdmob admob(engine, user, {}, {c.width, c.height, &screen});
    const auto size = admob.adaptiveBannerSize();
    EXPECT_EQ(size.width, c.expected);
    EXPECT_EQ(size.height, c.expectedHeight);
    EXPECT_TRUE(size.adaptive);
  }
}

// Without a screen to follow, the banner is measured upright.
TEST(SimAdmobBannerTest, WithoutAScreenTheBannerIsMeasuredUpright) {
  sim::SimEngine engine;
  sim::SimAdUser user(engine, {});
  sim::SimAdmob admob(engine, user, {});
  EXPECT_EQ(admob.adaptiveBannerSize().width, 360);
}

// The phone turned after launch: the next banner is measured the new way round.
TEST(SimAdmobBannerTest, SizesFollowTheScreenTurnedAfterLaunch) {
  sim::SimEngine engine;
  sim::SimAdUser user(engine, {});
  // The network keeps the pointer and asks the screen at each size request, so a size is not fixed
  // when the network is made.
  sim::SimScreen screen;
  sim::SimAdmob admob(engine, user, {}, {360, 760, &screen});
  EXPECT_EQ(admob.adaptiveBannerSize().width, 360);
  screen.setOrientation(platform::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(admob.adaptiveBannerSize().width, 760);
  EXPECT_EQ(admob.bannerSize(AdmobAdSize::SmartBanner).width, 760);
  screen.setOrientation(platform::ScreenOrientation::Portrait);
  EXPECT_EQ(admob.bannerSize(AdmobAdSize::SmartBanner).width, 360);
}

TEST(SimAdmobBannerTest, CollapsibleRequestExtrasAreTraced) {
  Bench b;
  auto view = MakeView(b, AdmobAdSize::Banner, "b1");
  // Drops whatever making the view has recorded, so that records[0] is the load.
  b.engine.trace().clear();
  platform::AdmobAdRequest request;
  request.extras["collapsible"] = "bottom";
  view->load(request);
  view->hide();
  view->destroy();
  const auto records = b.engine.trace().ofType("ad");
  // No time has passed since the calls, so each is traced when it is made and the load needs no
  // answer first. The assertion also guards the index below.
  ASSERT_EQ(b.adCalls(), (std::vector<std::string>{"load", "hide", "destroy"}));
  EXPECT_EQ(records[0]["extras"]["collapsible"], "bottom");
  EXPECT_EQ(records[0]["format"], "banner");
  EXPECT_EQ(records[0]["unit"], "b1");
}

}  // namespace
