/*
 * Exercises the simulated AdMob network's initialisation, full-screen loads and shows, together
 * with the simulated user who clicks, earns rewards and closes ads. Requests return at once and
 * their answers come on later engine ticks, so a test makes its call, runs the engine for a known
 * time and then reads the results. The journal holds ad events and the app's focus changes in one
 * sequence, which lets tests check their order against each other. LoadAd does the shared first
 * half of the tests that show an ad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/sim/SimAdTestBench.h"

namespace {

using adsim_test::Bench;
using platform::AdmobFullScreenFormat;
using sim::SimAdNetworkOptions;
using sim::SimAdUserOptions;

// The engine's step in seconds. Answers land on whole frames, so the time limits below allow a
// frame or two.
constexpr double kFrame = 1.0 / 60;

// Loads one ad of `format` for `unit` and lets the answer arrive; subscribes every event.
std::shared_ptr<platform::AdmobFullScreenAd> LoadAd(Bench& b, AdmobFullScreenFormat format,
                                                    const std::string& unit) {
  std::shared_ptr<platform::AdmobFullScreenAd> held;
  b.admob.load(format, unit, {},
               [&](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                   const std::optional<platform::AdmobAdError>&) { held = ad; });
  // Covers the default latency of 0.5 s. Units used here must answer within this second: the
  // callback writes to a local of this function and must not run after it returns.
  b.engine.runFor(1.0);
  // A load that was not filled gives null, so callers check the result before using it.
  if (!held) return nullptr;
  auto& j = b.journal;
  platform::AdmobFullScreenEvents e;
  e.onPaid = [&j](const platform::AdmobPaidValue& v) {
    j.note("paid " + std::to_string(v.micros) + " " + v.currencyCode);
  };
  e.onImpressionRecorded = [&j] { j.note("impression"); };
  e.onClicked = [&j] { j.note("clicked"); };
  e.onFullScreenContentOpened = [&j] { j.note("opened"); };
  e.onFullScreenContentClosed = [&j] { j.note("closed"); };
  e.onFullScreenContentFailed = [&j](const platform::AdmobAdError& err) {
    j.note("failed " + err.message);
  };
  held->setEvents(e);
  // Starts the journal afresh, so that the exact lists in the tests begin with what the show
  // causes.
  b.journal.clear();
  return held;
}

TEST(SimAdmobTest, InitialisationAnswersOnTheFirstFrameAfterItsLatency) {
  // The zero is the edge case: even without latency the answer has to wait for a frame.
  for (double latency : {0.0, 0.3, 2.0}) {
    SCOPED_TRACE(latency);
    SimAdNetworkOptions o;
    o.initLatency = latency;
    Bench b({}, o);
    const double asked = b.engine.realTime();
    bool answered = false;
    b.admob.initialize([&](const platform::AdmobInitStatus&) {
      answered = true;
      b.journal.note("init");
    });
    EXPECT_FALSE(answered);  // never inside the call
    b.engine.runFor(latency + 3 * kFrame);
    ASSERT_TRUE(answered);
    // The answer may be late by up to two frames but never early; the tiny allowance only absorbs
    // rounding of the clock.
    EXPECT_GE(b.journal.timeOf("init") - asked, latency - 1e-9);
    EXPECT_LE(b.journal.timeOf("init") - asked, latency + 2 * kFrame);
    EXPECT_TRUE(b.admob.isInitialized());
  }
}

TEST(SimAdmobTest, EveryCallerOfAPendingInitialisationGetsOneAnswer) {
  Bench b;
  int answers = 0;
  b.admob.initialize([&](const platform::AdmobInitStatus&) { ++answers; });
  // Made while the first call is still pending: it joins the wait, and both callbacks are called
  // once.
  b.admob.initialize([&](const platform::AdmobInitStatus&) { ++answers; });
  b.engine.runFor(1);
  EXPECT_EQ(answers, 2);
  b.admob.initialize([&](const platform::AdmobInitStatus&) { ++answers; });
  // Even when initialisation is already done, the callback is not run inside the call but within
  // the next two frames.
  EXPECT_EQ(answers, 2);
  b.engine.runFor(2 * kFrame);
  EXPECT_EQ(answers, 3);
}

TEST(SimAdmobTest, LoadAnswersPerUnitFillAndLatency) {
  struct Case {
    // An empty optional leaves the choice to the network. A unit's own fill wins in both
    // directions, and it may set fill and latency independently.
    const char* name;
    bool networkFill;
    std::optional<bool> unitFill;
    std::optional<double> unitLatency;
    bool expectAd;
    double expectLatency;
  };
  const Case cases[] = {
      {"network fills", true, std::nullopt, std::nullopt, true, 0.5},
      {"network does not fill", false, std::nullopt, std::nullopt, false, 0.5},
      {"unit refuses on a filling network", true, false, std::nullopt, false, 0.5},
      {"unit fills on a refusing network", false, true, 1.25, true, 1.25},
      {"unit latency only", true, std::nullopt, 0.1, true, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimAdNetworkOptions o;
    o.fill = c.networkFill;
    o.units["unit-x"] = {c.unitFill, c.unitLatency, {}, {}, {}, {}};
    Bench b({}, o);
    const double asked = b.engine.realTime();
    // Empty until the callback runs, which keeps "no answer yet" apart from "answered without an
    // ad".
    std::optional<bool> gotAd;
    std::optional<platform::AdmobAdError> gotError;
    double answeredAt = -1;
    b.admob.load(AdmobFullScreenFormat::Interstitial, "unit-x", {},
                 [&](std::shared_ptr<platform::AdmobFullScreenAd> ad,
                     const std::optional<platform::AdmobAdError>& error) {
                   gotAd = ad != nullptr;
                   gotError = error;
                   answeredAt = b.engine.realTime();
                 });
    // Runs only three frames past the expected latency, so an answer that comes much later leaves
    // gotAd empty and ends the test. One that comes too early is caught by the time check below.
    b.engine.runFor(c.expectLatency + 3 * kFrame);
    ASSERT_TRUE(gotAd.has_value());
    EXPECT_EQ(*gotAd, c.expectAd);
    // An answer carries either an ad or an error, not both and not neither.
    EXPECT_EQ(gotError.has_value(), !c.expectAd);
    EXPECT_NEAR(answeredAt - asked, c.expectLatency, 2 * kFrame);
  }
}

TEST(SimAdmobTest, ShownAdTakesFocusPaysAndGivesFocusBackOnClose) {
  for (double closeAfter : {0.0, 0.5, 3.0}) {  // 0: the user closes it at once
    SCOPED_TRACE(closeAfter);
    SimAdUserOptions u;
    u.closeAfter = closeAfter;
    SimAdNetworkOptions o;
    // Micros are millionths of the currency unit, so this is 2.5 EUR. Amount and currency are both
    // set on the unit to show that the payment takes them from there.
    o.units["inter"].paidMicros = 2500000;
    o.units["inter"].currency = "EUR";
    Bench b(u, o);
    auto ad = LoadAd(b, AdmobFullScreenFormat::Interstitial, "inter");
    ASSERT_TRUE(ad);
    ASSERT_TRUE(ad->canShowAd());
    const double shownAt = b.engine.realTime();
    ad->show();
    EXPECT_TRUE(b.journal.names().empty());  // nothing inside the call
    EXPECT_FALSE(ad->canShowAd());           // one show per ad
    b.engine.runFor(closeAfter + 0.5);
    // Closed at once, the app has its focus back before the ad's events reach it.
    const std::vector<std::string> expected =
        closeAfter > 0
            ? std::vector<std::string>{"blur",  "opened", "impression", "paid 2500000 EUR",
                                       "focus", "closed"}
            : std::vector<std::string>{"blur",  "focus", "opened", "impression", "paid 2500000 EUR",
                                       "closed"};
    EXPECT_EQ(b.journal.names(), expected);
    // The ad appears a tick after the show, which is why the focus may return slightly later than
    // closeAfter.
    EXPECT_NEAR(b.journal.timeOf("focus") - shownAt, closeAfter, 2 * kFrame);
    EXPECT_TRUE(b.engine.hasFocus());
  }
}

// The player leaving while the ad is up is still away when it closes, and the app's focus comes
// back only when the player does; a player who leaves and returns under the ad changes nothing.
TEST(SimAdmobTest, ThePlayersAbsenceOutlastsTheAd) {
  struct Case {
    const char* why;
    double leaveAfter;   // seconds after the show
    double returnAfter;  // seconds after the show
    std::vector<std::string> focusSeen;
  };
  const Case cases[] = {
      {"away past the close", 0.5, 5, {"blur", "focus"}},
      {"away and back under the ad", 0.5, 1, {"blur", "focus"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SimAdUserOptions u;
    // The close at 2 s falls between the two return times, 5 s and 1 s, so the cases cover a
    // player still away at the close and one already back.
    u.closeAfter = 2;
    Bench b(u);
    auto ad = LoadAd(b, AdmobFullScreenFormat::Interstitial, "inter");
    ASSERT_TRUE(ad);
    const double shownAt = b.engine.realTime();
    // Both changes are scheduled before the show, at times counted from it. Under the ad the app
    // has already lost its focus, so the player leaving must not produce a second blur.
    b.engine.schedule(shownAt + c.leaveAfter, [&b] { b.engine.setFocus(false); });
    b.engine.schedule(shownAt + c.returnAfter, [&b] { b.engine.setFocus(true); });
    ad->show();
    b.engine.runUntil(shownAt + 3);  // the user has closed the ad
    EXPECT_FALSE(b.user.fullScreenAd().has_value());
    // At 3 s the ad is gone in both cases. The player who returned at 1 s has the app in focus,
    // while the one due at 5 s does not.
    EXPECT_EQ(b.engine.hasFocus(), c.returnAfter < 2);
    b.engine.runUntil(shownAt + 6);
    EXPECT_EQ(b.journal.count("closed"), 1);
    std::vector<std::string> focusSeen;
    for (const auto& name : b.journal.names()) {
      if (name == "blur" || name == "focus") focusSeen.push_back(name);
    }
    EXPECT_EQ(focusSeen, c.focusSeen);
    // Focus needs both the ad closed and the player present, so it returns at the later of the two
    // times: 5 s in the first case and 2 s in the second.
    EXPECT_NEAR(b.journal.timeOf("focus") - shownAt, std::max(2.0, c.returnAfter), 2 * kFrame);
    EXPECT_TRUE(b.engine.hasFocus());
  }
}

// A show made by an input (a scenario's tap) appears on the next tick, as one made in a frame
// does: the tick of the input runs on with the app in front.
TEST(SimAdmobTest, AnAdShownFromAnInputAppearsOnTheNextTick) {
  Bench b;
  auto ad = LoadAd(b, AdmobFullScreenFormat::Interstitial, "inter");
  ASSERT_TRUE(ad);
  // Half a second is 30 frames, so the tap falls on a tick and the blur can be expected exactly
  // one frame later.
  const double tappedAt = b.engine.realTime() + 0.5;
  b.engine.schedule(tappedAt, [&ad] { ad->show(); });
  b.engine.runFor(1);
  EXPECT_NEAR(b.journal.timeOf("blur"), tappedAt + kFrame, 1e-9);
}

TEST(SimAdmobTest, NoPaymentWhenTheUserDoesNotPay) {
  SimAdUserOptions u;
  u.paid = false;
  Bench b(u);
  auto ad = LoadAd(b, AdmobFullScreenFormat::Interstitial, "inter");
  ad->show();
  // Long enough for the default user to have closed the ad by itself.
  b.engine.runFor(4);
  EXPECT_EQ(b.journal.names(),
            (std::vector<std::string>{"blur", "opened", "impression", "focus", "closed"}));
}

TEST(SimAdmobTest, RewardIsGrantedBeforeTheCloseOnlyForRewardedFormatsWhenEarned) {
  struct Case {
    AdmobFullScreenFormat format;
    bool earnReward;
    bool expectReward;
  };
  const Case cases[] = {
      {AdmobFullScreenFormat::Rewarded, true, true},
      {AdmobFullScreenFormat::RewardedInterstitial, true, true},
      {AdmobFullScreenFormat::Rewarded, false, false},
      {AdmobFullScreenFormat::Interstitial, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(sim::SimAdmob::formatName(c.format) + std::string(c.earnReward ? " earn" : ""));
    SimAdUserOptions u;
    u.earnReward = c.earnReward;
    u.paid = false;
    Bench b(u);
    auto ad = LoadAd(b, c.format, "unit");
    // The callback is also handed over for the interstitial, where it must stay unused even though
    // the user is set to earn rewards.
    ad->show([&](const platform::AdmobReward&) { b.journal.note("reward"); });
    b.engine.runFor(4);
    // The reward reaches the app after its focus is back but before the close event, so a close
    // handler can already tell whether the reward was earned.
    if (c.expectReward) {
      EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"blur", "opened", "impression",
                                                             "focus", "reward", "closed"}));
    } else {
      EXPECT_EQ(b.journal.count("reward"), 0);
      EXPECT_EQ(b.journal.count("closed"), 1);
    }
  }
}

TEST(SimAdmobTest, UserActionsOnTheAdOnScreen) {
  SimAdUserOptions u;
  u.earnReward = false;
  u.paid = false;
  // Leaves room for the user's actions by hand; the timed close stays pending and is looked at
  // again at the end.
  u.closeAfter = 10;
  Bench b(u);
  auto ad = LoadAd(b, AdmobFullScreenFormat::Rewarded, "rv");
  ad->show([&](const platform::AdmobReward&) { b.journal.note("reward"); });
  b.engine.runFor(0.5);
  EXPECT_FALSE(b.engine.hasFocus());

  EXPECT_TRUE(b.user.userClick());
  EXPECT_TRUE(b.user.userReward());
  // The call still succeeds because an ad is on screen, but the journal below holds a single
  // reward.
  EXPECT_TRUE(b.user.userReward());  // a second reward is not granted
  b.engine.runFor(0.5);
  EXPECT_FALSE(b.engine.hasFocus());  // a click keeps the ad on screen

  const double closedAt = b.engine.realTime();
  EXPECT_TRUE(b.user.userClose());
  b.engine.runFor(0.1);
  EXPECT_TRUE(b.engine.hasFocus());
  // The click and the reward were made under the ad, yet they come after focus in the journal: the
  // app hears of them only once it is in front again.
  EXPECT_EQ(b.journal.names(), (std::vector<std::string>{"blur", "opened", "impression", "focus",
                                                         "clicked", "reward", "closed"}));
  // Closing by hand returns the focus at the time of the call, not a tick later.
  EXPECT_NEAR(b.journal.timeOf("focus"), closedAt, 1e-9);
  // The timed close of the closed ad does nothing later.
  b.journal.clear();
  b.engine.runFor(12);
  EXPECT_TRUE(b.journal.names().empty());
  // With no ad on screen the user's actions report false and do nothing.
  EXPECT_FALSE(b.user.userClose());
  EXPECT_FALSE(b.user.userClick());
}

TEST(SimAdmobTest, ShowingAnAdThatCannotBeShownFails) {
  Bench b;
  auto shown = LoadAd(b, AdmobFullScreenFormat::Interstitial, "a");
  shown->show();
  // Lets the first show run through to its close, so the second attempt fails because the ad is
  // used up and not because one is on screen.
  b.engine.runFor(4);
  b.journal.clear();
  shown->show();  // already shown once
  b.engine.runFor(0.1);
  // The failure is the only entry, so the refused show never took the app's focus.
  EXPECT_EQ(
      b.journal.names(),
      (std::vector<std::string>{"failed " + std::string(sim::SimAdErrors::kNotReadyMessage)}));
  EXPECT_TRUE(b.engine.hasFocus());

  auto destroyed = LoadAd(b, AdmobFullScreenFormat::AppOpen, "b");
  destroyed->destroy();
  EXPECT_FALSE(destroyed->canShowAd());
  // Unlike an ad already shown, this one does not even report a failure, since destroying it
  // silences its events.
  destroyed->show();
  b.engine.runFor(0.1);
  EXPECT_TRUE(b.journal.names().empty());  // a destroyed ad answers nothing
  EXPECT_TRUE(b.engine.hasFocus());
}

TEST(SimAdmobTest, ASecondFullScreenAdWhileOneIsOnScreenFails) {
  Bench b;
  auto first = LoadAd(b, AdmobFullScreenFormat::Interstitial, "a");
  auto second = LoadAd(b, AdmobFullScreenFormat::Interstitial, "b");
  first->show();
  // Both shows are made before a frame runs, so the first ad is not visible yet. It counts as
  // showing all the same, and the second is refused.
  second->show();
  b.engine.runFor(0.1);
  EXPECT_EQ(b.journal.count("failed " + std::string(sim::SimAdErrors::kAlreadyShowingMessage)), 1);
  // A refused show does not use up the ad, in contrast to a successful one.
  EXPECT_TRUE(second->canShowAd());  // still held for a later show
}

TEST(SimAdmobTest, CallsAreTracedInOrderWithFormatAndUnit) {
  Bench b;
  b.engine.trace().clear();
  platform::AdmobRequestConfiguration config;
  config.tagForChildDirectedTreatment = true;
  b.admob.setRequestConfiguration(config);
  // An empty callback is accepted. The initialisation comes due during LoadAd's run, with nobody
  // to tell.
  b.admob.initialize({});
  auto ad = LoadAd(b, AdmobFullScreenFormat::RewardedInterstitial, "rvi-1");
  ad->show([](const platform::AdmobReward&) {});
  b.engine.runFor(4);
  ad->destroy();
  const auto records = b.engine.trace().ofType("ad");
  // The userClose record comes from the timed close within the 4 s run; the test does not close
  // the ad itself. The assertion also fixes the number of records before they are indexed.
  ASSERT_EQ(b.adCalls(), (std::vector<std::string>{"setRequestConfiguration", "initialize", "load",
                                                   "show", "userClose", "destroy"}));
  EXPECT_EQ(records[0]["network"], "admob");
  EXPECT_EQ(records[0]["tagForChildDirectedTreatment"], true);
  // Starts at 2 because the first two calls concern the whole network and have neither format nor
  // unit.
  for (std::size_t i = 2; i < records.size(); ++i) {
    EXPECT_EQ(records[i]["format"], "rewardedInterstitial") << i;
    EXPECT_EQ(records[i]["unit"], "rvi-1") << i;
  }
  EXPECT_TRUE(b.admob.requestConfiguration().tagForChildDirectedTreatment);
}

}  // namespace
