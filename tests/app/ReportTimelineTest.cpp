/*
 * Replays short hand-made traces through a ReportTimeline and checks the items it passes to its
 * callback: spans with a start and an end, and single points with a lane, a label or a value. Play
 * does the whole sequence: it gives the timeline the scenario's script, adds the records in time
 * order and calls finish(), which closes the spans still open at the run's end. The script is
 * needed because an input record tells that an action was done, but not which value it set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/report/ReportTimeline.h"
#include "platform/sim/Trace.h"

namespace app {
namespace {

using sim::Json;

sim::TraceRecord Record(double t, const std::string& type, Json members) {
  sim::TraceRecord r;
  // Adding a half rounds to the nearest unit for times from zero up. Without it a product just
  // under 140167, which 14.0167 may give in floating point, would be cut to 140166.
  r.tTenThousandths = static_cast<std::int64_t>(t * 10000 + 0.5);
  r.type = type;
  r.members = std::move(members);
  return r;
}

// Holds no new state: for "online" and "focus" the timeline takes the next value from the script's
// list.
sim::TraceRecord Input(double t, const std::string& action) {
  return Record(t, "input", {{"do", action}, {"result", "done"}});
}

// Collects the items in the order the timeline emitted them, which the tests rely on when they
// index the result.
struct Drawn {
  std::vector<ReportItem> items;

  std::vector<ReportItem> of(const std::string& kind) const {
    std::vector<ReportItem> found;
    for (const auto& item : items) {
      if (item.kind == kind) found.push_back(item);
    }
    return found;
  }
};

// Runs one timeline from start to finish. The callback holds a reference to the local result, so
// the timeline must end its work inside this function.
Drawn Play(ReportTimeline::Script script, const std::vector<sim::TraceRecord>& records,
           double end) {
  Drawn drawn;
  ReportTimeline timeline(std::move(script),
                          [&](const ReportItem& i) { drawn.items.push_back(i); });
  for (const auto& r : records) timeline.add(r);
  timeline.finish(end);
  return drawn;
}

sim::TraceRecord Log(double t, const std::string& text) {
  return Record(t, "log", {{"level", "info"}, {"text", text}});
}

TEST(ReportTimeline, LoadAnswersAreTheAdsOwnLinesOfLoadsAndFailures) {
  struct Case {
    const char* line;
    const char* kind;  // none: not an answer to a load
  };
  // The answers differ in wording from ad to ad, and single words are not enough to tell them. The
  // last three lines contain "Loaded", "Failed" and "Load" but answer no load, so they must draw
  // nothing.
  const Case cases[] = {
      {"Quillora: Max Inter Ad Loaded 1", "loaded"},
      {"Quillora: AdmobInterHandleAdLoaded event received", "loaded"},
      {"Quillora: Max Inter Ad Load Failed 2", "loadFailed"},
      {"Quillora: Failed to load the open ad. (reason: No fill.) ", "loadFailed"},
      {"Quillora: HandleRewardedAdFailedToLoad event received", "loadFailed"},
      {"Quillora: AdmobInterHandleFailedToReceiveAd event received with message: No fill.",
       "loadFailed"},
      {"Quillora: BannerHandleFailedToReceiveAd event received with message: No fill.",
       "loadFailed"},
      {"Quillora: Double Ad is Not Loaded.", nullptr},
      {"Quillora: Update Failed with Error: UpdateNotDownloaded", nullptr},
      {"Quillora: Call Sent to Load Max Inter 1", nullptr},
  };
  for (const Case& c : cases) {
    const Drawn drawn = Play({}, {Log(1, c.line)}, 2);
    const std::vector<ReportItem> answers =
        c.kind == nullptr ? std::vector<ReportItem>{} : drawn.of(c.kind);
    // Both kinds are counted together, so a "Load Failed" line that was drawn as loaded too would
    // give 2 and fail.
    std::size_t anyAnswer = drawn.of("loaded").size() + drawn.of("loadFailed").size();
    EXPECT_EQ(anyAnswer, c.kind == nullptr ? 0u : 1u) << c.line;
    if (c.kind != nullptr) {
      ASSERT_EQ(answers.size(), 1u) << c.line;
      EXPECT_EQ(answers[0].label, c.line);
    }
  }
}

TEST(ReportTimeline, OnlineSpansFollowTheScenarioStartAndItsOnlineActions) {
  ReportTimeline::Script script;
  script.online = false;
  // Values are used up in order: the action at 4 sets true and the one at 9 sets false. Starting
  // offline, that gives the spans 0 to 4 and 9 to 12.
  script.onlineValues = {true, false};
  const Drawn drawn = Play(script, {Input(4, "online"), Input(9, "online")}, 12);

  const auto offline = drawn.of("offline");
  ASSERT_EQ(offline.size(), 2u);
  EXPECT_DOUBLE_EQ(offline[0].t, 0);
  EXPECT_DOUBLE_EQ(*offline[0].end, 4);
  EXPECT_DOUBLE_EQ(offline[1].t, 9);
  EXPECT_DOUBLE_EQ(*offline[1].end, 12) << "still offline when the run ended";
}

TEST(ReportTimeline, FocusComesFromTheFacadesLinesAndTheFocusActions) {
  ReportTimeline::Script script;
  // The focus actions take these values at 2 and 3; the log lines at 6 and 7.5 need none. Each
  // source alone must be able to open and close a span.
  script.focusValues = {false, true};
  const Drawn drawn =
      Play(script,
           {Input(2, "focus"), Input(3, "focus"),
            Record(6, "log", {{"level", "info"}, {"text", "Quillora: The App is in Bckground"}}),
            Record(7.5, "log",
                   {{"level", "info"}, {"text", "Quillora: The App is No Longer in Bckground"}})},
           10);

  const auto background = drawn.of("background");
  ASSERT_EQ(background.size(), 2u);
  EXPECT_DOUBLE_EQ(background[0].t, 2);
  EXPECT_DOUBLE_EQ(*background[0].end, 3);
  EXPECT_DOUBLE_EQ(background[1].t, 6);
  EXPECT_DOUBLE_EQ(*background[1].end, 7.5);
}

TEST(ReportTimeline, AnAbsenceStillOnWhenTheRunEndsIsDrawnToTheEnd) {
  ReportTimeline::Script script;
  script.focusValues = {false};
  // Nothing brings the focus back, so only finish() can give this span its end.
  const Drawn drawn = Play(script, {Input(2, "focus")}, 4);
  const auto background = drawn.of("background");
  ASSERT_EQ(background.size(), 1u);
  EXPECT_DOUBLE_EQ(background[0].t, 2);
  EXPECT_DOUBLE_EQ(*background[0].end, 4);
}

// The player away during an ad that keeps the app in the background: the app has no focus from
// the ad's start to its end, whatever the player did in between.
TEST(ReportTimeline, FocusStaysLostWhileEitherTheAppOrThePlayerIsAway) {
  ReportTimeline::Script script;
  // Used at 15, 16, 20 and 22. The player's state and the app's state are separate, and the span
  // lasts while either one is away.
  script.focusValues = {false, true, false, true};
  const Drawn drawn = Play(
      script,
      {Record(14.0167, "log", {{"level", "info"}, {"text", "Quillora: The App is in Bckground"}}),
       Input(15, "focus"), Input(16, "focus"),
       Record(19.0167, "log",
              {{"level", "info"}, {"text", "Quillora: The App is No Longer in Bckground"}}),
       // The player leaves and the facade's line comes later; the player's return ends it.
       Input(20, "focus"),
       Record(20.0167, "log", {{"level", "info"}, {"text", "Quillora: The App is in Bckground"}}),
       Record(21, "log",
              {{"level", "info"}, {"text", "Quillora: The App is No Longer in Bckground"}}),
       Input(22, "focus")},
      30);
  const auto background = drawn.of("background");
  // With one shared flag the first span would end at 16, when the player returns during the ad,
  // and the second at 21, when the app returns before the player.
  ASSERT_EQ(background.size(), 2u);
  EXPECT_DOUBLE_EQ(background[0].t, 14.0167);
  EXPECT_DOUBLE_EQ(*background[0].end, 19.0167);
  EXPECT_DOUBLE_EQ(background[1].t, 20);
  EXPECT_DOUBLE_EQ(*background[1].end, 22);
}

TEST(ReportTimeline, AFullScreenAdTakesTheFocusFromItsShowToItsClose) {
  const auto ad = [](double t, const std::string& call) {
    return Record(t, "ad",
                  {{"network", "max"}, {"call", call}, {"format", "rewarded"}, {"unit", "r1"}});
  };
  // The second show has no close, so its span has to run to the end at 21.
  const Drawn drawn = Play({}, {ad(5, "show"), ad(8, "userClose"), ad(20, "show")}, 21);

  // One show draws two spans: this one on the Focus lane, and one on the ad's own lane, checked
  // further down.
  const auto taken = drawn.of("adOnScreen");
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_DOUBLE_EQ(taken[0].t, 5);
  EXPECT_DOUBLE_EQ(*taken[0].end, 8);
  EXPECT_EQ(taken[0].lane, "Focus");
  EXPECT_DOUBLE_EQ(*taken[1].end, 21);
  const auto onScreen = drawn.of("onScreen");
  ASSERT_EQ(onScreen.size(), 2u);
  // C2 B7 is the middle dot in UTF-8; a lane's name is the format, the dot and the network.
  EXPECT_EQ(onScreen[0].lane, "rewarded \xC2\xB7 max");
}

TEST(ReportTimeline, AFailedRequestWhileAnAdIsUpLeavesItsSpan) {
  auto inter =
      Record(7.5, "ad", {{"network", "admob"}, {"call", "show"}, {"format", "interstitial"}});
  // The frame ties records together more closely than the time does: the show and the first
  // failure share 451, while the later failure is in 452.
  inter.frame = 451;
  // The event spells platform and format differently from the ad record, so the two cannot be
  // matched as plain strings.
  auto failed = Record(9, "analytics",
                       {{"service", "firebase"},
                        {"name", "AdFailedToShow"},
                        {"params", {{"AdPlatform", "Admob"}, {"AdFormat", "Interestitial"}}}});
  failed.frame = 452;
  // A second request in the frame of the show, reported with no show call of its own.
  auto sameFrame = failed;
  // The field is set directly, in ten-thousandths: 75000 is 7.5 s, the moment of the show.
  sameFrame.tTenThousandths = 75000;
  sameFrame.frame = 451;
  auto closed =
      Record(17.5, "ad", {{"network", "admob"}, {"call", "userClose"}, {"format", "interstitial"}});
  closed.frame = 452;
  const Drawn drawn = Play({}, {inter, sameFrame, failed, closed}, 25);

  const auto onScreen = drawn.of("onScreen");
  // Neither failure may close the ad that is up or open a span of its own. A span closed by one of
  // them would end at 7.5 or at 9 instead of 17.5.
  ASSERT_EQ(onScreen.size(), 1u);
  EXPECT_DOUBLE_EQ(onScreen[0].t, 7.5);
  EXPECT_DOUBLE_EQ(*onScreen[0].end, 17.5);
}

// Each network names its banner calls its own way; every one is a mark on the banner's lane.
TEST(ReportTimeline, BannerCallsOfBothNetworksAreMarked) {
  const struct {
    const char* network;
    const char* call;
  } cases[] = {{"max", "createView"},  {"max", "showView"},           {"max", "hideView"},
               {"max", "destroyView"}, {"admob", "createBannerView"}, {"admob", "show"},
               {"admob", "hide"},      {"admob", "destroy"},          {"admob", "viewOnScreen"},
               {"max", "viewOnScreen"}};
  for (const auto& c : cases) {
    const Drawn drawn = Play(
        {}, {Record(3, "ad", {{"network", c.network}, {"call", c.call}, {"format", "banner"}})}, 5);
    // The mark's kind is the name of the call itself. A banner's "show" is thus a point like the
    // others, while for a full-screen format the same call begins a span.
    const auto marks = drawn.of(c.call);
    ASSERT_EQ(marks.size(), 1u) << c.network << " " << c.call;
    EXPECT_EQ(marks[0].lane, std::string("banner \xC2\xB7 ") + c.network);
    EXPECT_DOUBLE_EQ(marks[0].t, 3);
  }
}

// A payment is marked once with both services' copies, and also when only one got it.
TEST(ReportTimeline, APaymentIsMarkedOnceWhicheverServiceGotIt) {
  // Fills in what both services' copies have in common; the caller adds the amount, which one
  // service gets as text in Revenue and the other as a number in value.
  const auto paid = [](double t, const char* service, Json params) {
    params["AdPlatform"] = "Max";
    params["AdFormat"] = "Banner";
    params["Currency"] = "USD";
    return Record(t, "analytics",
                  {{"service", service}, {"name", "AdPaid"}, {"params", std::move(params)}});
  };
  // The second service's click carries the ad's revenue too; it is no payment.
  auto click = paid(1.5, "bytebrew", {{"Revenue", "0.25"}});
  click.members["name"] = "AdClick";
  // The two copies at 1 make one payment of 0.25, the click at 1.5 adds nothing, and the single
  // copy at 2 adds 0.5, so the running total ends at 0.75. Counting both copies would give 1.
  const Drawn drawn = Play(
      {},
      {paid(1, "bytebrew", {{"Revenue", "0.25"}}), paid(1, "firebase", {{"value", 0.25}}), click,
       // The banner data filter keeps the next one from Firebase.
       paid(2, "bytebrew", {{"Revenue", "0.5"}})},
      3);
  const auto marks = drawn.of("paid");
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].lane, "banner \xC2\xB7 max");
  const auto totals = drawn.of("paidTotal");
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_DOUBLE_EQ(*totals[1].value, 0.75);
  EXPECT_DOUBLE_EQ(totals[1].t, 2);
}

TEST(ReportTimeline, ScenesAreSpansUntilTheNextActivationAndLifetimeValuesArePoints) {
  // No record says that a scene ends: SplashScene ends when MainMenu starts at 6, and MainMenu
  // when the run does at 10.
  const Drawn drawn = Play({},
                           {Record(0, "scene", {{"name", "SplashScene"}, {"event", "activated"}}),
                            Record(6, "scene", {{"name", "MainMenu"}, {"event", "activated"}}),
                            Record(7, "prefs", {{"key", "userLevelLTV"}, {"value", 0.02}}),
                            Record(9, "prefs", {{"key", "userLevelLTV"}, {"value", 0.05}})},
                           10);

  const auto scenes = drawn.of("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].label, "SplashScene");
  EXPECT_DOUBLE_EQ(*scenes[0].end, 6);
  EXPECT_EQ(scenes[1].label, "MainMenu");
  EXPECT_DOUBLE_EQ(*scenes[1].end, 10);
  const auto ltv = drawn.of("ltv");
  ASSERT_EQ(ltv.size(), 2u);
  // Each stored value is the new total, not an increase, so the second point is 0.05 and not 0.07.
  EXPECT_DOUBLE_EQ(*ltv[1].value, 0.05);
  EXPECT_DOUBLE_EQ(ltv[1].t, 9);
}

TEST(ReportTimeline, TheLifetimeValueLineStartsAtTheValueStoredByAnEarlierLaunch) {
  const sim::TraceRecord written = Record(0, "prefs", {{"key", "userLevelLTV"}, {"value", 0.5}});
  const sim::TraceRecord later = Record(7, "prefs", {{"key", "userLevelLTV"}, {"value", 0.3}});
  struct Case {
    const char* name;
    double stored;
    std::vector<sim::TraceRecord> before;  // records the timeline saw before the launch's read
    std::vector<double> points;            // the values drawn, in order
  };
  const Case cases[] = {
      {"stored", 0.25, {}, {0.25, 0.3}},
      {"nothing stored", 0, {}, {0.3}},
      // The scenario's own stored value is already a record at 0: not drawn twice.
      {"written by the scenario", 0.5, {written}, {0.5, 0.3}},
  };
  for (const Case& c : cases) {
    Drawn drawn;
    // Play is not used here because the stored value has to be handed over between two records.
    ReportTimeline timeline({}, [&](const ReportItem& i) { drawn.items.push_back(i); });
    for (const auto& r : c.before) timeline.add(r);
    // Comes after the records at time 0 and before the later ones, so that the timeline can tell
    // whether the value is already drawn. Zero stands for nothing stored and draws no point.
    timeline.storedLifetimeValue(c.stored);
    timeline.add(later);
    timeline.finish(10);
    const auto ltv = drawn.of("ltv");
    // Stops the test on a wrong count, since the lines below index both lists.
    ASSERT_EQ(ltv.size(), c.points.size()) << c.name;
    for (std::size_t i = 0; i < ltv.size(); ++i) {
      EXPECT_DOUBLE_EQ(*ltv[i].value, c.points[i]) << c.name;
    }
    // With a single point the line starts at the first payment, at 7; in the other cases it starts
    // at 0.
    EXPECT_DOUBLE_EQ(ltv[0].t, c.points.size() == 1 ? 7 : 0) << c.name;
    // The label names an earlier launch only when the value came from there, not when the scenario
    // wrote it.
    if (c.stored != 0 && c.before.empty()) {
      EXPECT_EQ(ltv[0].label, "userLevelLTV = 0.25 (stored by an earlier launch)");
    }
  }
}

}  // namespace
}  // namespace app
