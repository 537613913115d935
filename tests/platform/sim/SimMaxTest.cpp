/*
 * Checks the simulated ad network by driving it as an app would and reading back what it reports.
 * A Bench joins the engine, the ad network, a simulated user and a journal; calls go to b.max,
 * time passes through b.engine.runFor, and callbacks write names into the journal, whose order and
 * times are then compared. Loads are answered after a latency, so a test has to run the engine
 * between a load and a show that needs the ad. Full-screen ads take the focus from the app, while
 * views are clicked in place, and the last test reads the trace instead of the journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/sim/SimAdTestBench.h"

namespace {

using adsim_test::Bench;
using platform::MaxAdInfo;
using platform::MaxFullScreenFormat;
using platform::MaxViewFormat;
using sim::SimAdNetworkOptions;
using sim::SimAdUserOptions;

// Callbacks arrive on frames, so times are compared with a tolerance of two frames, about 0.033 s.
constexpr double kFrameSeconds = 1.0 / 60;

// Subscribes every event of `format`, noting each in the journal (with the info where useful).
void Watch(Bench& b, MaxFullScreenFormat format, std::vector<MaxAdInfo>* infos = nullptr) {
  // The callbacks hold a reference to the bench's journal and the bare infos pointer, so both must
  // outlive the subscription. Capturing j by reference binds to the journal itself and stays valid
  // after this function returns.
  auto& j = b.journal;
  platform::MaxFullScreenEvents e;
  e.onLoaded = [&j](const std::string& u, const MaxAdInfo&) { j.note("loaded " + u); };
  e.onLoadFailed = [&j](const std::string& u, const platform::MaxErrorInfo& err) {
    j.note("loadFailed " + u + " " + std::to_string(err.code));
  };
  // From here on the names leave out the unit, so tests that compare whole journals work with one
  // unit at a time.
  e.onDisplayed = [&j](const std::string&, const MaxAdInfo&) { j.note("displayed"); };
  e.onDisplayFailed = [&j](const std::string&, const platform::MaxErrorInfo& err,
                           const MaxAdInfo&) { j.note("displayFailed " + err.message); };
  e.onHidden = [&j](const std::string&, const MaxAdInfo&) { j.note("hidden"); };
  e.onClicked = [&j](const std::string&, const MaxAdInfo&) { j.note("clicked"); };
  e.onRevenuePaid = [&j, infos](const std::string&, const MaxAdInfo& info) {
    j.note("paid");
    if (infos) infos->push_back(info);
  };
  e.onReceivedReward = [&j](const std::string&, const platform::MaxReward&, const MaxAdInfo&) {
    j.note("reward");
  };
  b.max.subscribe(format, e);
}

// Brackets the latency from both sides: silence just before 0.8 s, both listeners in the order
// they were added just after it.
TEST(SimMaxTest, InitialisationRunsEveryListenerOnceInOrderAfterItsLatency) {
  SimAdNetworkOptions o;
  o.initLatency = 0.8;
  Bench b({}, {}, o);
  b.max.addInitializedListener([&](const platform::MaxSdkConfiguration&) { b.journal.note("A"); });
  b.max.addInitializedListener([&](const platform::MaxSdkConfiguration&) { b.journal.note("B"); });
  const double asked = b.engine.realTime();
  b.max.initialize();
  b.max.initialize();  // a second start does not answer twice
  // Stops at about 0.767 s, and the next run goes on to about 0.833 s, so an answer that is early
  // or late by more than two frames is caught.
  b.engine.runFor(0.8 - 2 * kFrameSeconds);
  EXPECT_TRUE(b.journal.names().empty());
  b.engine.runFor(4 * kFrameSeconds);
  EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_NEAR(b.journal.timeOf("A") - asked, 0.8, 2 * kFrameSeconds);
  // A listener added afterwards still hears, on a later frame.
  b.max.addInitializedListener([&](const platform::MaxSdkConfiguration&) { b.journal.note("C"); });
  // Zero right after the call proves the late listener is not run from inside
  // addInitializedListener, so a caller need not expect to be re-entered.
  EXPECT_EQ(b.journal.count("C"), 0);
  b.engine.runFor(2 * kFrameSeconds);
  EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(SimMaxTest, LoadAnswersPerUnitAndReadinessFollows) {
  struct Case {
    const char* unit;
    bool expectReady;
  };
  SimAdNetworkOptions o;
  // Options are looked up by unit name and indexing creates the entry. "plain" gets none, so it
  // runs on the defaults.
  o.units["empty"].fill = false;
  o.units["slow"].loadLatency = 2.0;
  const Case cases[] = {{"plain", true}, {"empty", false}, {"slow", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    Bench b({}, {}, o);
    Watch(b, MaxFullScreenFormat::Interstitial);
    b.max.load(MaxFullScreenFormat::Interstitial, c.unit);
    b.max.load(MaxFullScreenFormat::Interstitial, c.unit);  // ignored while loading
    EXPECT_FALSE(b.max.isReady(MaxFullScreenFormat::Interstitial, c.unit));
    // Longer than the 2.0 s of "slow", so every case has its answer by now.
    b.engine.runFor(3);
    EXPECT_EQ(b.max.isReady(MaxFullScreenFormat::Interstitial, c.unit), c.expectReady);
    EXPECT_FALSE(b.max.isReady(MaxFullScreenFormat::Rewarded, c.unit));  // per format
    const std::string answer = c.expectReady ? std::string("loaded ") + c.unit
                                             : std::string("loadFailed ") + c.unit + " 204";
    // One answer for two load calls: the whole journal is compared, so a second callback would
    // fail here.
    EXPECT_EQ(b.journal.names(), (std::vector<std::string>{answer}));
  }
}

// The app asks again for units that may hold an ad (every call loads): the ad is kept, also
// when the phone has lost its network meanwhile, and is answered as loaded once more.
TEST(SimMaxTest, ALoadOfAUnitThatHoldsAnAdKeepsIt) {
  for (const bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    Bench b;
    Watch(b, MaxFullScreenFormat::Rewarded);
    b.max.load(MaxFullScreenFormat::Rewarded, "unit");
    b.engine.runFor(1);
    ASSERT_TRUE(b.max.isReady(MaxFullScreenFormat::Rewarded, "unit"));
    // The network changes after the first load was answered, so the offline pass tests keeping an
    // ad already held, not getting a new one.
    b.engine.device().setOnline(online);
    b.max.load(MaxFullScreenFormat::Rewarded, "unit");
    EXPECT_TRUE(b.max.isReady(MaxFullScreenFormat::Rewarded, "unit")) << "while it loads";
    b.engine.runFor(1);
    EXPECT_TRUE(b.max.isReady(MaxFullScreenFormat::Rewarded, "unit"));
    // Both passes expect the same two answers. Offline, the second load still reports loaded and
    // not loadFailed, because the ad is there.
    EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"loaded unit", "loaded unit"}));
    // Being ready is not enough: showing the ad proves that the one kept through the second load
    // can be used.
    b.max.show(MaxFullScreenFormat::Rewarded, "unit", "Reward");
    b.engine.runFor(0.1);
    EXPECT_EQ(b.journal.count("displayed"), 1);
  }
  // Shown before that answer: it is not announced as loaded afterwards.
  Bench b;
  Watch(b, MaxFullScreenFormat::Rewarded);
  b.max.load(MaxFullScreenFormat::Rewarded, "unit");
  b.engine.runFor(1);
  b.max.load(MaxFullScreenFormat::Rewarded, "unit");
  // No frame runs between this show and the load above, so the second answer is still pending when
  // the ad is used up.
  b.max.show(MaxFullScreenFormat::Rewarded, "unit", "Reward");
  b.engine.runFrame();  // on screen from the next tick, and closed: the app's frames run again
  ASSERT_TRUE(b.user.userClose());
  b.engine.runFor(1);
  // The count stays at the first load's answer. A second "loaded" would tell the app it holds an
  // ad that was already shown, and isReady below confirms that the unit is empty.
  EXPECT_EQ(b.journal.count("loaded unit"), 1);
  EXPECT_EQ(b.journal.count("displayed"), 1);
  EXPECT_FALSE(b.max.isReady(MaxFullScreenFormat::Rewarded, "unit"));
}

// Follows one ad from show to hidden, with the revenue and network name set for its unit and the
// placement given to show() expected in the payment's info.
TEST(SimMaxTest, ShownAdTakesFocusPaysUnitRevenueAndClosesAfterCloseAfter) {
  SimAdUserOptions u;
  u.closeAfter = 1.5;
  SimAdNetworkOptions o;
  o.units["inter-2"].revenue = 0.75;
  o.units["inter-2"].networkName = "SimNet";
  Bench b(u, {}, o);
  std::vector<MaxAdInfo> paid;
  Watch(b, MaxFullScreenFormat::Interstitial, &paid);
  b.max.load(MaxFullScreenFormat::Interstitial, "inter-2");
  b.engine.runFor(1);
  // Drops the "loaded" entry, so the list compared below holds the events of the show alone.
  b.journal.clear();
  const double shownAt = b.engine.realTime();
  b.max.show(MaxFullScreenFormat::Interstitial, "inter-2", "GamePlay");
  EXPECT_FALSE(b.max.isReady(MaxFullScreenFormat::Interstitial, "inter-2"));  // used up
  // 1.4 s is just short of closeAfter and the further 0.3 s makes 1.7 s, so the focus must come
  // back between the two checks.
  b.engine.runFor(1.4);
  EXPECT_FALSE(b.engine.hasFocus());
  b.engine.runFor(0.3);
  EXPECT_TRUE(b.engine.hasFocus());
  // "blur" and "focus" are not noted by Watch but by the bench. The focus returns before the app
  // hears "hidden".
  EXPECT_EQ(b.journal.names(),
            (std::vector<std::string>{"blur", "displayed", "paid", "focus", "hidden"}));
  EXPECT_NEAR(b.journal.timeOf("focus") - shownAt, 1.5, 2 * kFrameSeconds);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].networkName, "SimNet");
  EXPECT_EQ(paid[0].adUnitId, "inter-2");
  EXPECT_DOUBLE_EQ(paid[0].revenue, 0.75);
  EXPECT_EQ(paid[0].placement, "GamePlay");
}

TEST(SimMaxTest, ShowingAUnitThatIsNotReadyFailsToDisplay) {
  Bench b;
  Watch(b, MaxFullScreenFormat::AppOpen);
  b.max.show(MaxFullScreenFormat::AppOpen, "never-loaded");
  b.engine.runFor(0.1);
  // The journal holds this one entry and no "blur": a failed show reports through its event and
  // does not take the focus.
  EXPECT_EQ(b.journal.names(),
            (std::vector<std::string>{"displayFailed " +
                                      std::string(sim::SimAdErrors::kNotReadyMessage)}));
  EXPECT_TRUE(b.engine.hasFocus());
}

TEST(SimMaxTest, RewardFollowsTheUserAndComesBeforeHidden) {
  struct Case {
    bool earnReward;
    bool rewardAction;
    int expectRewards;
  };
  // Earning by itself, not earning, asking for the reward by hand, and both together. The last
  // expects 1, not 2: an ad grants its reward at most once.
  const Case cases[] = {{true, false, 1}, {false, false, 0}, {false, true, 1}, {true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.earnReward) + std::to_string(c.rewardAction));
    SimAdUserOptions u;
    u.earnReward = c.earnReward;
    // Payments are switched off to keep "paid" entries out of the journal.
    u.paid = false;
    Bench b(u);
    Watch(b, MaxFullScreenFormat::Rewarded);
    b.max.load(MaxFullScreenFormat::Rewarded, "rv");
    b.engine.runFor(1);
    b.journal.clear();
    b.max.show(MaxFullScreenFormat::Rewarded, "rv");
    b.engine.runFor(1);
    if (c.rewardAction) {
      // True means there was an ad to act on, so the simulated user must not have closed it after
      // this first second. The 3 s that follow leave room for the close.
      EXPECT_TRUE(b.user.userReward());
    }
    b.engine.runFor(3);
    EXPECT_EQ(b.journal.count("reward"), c.expectRewards);
    const auto names = b.journal.names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "hidden");
  }
}

TEST(SimMaxTest, ClickKeepsTheAdOnScreenAndCloseEndsIt) {
  SimAdUserOptions u;
  // Far longer than the roughly 5.5 s this ad is up, so the close can come only from userClose()
  // below.
  u.closeAfter = 100;
  u.paid = false;
  Bench b(u);
  Watch(b, MaxFullScreenFormat::Interstitial);
  b.max.load(MaxFullScreenFormat::Interstitial, "i");
  b.engine.runFor(1);
  b.journal.clear();
  b.max.show(MaxFullScreenFormat::Interstitial, "i");
  b.engine.runFor(0.5);
  EXPECT_TRUE(b.user.userClick());
  // The call succeeds because an ad is on screen, but the list below has no "reward", since this
  // format has none to give.
  EXPECT_TRUE(b.user.userReward());  // an interstitial grants nothing
  b.engine.runFor(5);
  // Five seconds after the click the app is still without focus, so a click does not end the ad.
  EXPECT_FALSE(b.engine.hasFocus());
  EXPECT_TRUE(b.user.userClose());
  b.engine.runFor(0.1);
  // "clicked" stands after "focus" although the click came 5 s before the close: while the ad
  // covers the app its callbacks wait, and they are delivered in order once the app runs again.
  EXPECT_EQ(b.journal.names(),
            (std::vector<std::string>{"blur", "displayed", "focus", "clicked", "hidden"}));
}

TEST(SimMaxTest, UnsubscribedListenersHearNothing) {
  Bench b;
  int heard = 0;
  platform::MaxFullScreenEvents e;
  e.onLoaded = [&](const std::string&, const MaxAdInfo&) { ++heard; };
  const auto id = b.max.subscribe(MaxFullScreenFormat::Interstitial, e);
  // The same events are subscribed for a second format that is not loaded here. The count of 1
  // below shows that an interstitial's load reaches that format's listeners not at all.
  b.max.subscribe(MaxFullScreenFormat::Rewarded, e);
  b.max.load(MaxFullScreenFormat::Interstitial, "i");
  b.engine.runFor(1);
  EXPECT_EQ(heard, 1);
  b.max.unsubscribe(id);
  // The unit still holds its ad, and such a load is answered as loaded again, so heard would
  // become 2 if the listener were still subscribed.
  b.max.load(MaxFullScreenFormat::Interstitial, "i");
  b.engine.runFor(1);
  EXPECT_EQ(heard, 1);
}

TEST(SimMaxTest, ViewsTakeClicksOnlyWhileShownAndPayOncePerLoad) {
  Bench b;
  auto& j = b.journal;
  platform::MaxViewEvents e;
  e.onLoaded = [&j](const std::string& u, const MaxAdInfo&) { j.note("loaded " + u); };
  e.onClicked = [&j](const std::string& u, const MaxAdInfo&) { j.note("clicked " + u); };
  e.onRevenuePaid = [&j](const std::string& u, const MaxAdInfo&) { j.note("paid " + u); };
  b.max.subscribe(MaxViewFormat::Banner, e);
  b.max.subscribe(MaxViewFormat::Mrec, e);
  // Creating a view also starts its load: no load call is made here, yet "loaded ban" and "loaded
  // rec" are expected.
  b.max.createView(MaxViewFormat::Banner, "ban", platform::MaxBannerPosition::BottomCenter);
  b.max.createView(MaxViewFormat::Mrec, "rec", platform::MaxBannerPosition::Centered);
  b.engine.runFor(1);
  // The simulated user picks a view by its format name, "banner" or "mrec", not by its unit. False
  // means there was nothing on screen to click.
  EXPECT_FALSE(b.user.bannerClick("banner"));  // created hidden
  b.max.showView(MaxViewFormat::Banner, "ban");
  b.max.showView(MaxViewFormat::Mrec, "rec");
  EXPECT_TRUE(b.user.bannerClick("banner"));
  EXPECT_TRUE(b.user.bannerClick("mrec"));
  b.max.hideView(MaxViewFormat::Banner, "ban");
  EXPECT_FALSE(b.user.bannerClick("banner"));
  b.max.showView(MaxViewFormat::Banner, "ban");  // shown again: no second payment
  b.max.destroyView(MaxViewFormat::Mrec, "rec");
  EXPECT_FALSE(b.user.bannerClick("mrec"));
  b.engine.runFor(0.1);
  // Two successful clicks give two entries, and the refused ones leave none. "paid ban" appears
  // once although the banner was shown twice.
  EXPECT_EQ(j.names(), (std::vector<std::string>{"loaded ban", "loaded rec", "paid ban", "paid rec",
                                                 "clicked ban", "clicked rec"}));
}

// The trace's record of an ad on screen: once per view's ad, when it is both loaded and shown.
TEST(SimMaxTest, AViewsAdIsTracedOnScreenOnceWhenLoadedAndShown) {
  // Runs with and without payment, since the trace record must not depend on revenue being
  // reported.
  for (const bool paid : {true, false}) {
    SCOPED_TRACE(paid ? "paid" : "unpaid");
    sim::SimAdUserOptions user;
    user.paid = paid;
    sim::SimAdNetworkOptions o;
    o.units["empty"].fill = false;
    Bench b(user, {}, o);
    // Counts afresh from the trace on each call, so the numbers below are running totals for the
    // bench.
    const auto onScreen = [&b] {
      const auto calls = b.adCalls();
      return std::count(calls.begin(), calls.end(), "viewOnScreen");
    };
    b.max.createView(MaxViewFormat::Banner, "ban", platform::MaxBannerPosition::BottomCenter);
    b.engine.runFor(1);
    EXPECT_EQ(onScreen(), 0);  // loaded, not shown
    b.max.showView(MaxViewFormat::Banner, "ban");
    b.max.hideView(MaxViewFormat::Banner, "ban");
    b.max.showView(MaxViewFormat::Banner, "ban");
    // No frame has run since the shows, so the record is written during showView itself. Hiding
    // and showing again adds no second one.
    EXPECT_EQ(onScreen(), 1);
    b.max.showView(MaxViewFormat::Mrec, "rec");  // shown before its load
    b.max.createView(MaxViewFormat::Mrec, "rec", platform::MaxBannerPosition::Centered);
    b.max.showView(MaxViewFormat::Mrec, "rec");
    b.max.createView(MaxViewFormat::Banner, "empty", platform::MaxBannerPosition::TopCenter);
    b.max.showView(MaxViewFormat::Banner, "empty");
    // Still 1: "rec" is shown but not yet loaded, and "empty" has no ad.
    EXPECT_EQ(onScreen(), 1);
    b.engine.runFor(1);
    // The one new record is from "rec", whose load was answered while it was shown. "empty" has no
    // fill, so it adds nothing even though it is shown.
    EXPECT_EQ(onScreen(), 2);
  }
}

TEST(SimMaxTest, CallsAreTracedInOrder) {
  Bench b;
  // Whatever setting up the bench recorded is dropped, so the indexes into records below count
  // from setSdkKey.
  b.engine.trace().clear();
  b.max.setSdkKey("key-1");
  b.max.setHasUserConsent(true);
  b.max.setUserId("USER_ID");
  b.max.setIsAgeRestrictedUser(false);
  b.max.setDoNotSell(true);
  b.max.initialize();
  b.max.setCreativeDebuggerEnabled(false);
  b.max.load(MaxFullScreenFormat::Rewarded, "rv");
  b.engine.runFor(1);
  b.max.show(MaxFullScreenFormat::Rewarded, "rv", "Reward");
  // Long enough for the simulated user to close the ad by itself. That is where "userClose" in the
  // list comes from, as the test does not call it.
  b.engine.runFor(4);
  b.max.createView(MaxViewFormat::Banner, "ban", platform::MaxBannerPosition::TopCenter);
  b.max.setViewExtraParameter(MaxViewFormat::Banner, "ban", "adaptive_banner", "true");
  b.max.showMediationDebugger();
  EXPECT_EQ(b.adCalls(),
            (std::vector<std::string>{
                "setSdkKey", "setHasUserConsent", "setUserId", "setIsAgeRestrictedUser",
                "setDoNotSell", "initialize", "setCreativeDebuggerEnabled", "load", "show",
                "userClose", "createView", "setViewExtraParameter", "showMediationDebugger"}));
  const auto records = b.engine.trace().ofType("ad");
  EXPECT_EQ(records[0]["network"], "max");
  EXPECT_EQ(records[0]["length"], 5);  // the key itself never reaches the trace
  EXPECT_EQ(b.engine.trace().jsonLines().find("key-1"), std::string::npos);
  // Index 8 is the show, counting setSdkKey as 0 and load as 7. Adding a traced call above shifts
  // this index and the 10 used for createView.
  EXPECT_EQ(records[8]["format"], "rewarded");
  EXPECT_EQ(records[8]["unit"], "rv");
  EXPECT_EQ(records[8]["placement"], "Reward");
  // The position is traced as a number: TopCenter, as passed to createView, appears as 1.
  EXPECT_EQ(records[10]["position"], 1);
  // The full key can still be read from the object, so keeping it out of the trace does not lose
  // it.
  EXPECT_EQ(b.max.sdkKey(), "key-1");
  EXPECT_TRUE(b.max.doNotSell());
}

}  // namespace
