/*
 * Drives the interstitial controller on its MAX side: a launch with AdMob interstitials switched
 * off, an explicit load, a request through the facade, then a simulated user who closes or clicks.
 * Results are read from the recorded ad calls, log lines and analytics events, and from the
 * controller's own flags. Most tests open the time gate before asking, because a closed gate
 * refuses the request before MAX is reached. The parameterised suite near the end covers requests
 * refused by configuration, session number or time, and checks that no ad network is called.
 */
#include <cmath>

#include "InterFixture.h"

namespace {

// Launches with AdMob interstitials off, so requests end at MAX. The inherited consent delay of
// 1000 keeps start-up out of the way unless a test shortens it, which is why loads are asked for
// by hand.
class InterMaxTest : public InterFixture {
 protected:
  // `adjust` changes the rest of the set-up (the networks, the user).
  void LaunchMax(std::function<void(nlohmann::json&)> edit, bool doubleAds = true,
                 const std::function<void(Setup&)>& adjust = {}) {
    Setup setup;
    setup.edit = std::move(edit);
    setup.admobInters = false;
    setup.doubleAds = doubleAds;
    // Runs last, so a test can override the values set above, the network flags included.
    if (adjust) adjust(setup);
    Launch(setup);
    // Comes after Launch, which writes the reader's network and double-ad flags at its end; an
    // earlier load would not see them. The second that follows gives the answers time to arrive.
    inters().loadMaxAd();
    Run(1);
  }
  // Closes the ad on screen and runs two frames, so that what the close sets off has happened
  // before the caller checks it. The assertion leaves this helper alone: after a failed close the
  // calling test still goes on.
  void CloseAd() {
    ASSERT_TRUE(user().userClose());
    engine().runFrame();
    engine().runFrame();
  }
};

// Follows the whole chain: the first unit is shown and closed, its close runs the callback and
// shows the second unit, and the second close ends the chain. Both the placeholder's DoubleAds and
// the reader's flag are on here.
TEST_F(InterMaxTest, ADoubleAdFollowsTheFirstCloseWithoutTheTimeGate) {
  LaunchMax(InterOn("GamePlay", 1, true));
  ASSERT_TRUE(inters().MaxAdAvailable);
  ASSERT_TRUE(inters().DoubleAdAvailable);
  facade().adTimerInter = 1000;  // the double ad does not ask the gate
  OpenTimeGate();
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(AdCalls("max", "show", kMax1).size(), 1u);
  Run(1);
  CloseAd();
  EXPECT_EQ(closedCallbacks_, 1) << "the game's callback runs inside the close";
  EXPECT_EQ(CountLine("Showing Double Ads. For GamePlay"), 1u);
  EXPECT_EQ(CountLine("Showing D Ad or Showing MID 3"), 1u);
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 1u);
  Run(1);
  CloseAd();
  EXPECT_EQ(closedCallbacks_, 1) << "the callback was used up by the first close";
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 1u) << "a second-unit close starts no double ad";
  // One load belongs to the launch; a further one must follow the showing, or the next double ad
  // would have nothing to show.
  EXPECT_GE(AdCalls("max", "load", kMax2).size(), 2u);
  // The double ad is over: the next request goes through the time gate again.
  Run(1);
  EXPECT_FALSE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(CountLine("Cannot Show Ads because of time."), 1u);
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 1u);
}

// A request without a callback keeps the one stored by an earlier request.
TEST_F(InterMaxTest, ARequestWithoutACallbackKeepsTheStoredOne) {
  // The refused second request comes while the first ad is still up. If its null callback
  // overwrote the stored one, the close would leave `first` at 0.
  LaunchMax(InterOn("GamePlay", 1), false);
  facade().adTimerInter = 1000;
  OpenTimeGate();
  int first = 0;
  ASSERT_TRUE(facade().ShowInterestitial(Placeholders::GamePlay, [&first] { ++first; }));
  Run(1);
  EXPECT_FALSE(facade().ShowInterestitial(Placeholders::GamePlay, nullptr));  // behind the gate
  CloseAd();
  EXPECT_EQ(first, 1);
}

// A failed display backs off and loads again.
TEST_F(InterMaxTest, ADisplayFailureLoadsAgainAfterTheBackOff) {
  LaunchMax(InterOn("GamePlay", 1), false);
  const std::size_t loads = AdCalls("max", "load", kMax1).size();
  // The event handler is called directly, so no ad has to be on screen. The unit name decides
  // which availability flag is cleared.
  inters().InterstitialFailedToDisplayEvent(kMax1, platform::MaxErrorInfo{}, platform::MaxAdInfo{});
  EXPECT_FALSE(inters().MaxAdAvailable);
  // The delay is read after the failure has set it; the extra second leaves room for the reload to
  // be issued.
  Run(inters().retryDelay + 1);
  EXPECT_EQ(AdCalls("max", "load", kMax1).size(), loads + 1);
  // The double-ad unit's failure marks that unit's ad gone, not the first's.
  Run(2);
  ASSERT_TRUE(inters().MaxAdAvailable);
  // Set by hand because this launch has double ads off, and a flag that is already false could not
  // show that the failure clears it.
  inters().DoubleAdAvailable = true;
  inters().InterstitialFailedToDisplayEvent(kMax2, platform::MaxErrorInfo{}, platform::MaxAdInfo{});
  EXPECT_FALSE(inters().DoubleAdAvailable);
  EXPECT_TRUE(inters().MaxAdAvailable);
}

// With no MAX ad ready the request is refused, logged and reported, and another ad is asked
// for.
TEST_F(InterMaxTest, NoAdReadyIsLoggedReportedAndLoadsAgain) {
  LaunchMax(InterOn("Revive", 1), false, [](Setup& s) {
    s.max.fill = false;
    s.consentLatency = 0.2;  // Firebase ready for the report
  });
  Run(3);
  OpenTimeGate();
  // Counted right before the request with no frame in between, so the one extra load comes from
  // the refusal and not from a back-off that happened to run out.
  const std::size_t loads = AdCalls("max", "load", kMax1).size();
  EXPECT_FALSE(Ask(Placeholders::Revive));
  EXPECT_EQ(CountLine("Max Inter Ad Failed to Show."), 1u);
  EXPECT_EQ(Reports("AdFailedToShow", "Interestitial"), std::vector<std::string>{"Max"});
  // A MAX failure report has no ad to describe, and names no placeholder.
  const auto failure = Events("AdFailedToShow").at(0);
  EXPECT_EQ(Param(failure, "Placeholder"), "N.A");
  EXPECT_EQ(Param(failure, "AdUnitName"), "N.A");
  EXPECT_EQ(Param(failure, "value"), "N.A");
  EXPECT_EQ(AdCalls("max", "load", kMax1).size(), loads + 1);
  // A refused request does not run the game's callback, so the caller has to act on the false it
  // gets back.
  EXPECT_EQ(closedCallbacks_, 0);
}

// A readiness query that finds no ad asks for one.
TEST_F(InterMaxTest, AnUnreadyQueryLoadsAgain) {
  LaunchMax(InterOn("GamePlay", 1), false, [](Setup& s) { s.max.fill = false; });
  ASSERT_FALSE(inters().MaxAdAvailable);
  const std::size_t loads = AdCalls("max", "load", kMax1).size();
  // The query has a side effect: a false answer also sends a load. No time passes between the two
  // counts, so a scheduled retry cannot account for it.
  EXPECT_FALSE(facade().isInterestitialAvailable(Placeholders::GamePlay));
  EXPECT_EQ(AdCalls("max", "load", kMax1).size(), loads + 1);
}

// With no payment to move the last-ad time, the close has to do it. The ad stays up for 3 seconds,
// far more than the 40 ms allowed, so a time taken when the ad was shown would fail the check.
TEST_F(InterMaxTest, TheCloseOfAnAdThatPaidNothingStartsTheTimeGate) {
  LaunchMax(InterOn("GamePlay", 1), false, [](Setup& s) { s.user.paid = false; });
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(3);
  CloseAd();
  ASSERT_EQ(CountLine("InterHandleAdClosed event received"), 1u);
  EXPECT_TRUE(Events("AdPaid").empty());
  ExpectTimeGateStartedAtTheClose();
}

// Just the second unit is left without fill: the first ad shows and closes normally, and the
// missing double ad costs a log line, with no attempt to show it.
TEST_F(InterMaxTest, ADoubleAdThatIsNotLoadedIsOnlyLogged) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 1, true);
  setup.admobInters = false;
  setup.doubleAds = true;
  setup.max.units[kMax2].fill = false;
  Launch(setup);
  inters().loadMaxAd();
  Run(1);
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(1);
  CloseAd();
  EXPECT_EQ(CountLine("Double Ad is Not Loaded."), 1u);
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 0u);
}

// On network 3 the second unit is the main ad. The gate is set to 1000 and not opened, yet both
// requests succeed. The reader's double-ad flag stays on although the placeholder's own DoubleAds
// is false.
TEST_F(InterMaxTest, NetworkThreeShowsTheSecondUnitEveryTimeWithoutTheGate) {
  LaunchMax(InterOn("GamePlay", 3));
  facade().adTimerInter = 1000;
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 1u);
  EXPECT_EQ(AdCalls("max", "show", kMax1).size(), 0u);
  EXPECT_EQ(CountLine("Showing D Ad or Showing MID 3"), 1u);
  EXPECT_TRUE(facade().isOpenAdsPaused()) << "no app-open ad on the return from it";
  Run(1);
  CloseAd();
  EXPECT_EQ(CountLine("Showing Double Ads. For GamePlay"), 0u);
  // Gives the second unit time to load again; without an ad the next request would fail for a
  // reason other than the gate.
  Run(1);
  EXPECT_TRUE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(AdCalls("max", "show", kMax2).size(), 2u);
}

// Readiness and showing look at different units here: the second unit is loaded, and it is the one
// network 3 shows, yet the answer is false because the first has no fill.
TEST_F(InterMaxTest, ReadinessOnNetworkThreeAsksTheFirstUnit) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 3);
  setup.admobInters = false;
  setup.doubleAds = true;
  setup.max.units[kMax1].fill = false;
  Launch(setup);
  inters().loadMaxAd();
  Run(1);
  ASSERT_TRUE(inters().DoubleAdAvailable);
  EXPECT_FALSE(facade().isInterestitialAvailable(Placeholders::GamePlay));
}

TEST_F(InterMaxTest, LoadFailuresBackOffUpToSixtyFourSeconds) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 1);
  setup.admobInters = false;
  setup.max.fill = false;
  setup.max.loadLatency = 0.5;
  Launch(setup);
  inters().loadMaxAd();
  // Seven delays make 190 seconds, seven answers 3.5 and the margin 1: 194.5 in all, just past the
  // eighth load. The late consent, at 1000, adds no loads of its own within that time.
  Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 7 * 0.5 + 1);
  const auto times = AdCallTimes("max", "load", kMax1);
  ASSERT_GE(times.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(times[i + 1] - times[i], expected[i] + 0.5, 0.05) << "reload " << i + 1;
  }
  EXPECT_DOUBLE_EQ(inters().retryDelay, 64);
}

TEST_F(InterMaxTest, PaymentsAreReportedWithTheImpressionEvent) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 1);
  setup.admobInters = false;
  setup.consentLatency = 0.2;  // Firebase starts and becomes ready
  setup.max.revenue = 0.02;
  setup.max.networkName = "SimNet";
  Launch(setup);
  // Firebase has to be ready before the ad is paid, or the impression event would not be sent.
  Run(3);
  inters().loadMaxAd();
  Run(1);
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(1);
  CloseAd();
  const auto impressions = engine().trace().ofType("analytics");
  // Guards the loop: without it, a trace holding no impression at all would pass every check
  // inside.
  bool seen = false;
  for (const auto& r : impressions) {
    if (r["name"] != "ad_impression") continue;
    seen = true;
    const auto& p = r["params"];
    EXPECT_EQ(p["ad_platform"], "AppLovin");
    EXPECT_EQ(p["ad_source"], "SimNet");
    EXPECT_EQ(p["ad_unit_name"], kMax1);
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.02);
    EXPECT_EQ(p["currency"], "USD");
  }
  EXPECT_TRUE(seen);
  const auto impression = Events("ad_impression");
  ASSERT_EQ(impression.size(), 1u);
  std::vector<std::string> keys;
  // Compares the order of the parameters as well as their names: "ad_format" comes after
  // "ad_unit_name", which is not alphabetical.
  for (const auto& p : impression[0]["params"].items()) keys.push_back(p.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                            "value", "currency"}));
  EXPECT_EQ(Events("AdPaid").size(), 1u);

  // The payment is reported before it is handed to attribution (not started here: its line).
  const auto& records = engine().trace().records();
  // Position of the first matching record, or -1 if there is none. A -1 would satisfy a "less
  // than" check, so each event must be known to exist before positions are compared; for the
  // impression, the size check above does that.
  const auto at = [&records](const std::function<bool(const sim::TraceRecord&)>& is) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (is(records[i])) return static_cast<long>(i);
    }
    return -1L;
  };
  const long paid =
      at([](const sim::TraceRecord& r) { return r.type == "analytics" && r["name"] == "AdPaid"; });
  const long attribution = at([](const sim::TraceRecord& r) {
    return r.type == "log" &&
           r["text"].get<std::string>().find("AppsFlyer SDK is not Inited") != std::string::npos;
  });
  ASSERT_GE(paid, 0);
  ASSERT_GE(attribution, 0);
  EXPECT_LT(paid, attribution);
  // ... and after its "ad_impression".
  EXPECT_LT(at([](const sim::TraceRecord& r) { return r["name"] == "ad_impression"; }), paid);
}

// Before Firebase is ready a payment sends no "ad_impression"; attribution still gets it.
TEST_F(InterMaxTest, APaymentBeforeFirebaseIsReadySendsNoImpressionEvent) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 1);
  setup.admobInters = false;  // the consent answers late: Firebase has not started
  Launch(setup);
  Run(3);
  // Makes sure the case is the intended one: three seconds are not enough for the late consent to
  // let Firebase start.
  ASSERT_FALSE(facade().firebase().isFirebaseOkToUse());
  inters().loadMaxAd();
  Run(1);
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(1);
  ASSERT_EQ(AdCalls("max", "show").size(), 1u);
  EXPECT_TRUE(Events("ad_impression").empty());
  EXPECT_EQ(engine().trace().count("log",
                                   [](const sim::TraceRecord& r) {
                                     return r["text"].get<std::string>().find(
                                                "AppsFlyer SDK is not Inited") != std::string::npos;
                                   }),
            1u);
}

// A refused "ad_impression" is logged where it failed; the payment still counts everywhere else.
TEST_F(InterMaxTest, ARefusedImpressionEventLeavesThePaymentCounted) {
  Setup setup;
  setup.edit = InterOn("GamePlay", 1);
  setup.admobInters = false;
  setup.consentLatency = 0.2;  // Firebase starts and becomes ready
  setup.firebase.refusedEvents = {"ad_impression"};
  Launch(setup);
  Run(3);
  inters().loadMaxAd();
  Run(1);
  OpenTimeGate();
  // Taken after the gate was opened, so it lies an hour back. The ad is not closed in this test,
  // so a later time must come from the showing or the payment, not from a close.
  const UtcTime before = facade().lastAdShownTime;
  ASSERT_TRUE(Ask(Placeholders::GamePlay));
  Run(1);

  EXPECT_EQ(LinesStartingWith("Firebasebase Exception while logging ad_impression ").size(), 1u);
  EXPECT_TRUE(Events("ad_impression").empty());
  EXPECT_EQ(Events("AdPaid").size(), 1u);
  EXPECT_GT(facade().lastAdShownTime, before);
  EXPECT_TRUE(facade().AdShowingAtTheMoment);
  // Handed to attribution (not started here: its line).
  EXPECT_EQ(engine().trace().count("log",
                                   [](const sim::TraceRecord& r) {
                                     return r["text"].get<std::string>().find(
                                                "AppsFlyer SDK is not Inited") != std::string::npos;
                                   }),
            1u);
}

// One reason to refuse a request: the configuration edit, the session number to launch with, and
// the log line that must appear exactly once.
struct StopCase {
  std::string name;
  std::function<void(nlohmann::json&)> edit;
  int session;
  std::string line;
};

// Built on the plain fixture, where AdMob and MAX interstitials are both on, so a missing ad call
// cannot be put down to a disabled network.
class InterStopTest : public InterFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(InterStopTest, ShowsNothingReportsNothingLoadsNothing) {
  const auto& c = GetParam();
  Setup setup;
  setup.edit = c.edit;
  setup.session = c.session;
  // Firebase ready, so a failure report would be sent; its fetch never answers, so the
  // configuration under test stays.
  setup.consentLatency = 0.2;
  setup.firebase.fetchLatency = 1e6;
  Launch(setup);
  Run(1);
  ASSERT_TRUE(manager_->isFirebaseOkToUse());
  // The gate is left closed in all cases. The first two must therefore log their own reason
  // although the time would refuse them too, which pins the order of the checks.
  facade().adTimerInter = 30;
  EXPECT_FALSE(Ask(Placeholders::GamePlay));
  EXPECT_EQ(CountLine(c.line), 1u) << c.line;
  for (const char* call : {"load", "show", "isReady"}) {
    EXPECT_EQ(
        engine().trace().count("ad", [&](const sim::TraceRecord& r) { return r["call"] == call; }),
        0u)
        << call;
  }
  // A refusal by rule is not a failed ad: unlike a request that finds no ad ready, it sends no
  // failure event.
  EXPECT_EQ(Events("AdFailedToShow").size(), 0u);
}

// The session limit is inclusive: starting from 3, session 2 is refused and logged as "3/2", while
// starting from 2, session 2 passes and goes on to the time gate.
INSTANTIATE_TEST_SUITE_P(
    InOrder, InterStopTest,
    ::testing::Values(StopCase{"Disabled",
                               [](nlohmann::json& c) { c["GamePlay"]["Inter"]["Enabled"] = false; },
                               1, "Inter are Disabled from Json for Placeholder: GamePlay"},
                      StopCase{"SessionTooLow", InterOn("GamePlay", 1, false, 3), 2,
                               "Inters Cannot be Shown Due to Session Number. 3/2"},
                      StopCase{"TimeGate", InterOn("GamePlay", 1, false, 2), 2,
                               "Cannot Show Ads because of time."}),
    [](const auto& info) { return info.param.name; });

// A click while the ad is up is reported once, on MAX, with the placeholder that asked.
TEST_F(InterMaxTest, AClickIsReportedWithTheRequestingPlaceholder) {
  // Uses a placeholder other than the usual GamePlay, so the name in the report has to come from
  // the request.
  LaunchMax(InterOn("Revive", 1), false, [](Setup& s) { s.consentLatency = 0.2; });
  Run(3);  // Firebase ready
  OpenTimeGate();
  ASSERT_TRUE(Ask(Placeholders::Revive));
  Run(1);
  ASSERT_TRUE(user().userClick());
  Run(0.5);
  CloseAd();
  EXPECT_EQ(Reports("AdClick", "Interestitial"), std::vector<std::string>{"Max"});
  const auto clicks = Events("AdClick");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Param(clicks[0], "Placeholder"), "Revive");
}

}  // namespace
