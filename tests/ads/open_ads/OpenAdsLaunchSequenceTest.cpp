/*
 * Launches the app under table rows that vary the open-ad network, the networks of the other
 * formats and whether the launch waits, then checks what was initialised, loaded and reported.
 * Each row becomes a configuration edit, which is launched, run to the trigger and run 3 seconds
 * more; the assertions then read the recorded trace. One suite checks initialisation and its log
 * lines, the next checks first loads and request reports, and a last single test checks that one
 * report precedes its load. Network code 2 selects AdMob and 1 selects MAX throughout.
 */
#include <string>
#include <vector>

#include "tests/ads/open_ads/OpenAdsFixture.h"

namespace {

// Networks of the other formats: interstitials, rewarded videos, banners, rewarded interstitial.
struct FormatNetworks {
  // The rows fill these by position, in the order Formats() receives them, so a reordering here
  // would silently change each row's meaning.
  int inter, rv, banner, rvInter;
};

// The first fields are the configuration, the rest is what the trace must show for it. The name
// becomes part of the test name, so it has to be unique and free of spaces and punctuation.
struct SequenceCase {
  const char* name;
  int controller;
  FormatNetworks formats;
  // True starts open ads at session 1, so this first launch waits for one; false starts them at
  // session 2, so it does not.
  bool waiting;
  bool admobStarts, maxStarts;
  // Compared only in rows where both networks start.
  const char* firstStarted;  // network whose initialise is called first
  // A count and not a flag: 0 when MAX does not start, 2 for the MAX controller on a waiting
  // launch, and 1 in the other rows.
  std::size_t maxInittedLines;
  // Spelling matters: "Admob SDK Initted." and "Admob SDK Inited" are two different lines, and
  // MaxNotWaitingBoth expects the second while forbidding the first.
  std::vector<std::string> lines;    // logged once each
  std::vector<std::string> noLines;  // never logged
};

class LaunchSequenceTest : public OpenAdsFixture,
                           public ::testing::WithParamInterface<SequenceCase> {};

// Example: AdmobWaitingBoth has the open ad on AdMob and only rewarded video on MAX. Both networks
// must be initialised once, AdMob first, and each must then log its LoadAds line once.
TEST_P(LaunchSequenceTest, StartsTheNetworksTheConfigurationNeeds) {
  const SequenceCase& c = GetParam();
  Setup setup;
  const auto f = c.formats;
  setup.edit =
      Edits({OpenAd(c.controller, c.waiting ? 1 : 2), Formats(f.inter, f.rv, f.banner, f.rvInter)});
  Launch(setup);
  RunToTrigger();
  // Gives the networks time to answer; the "Inited" lines are checked along with the initialise
  // calls.
  Run(3);

  // Exact counts make a second initialisation of the same network fail, not just a missing one.
  EXPECT_EQ(AdCalls("admob", "initialize").size(), c.admobStarts ? 1u : 0u);
  EXPECT_EQ(AdCalls("max", "initialize").size(), c.maxStarts ? 1u : 0u);
  const long admobAt = IndexOf(AdCall("admob", "initialize"));
  const long maxAt = IndexOf(AdCall("max", "initialize"));
  // The order has a meaning only if both calls are in the trace; with one network started there is
  // no second position to compare.
  if (c.admobStarts && c.maxStarts) {
    EXPECT_EQ(std::string(c.firstStarted), admobAt < maxAt ? "admob" : "max");
  }
  EXPECT_EQ(CountLine("Max SDK Initted."), c.maxInittedLines);
  EXPECT_EQ(CountLine("Admob Inited Calling LoadAds."), c.admobStarts ? 1u : 0u);
  EXPECT_EQ(CountLine("Max Inited Calling LoadAds."), c.maxStarts ? 1u : 0u);
  // Streaming the line into the failure names which text was missing or repeated, as the counts
  // alone would not.
  for (const auto& line : c.lines) EXPECT_EQ(CountLine(line), 1u) << line;
  for (const auto& line : c.noLines) EXPECT_EQ(CountLine(line), 0u) << line;
}

const FormatNetworks kAdmobOnly{2, 2, 2, 2};
const FormatNetworks kMaxOnly{1, 1, 1, 1};
// Rewarded video alone is on MAX, which is enough to make an AdMob controller start MAX as well.
const FormatNetworks kMixed{2, 1, 2, 2};
// Rewarded interstitial alone is on AdMob, which is enough to make a MAX controller start AdMob as
// well.
const FormatNetworks kMaxButRvInter{1, 1, 1, 2};

// The controller's own network starts in each row, even when no other format uses it, as in
// AdmobWaitingMaxFormats. Its place is not fixed, though: with the AdMob controller and kMixed,
// AdMob goes first on a waiting launch and MAX goes first on one that does not wait.
INSTANTIATE_TEST_SUITE_P(
    Configurations, LaunchSequenceTest,
    ::testing::Values(
        SequenceCase{"AdmobWaitingAdmobOnly",
                     2,
                     kAdmobOnly,
                     true,
                     true,
                     false,
                     "admob",
                     0,
                     {"Inters & RV from Admob.", "Admob SDK Initted."},
                     {"Inters or Rewarded are Max, Initing Max."}},
        SequenceCase{"AdmobWaitingMaxFormats",
                     2,
                     kMaxOnly,
                     true,
                     true,
                     true,
                     "admob",
                     1,
                     {"Inters or Rewarded are Max, Initing Max.", "Admob SDK Initted."},
                     {"Inters & RV from Admob."}},
        SequenceCase{"AdmobWaitingBoth",
                     2,
                     kMixed,
                     true,
                     true,
                     true,
                     "admob",
                     1,
                     {"Inters or Rewarded are Max, Initing Max.", "Admob SDK Initted."},
                     {}},
        SequenceCase{"AdmobNotWaitingAdmobOnly",
                     2,
                     kAdmobOnly,
                     false,
                     true,
                     false,
                     "admob",
                     0,
                     {"Not waiting for OpenAds, Directly Loading Menu."},
                     {"Admob SDK Initted.", "Admob SDK Inited"}},
        SequenceCase{"AdmobNotWaitingBoth",
                     2,
                     kMixed,
                     false,
                     true,
                     true,
                     "max",
                     1,
                     {"Not waiting for OpenAds, Directly Loading Menu."},
                     {"Admob SDK Initted.", "Admob SDK Inited"}},
        SequenceCase{"MaxWaitingMaxOnly",
                     1,
                     kMaxOnly,
                     true,
                     false,
                     true,
                     "max",
                     2,
                     {"Admob Not Inited for Banners."},
                     {"Admob SDK Initted."}},
        SequenceCase{"MaxWaitingAdmobFormats",
                     1,
                     kAdmobOnly,
                     true,
                     true,
                     true,
                     "max",
                     2,
                     {"Admob SDK Initted."},
                     {"Admob Not Inited for Banners."}},
        SequenceCase{"MaxWaitingRvInterOnAdmob",
                     1,
                     kMaxButRvInter,
                     true,
                     true,
                     true,
                     "max",
                     2,
                     {"Admob SDK Initted."},
                     {"Admob Not Inited for Banners."}},
        SequenceCase{"MaxNotWaitingMaxOnly",
                     1,
                     kMaxOnly,
                     false,
                     false,
                     true,
                     "max",
                     1,
                     {"Admob Not Inited for Banners."},
                     {"Admob SDK Inited"}},
        SequenceCase{"MaxNotWaitingBoth",
                     1,
                     kMixed,
                     false,
                     true,
                     true,
                     "max",
                     1,
                     {"Admob SDK Inited"},
                     {"Admob SDK Initted.", "Admob Not Inited for Banners."}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- First loads of the other formats.

struct FirstLoadsCase {
  // The load flags are checked with all controllers present, the report lists with only the
  // open-ad and banner controllers, so a row may expect a load that its report list leaves out.
  const char* name;
  int controller;
  FormatNetworks formats;
  // Loads made: AdMob interstitial, rewarded, rewarded interstitial; MAX interstitial, rewarded.
  bool admobInter, admobRv, admobRvInter, maxInter, maxRv;
  // The open-ad controller's own reports: platforms per format.
  std::vector<std::string> interReports, rvReports, rvInterReports;
};

class FirstLoadsTest : public OpenAdsFixture, public ::testing::WithParamInterface<FirstLoadsCase> {
 protected:
  // Both tests share this launch so that a row means the same configuration in each; the argument
  // decides only which controllers exist.
  void LaunchCase(bool otherFormats) {
    const FirstLoadsCase& c = GetParam();
    Setup setup;
    const auto f = c.formats;
    setup.edit = Edits({OpenAd(c.controller), Formats(f.inter, f.rv, f.banner, f.rvInter)});
    // The bitwise OR binds tighter than the conditional, so the false branch is the union of the
    // two controller sets.
    setup.controllers = otherFormats ? kAllControllers : kOpenAdControllers | kBannerControllers;
    Launch(setup);
    RunToTrigger();
    Run(3);
  }
};

TEST_P(FirstLoadsTest, LoadsTheFormatsOnTheirNetworks) {
  LaunchCase(true);
  const FirstLoadsCase& c = GetParam();
  // These four checks ask only whether a load was made, so repeated loads pass; the MAX rewarded
  // check below demands exactly one.
  EXPECT_EQ(!AdCalls("admob", "load", kAdmobInter).empty(), c.admobInter);
  EXPECT_EQ(!AdCalls("admob", "load", kAdmobRv).empty(), c.admobRv);
  EXPECT_EQ(!AdCalls("admob", "load", kAdmobRvInter).empty(), c.admobRvInter);
  EXPECT_EQ(!AdCalls("max", "load", kMaxInter).empty(), c.maxInter);
  EXPECT_EQ(AdCalls("max", "load", kMaxRv).size(), c.maxRv ? 1u : 0u);
}

TEST_P(FirstLoadsTest, ReportsTheRequestsItIsToReport) {
  // Without the other controllers only the app-open controller reports.
  LaunchCase(false);
  const FirstLoadsCase& c = GetParam();
  // Whole lists are compared, so a duplicate report fails as well as a missing one.
  // MaxControllerAdmobFormats expects an AdMob interstitial load above but an empty list here,
  // while its rewarded report is still expected.
  EXPECT_EQ(Reports("AdRequest", "Interestitial"), c.interReports);
  EXPECT_EQ(Reports("AdRequest", "RewardedVideo"), c.rvReports);
  EXPECT_EQ(Reports("AdRequest", "RewardedInterestitial"), c.rvInterReports);
}

using S = std::vector<std::string>;
// The controller changes the outcome for equal formats: with kMixed, the AdMob controller is
// expected to load an interstitial on both networks, the MAX controller on AdMob only.
INSTANTIATE_TEST_SUITE_P(
    Configurations, FirstLoadsTest,
    ::testing::Values(FirstLoadsCase{"AdmobControllerAdmobFormats", 2, kAdmobOnly, true, true, true,
                                     false, false, S{"Admob"}, S{"Admob"}, S{"Admob"}},
                      FirstLoadsCase{"AdmobControllerMaxFormats", 2, kMaxOnly, false, false, false,
                                     true, true, S{}, S{"Max"}, S{}},
                      FirstLoadsCase{"AdmobControllerBoth", 2, kMixed, true, false, true, true,
                                     true, S{"Admob"}, S{"Max"}, S{"Admob"}},
                      FirstLoadsCase{"MaxControllerMaxFormats", 1, kMaxOnly, false, false, false,
                                     true, true, S{"Max"}, S{"Max"}, S{}},
                      FirstLoadsCase{"MaxControllerAdmobFormats", 1, kAdmobOnly, true, true, true,
                                     false, false, S{}, S{"Admob"}, S{}},
                      FirstLoadsCase{"MaxControllerBoth", 1, kMixed, true, false, true, false, true,
                                     S{}, S{"Max"}, S{}},
                      FirstLoadsCase{"MaxControllerRvInterOnAdmob", 1, kMaxButRvInter, true, false,
                                     true, true, true, S{"Max"}, S{"Max"}, S{}}),
    [](const auto& info) { return std::string(info.param.name); });

// A MAX interstitial load of the MAX controller is reported before it is made.
TEST_F(OpenAdsFixture, TheMaxControllerReportsItsInterstitialLoadFirst) {
  Setup setup;
  // Every format is on MAX, so the interstitial report and the load it belongs to come from the
  // same network.
  setup.edit = Edits({OpenAd(kMaxNet), Formats(1, 1, 1, 1)});
  Launch(setup);
  RunToTrigger();
  Run(3);
  const long report = IndexOf([](const sim::TraceRecord& r) {
    return r.type == "analytics" && r["name"] == "AdRequest" &&
           Param(r, "AdFormat") == "Interestitial";
  });
  const long load = IndexOf(AdCall("max", "load", kMaxInter));
  // Both positions must be real before they are compared: a negative index for a missing report
  // would otherwise pass as earlier than the load.
  ASSERT_GE(report, 0);
  ASSERT_GE(load, 0);
  EXPECT_LT(report, load);
}

}  // namespace
