#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/ads/open_ads/OpenAdsFixture.h"

namespace {

// An app-open ad held after a launch that did not wait, shown on a return to the app. The user
// closes full-screen ads only when told to.
class OpenAdShowTest : public OpenAdsFixture, public ::testing::WithParamInterface<int> {
 protected:
  int net() const { return GetParam(); }
  void LaunchHoldingAnAd(Edit extra = {}) {
    Setup setup;
    const int n = net();
    setup.edit = Edits({OpenAd(n, 2), Formats(n, n, n, n), Config("SDK_adTimerInter", 60),
                        extra ? extra : [](nlohmann::json&) {}});
    setup.user.closeAfter = std::numeric_limits<double>::infinity();
    Launch(setup);
    RunToTrigger();
    Run(35);  // ad loaded, menu up, last full-screen ad more than 30 s ago
    ASSERT_TRUE(MenuActivatedAt().has_value());
  }
  UtcTime Now() { return UtcTime(std::chrono::milliseconds(engine().clock().utcNowMillis())); }
  // Returns to the app and lets the show step run.
  void ReturnAndShow() {
    LeaveAndReturn();
    Run(0.5);
  }
};

// The show follows its acceptance by 0.2 s of real time, whatever the game clock's pace (the
// no-internet dialog slows it to a tenth).
TEST_P(OpenAdShowTest, TheShowComesAFifthOfARealSecondAfterItsAcceptanceAtAnyGamePace) {
  LaunchHoldingAnAd({});
  engine().clock().setTimeScale(0.1);
  LeaveAndReturn();
  Run(1);
  double acceptedAt = -1;
  for (const auto& r : engine().trace().ofType("log")) {
    if (r["text"] == "Quillora: Showing OpenAd on State Changed.") acceptedAt = r.t();
  }
  const auto shows = AdCalls(NetworkName(net()), "show", OpenUnit(net()));
  ASSERT_EQ(shows.size(), 1u);
  ASSERT_GE(acceptedAt, 0);
  EXPECT_NEAR(shows[0].t() - acceptedAt, 0.2, engine().frameSeconds() + 1e-9);
}

TEST_P(OpenAdShowTest, AReturnShowsTheHeldAdWithTheBannersHiddenAndBroughtBack) {
  LaunchHoldingAnAd([](nlohmann::json& c) {
    c["BannerAds"]["MedRect"]["Enabled"] = true;
    c["BannerAds"]["MedRect"]["StartFromSession"] = 1;
  });
  facade().ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  facade().showBigBanner(Placeholders::Shop, platform::AdmobAdPosition::Center,
                         platform::MaxBannerPosition::Centered);
  Run(2);
  ASSERT_TRUE(facade().bannerBeingShown);
  ASSERT_TRUE(facade().BigbannerBeingShown);

  ReturnAndShow();
  EXPECT_EQ(CountLine("Showing OpenAd on State Changed."), 1u);
  EXPECT_EQ(CountLine("Open Ad Show call Started."), 1u);
  EXPECT_EQ(OpenShows(net()), 1u);
  EXPECT_EQ(facade().Placeholder_OpenAd, Placeholders::Revive);
  EXPECT_FALSE(facade().bannerBeingShown);
  EXPECT_FALSE(facade().BigbannerBeingShown);
  EXPECT_TRUE(facade().OpenAdCheck_BannerBeingShown);
  EXPECT_TRUE(facade().OpenAdCheck_BigBannerBeingShown);
  EXPECT_TRUE(openAdBG_->activeSelf());
  EXPECT_EQ(Reports("AdRequest", "OpenAd").size(), 1u);

  user().userClose();
  const UtcTime closedAt = Now();
  Frame();
  Frame();
  EXPECT_EQ(CountLine("Closed app open ad"), 1u);
  EXPECT_FALSE(Controller(net()).isShowingOpenAd);
  EXPECT_FALSE(openAdBG_->activeSelf());
  EXPECT_FALSE(facade().OpenAdCheck_BannerBeingShown);
  EXPECT_FALSE(facade().OpenAdCheck_BigBannerBeingShown);
  EXPECT_EQ(facade().Placeholder_Banner, Placeholders::Menu);
  EXPECT_EQ(facade().Placeholder_BigBanner, Placeholders::Shop);
  // A close on return sets the last-ad time to now; the next load follows 1 s later.
  EXPECT_LE(facade().lastAdShownTime - closedAt, std::chrono::milliseconds(20));
  EXPECT_GE(facade().lastAdShownTime, closedAt);
  // The banners were requested again through their gates and are back on screen.
  Run(1.1);
  EXPECT_TRUE(facade().bannerBeingShown);
  EXPECT_TRUE(facade().BigbannerBeingShown);
  const double closeT = engine().trace().ofType("log").empty() ? 0 : *TimeOf("Closed app open ad");
  bool reloaded = false;
  for (const auto& load : AdCalls(NetworkName(net()), "load", OpenUnit(net()))) {
    reloaded |= load.t() >= closeT + 1 && load.t() <= closeT + 1 + 2.0 / 60;
  }
  EXPECT_TRUE(reloaded);
}

struct AgeCase {
  double hours;
  bool available;
};

TEST_P(OpenAdShowTest, AnAdOlderThanFourHoursCountsAsMissing) {
  const AgeCase cases[] = {{0.5, true}, {3.99, true}, {4.0, false}, {5.0, false}};
  LaunchHoldingAnAd();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hours);
    Controller(net()).loadTime =
        Now() - std::chrono::milliseconds(static_cast<long long>(c.hours * 3600 * 1000));
    engine().trace().clear();
    EXPECT_EQ(Controller(net()).IsOpenAdAvailable(), c.available);
    auto values = LinesStartingWith("IsOpenAdAvailable Values: ");
    ASSERT_EQ(values.size(), 1u);
    const std::string text = values[0]["text"].get<std::string>();
    EXPECT_NEAR(std::stod(text.substr(text.rfind(": ") + 2)), c.hours, 1e-3);
    EXPECT_EQ(CountLine("OpenAd is not Null."), 1u);
  }
}

TEST_P(OpenAdShowTest, AReturnWithAStaleAdAsksForANewOneAndShowsNothing) {
  LaunchHoldingAnAd();
  Controller(net()).loadTime = Now() - std::chrono::hours(5);
  ReturnAndShow();
  EXPECT_EQ(CountLine("Open Ad is not Available at the moment."), 1u);
  EXPECT_EQ(OpenLoads(net()), 2u);
  EXPECT_EQ(OpenShows(net()), 0u);
}

TEST_P(OpenAdShowTest, WithoutAnAdNothingIsAvailable) {
  Setup setup;
  const int n = net();
  setup.edit = Edits({OpenAd(n, 2), Formats(n, n, n, n)});
  (n == kAdmobNet ? setup.admob : setup.max).units[OpenUnit(n)].fill = false;
  Launch(setup);
  RunToTrigger();
  Run(2);
  EXPECT_FALSE(Controller(n).IsOpenAdAvailable());
  EXPECT_GE(CountLine("OpenAd is Null."), 1u);
}

TEST_P(OpenAdShowTest, EveryEventOfAShownAdIsHandled) {
  LaunchHoldingAnAd();
  const auto notStartedLine =
      "Either AppsFlyer SDK is not Inited or AppsFlyer Quillora Obj is Not Placed in Scene";
  const auto attributionBefore = CountLine(notStartedLine);
  ReturnAndShow();
  // Displayed.
  EXPECT_TRUE(Controller(net()).isShowingOpenAd);
  EXPECT_EQ(CountLine("Displayed app open ad"), 1u);
  // Paid: the attribution link is reached and the payment reported.
  const std::string platform = net() == kAdmobNet ? "Admob" : "Max";
  EXPECT_EQ(Reports("AdPaid", "OpenAd"), std::vector<std::string>{platform});
  EXPECT_EQ(CountLine(notStartedLine), attributionBefore + 1);
  auto impressions = Events("ad_impression");
  if (net() != kAdmobNet) {
    ASSERT_EQ(impressions.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& p : impressions[0]["params"].items()) keys.push_back(p.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                              "ad_format", "value", "currency"}));
    EXPECT_EQ(Param(impressions[0], "ad_platform"), "AppLovin");
    EXPECT_EQ(Param(impressions[0], "ad_unit_name"), kMaxOpen);
    EXPECT_EQ(Param(impressions[0], "currency"), "USD");
  } else {
    EXPECT_TRUE(impressions.empty());
  }
  // In the handler's order: MAX's "ad_impression", then attribution, then the report.
  const auto& records = engine().trace().records();
  const auto last = [&records](const std::function<bool(const sim::TraceRecord&)>& is) {
    long found = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (is(records[i])) found = static_cast<long>(i);
    }
    return found;
  };
  const long attribution = last([&](const sim::TraceRecord& r) {
    return r.type == "log" &&
           r["text"].get<std::string>().find(notStartedLine) != std::string::npos;
  });
  const long paid = last([](const sim::TraceRecord& r) {
    return r.type == "analytics" && r["service"] == "firebase" && r["name"] == "AdPaid";
  });
  EXPECT_LT(attribution, paid);
  if (net() != kAdmobNet) {
    EXPECT_LT(last([](const sim::TraceRecord& r) { return r["name"] == "ad_impression"; }),
              attribution);
  }
  // Impression recorded: a line of AdMob's only, outside the facade log.
  EXPECT_EQ(engine().trace().count("log",
                                   [](const sim::TraceRecord& r) {
                                     return r["text"] == "App open ad recorded an impression.";
                                   }),
            net() == kAdmobNet ? 1u : 0u);
  // Clicked, then closed: the events arrive once the app has its focus back.
  user().userClick();
  user().userClose();
  Frame();
  Frame();
  auto clicks = Events("AdClick");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Param(clicks[0], "AdFormat"), "OpenAd");
  EXPECT_EQ(Param(clicks[0], "Placeholder"), "Revive");
  EXPECT_EQ(Param(clicks[0], "AdUnitName") == kMaxOpen, net() != kAdmobNet);
  EXPECT_EQ(
      engine().trace().count(
          "log", [](const sim::TraceRecord& r) { return r["text"] == "App open ad was clicked."; }),
      net() == kAdmobNet ? 1u : 0u);
  EXPECT_FALSE(Controller(net()).isShowingOpenAd);
  EXPECT_EQ(CountLine("Closed app open ad"), 1u);
}

// A load that answers while the ad is on screen (a real network may answer then): the shown
// ad's close is still handled, and the close drops the new ad too, so no second ad follows.
TEST_P(OpenAdShowTest, AnAdThatArrivesWhileOneIsShownLeavesTheCloseHandledAndIsDropped) {
  LaunchHoldingAnAd();
  ReturnAndShow();
  ASSERT_TRUE(Controller(net()).isShowingOpenAd);
  const std::size_t loads = AdCalls(NetworkName(net()), "load", OpenUnit(net())).size();
  Controller(net()).LoadOpenAds();
  Run(3);
  ASSERT_EQ(AdCalls(NetworkName(net()), "load", OpenUnit(net())).size(), loads + 1);
  ASSERT_TRUE(Controller(net()).isShowingOpenAd);
  user().userClose();
  Frame();
  Frame();
  EXPECT_EQ(CountLine("Closed app open ad"), 1u);
  EXPECT_FALSE(Controller(net()).isShowingOpenAd);
  EXPECT_FALSE(openAdBG_->activeSelf());
  // AdMob's close drops what the controller holds; MAX keeps its ads in the network.
  EXPECT_EQ(Controller(net()).IsOpenAdAvailable(), net() != 2);
}

TEST_P(OpenAdShowTest, AFailedPresentationBringsTheBannersBackAndKeepsTheState) {
  LaunchHoldingAnAd();
  facade().ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                      platform::AdmobAdPosition::Bottom, platform::MaxBannerPosition::BottomCenter);
  Run(2);
  ASSERT_TRUE(facade().bannerBeingShown);
  const UtcTime lastBefore = facade().lastAdShownTime;
  const std::size_t startTimes = Events("SDKStartTime").size();
  const std::size_t menuCalls = CountLine("Call sent to Show MainMenu ");
  // Another full-screen ad reaches the screen just before the show step.
  Controller(net()).flg_showOpenAd = true;
  const double accepted = engine().realTime();
  engine().schedule(accepted + 0.2, [this] {
    sim::SimAdUser::Presentation other;
    other.network = "other";
    other.format = "interstitial";
    other.unit = "other-unit";
    user().present(std::move(other));
  });
  Run(0.5);
  user().userClose();
  Run(0.2);

  auto failed = LinesStartingWith("Failed to present the ad (reason: {0}) ");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_FALSE(facade().OpenAdCheck_BannerBeingShown);
  EXPECT_FALSE(openAdBG_->activeSelf());
  EXPECT_FALSE(Controller(net()).isShowingOpenAd);
  EXPECT_EQ(facade().lastAdShownTime, lastBefore);
  // Away from the splash the failure ends no launch wait: no start time, no second menu.
  EXPECT_EQ(Events("SDKStartTime").size(), startTimes);
  EXPECT_EQ(CountLine("Call sent to Show MainMenu "), menuCalls);
  EXPECT_EQ(OpenLoads(net()), 1u);
  if (net() == kAdmobNet) {
    EXPECT_NE(AdmobOpenAds::Instance()->appOpenAd, nullptr);
  }
}

TEST_P(OpenAdShowTest, ASecondShowStepFindsNoAdReady) {
  LaunchHoldingAnAd();
  Controller(net()).flg_showOpenAd = true;
  Frame();
  Controller(net()).flg_showOpenAd = true;
  Frame();
  Run(0.5);
  EXPECT_EQ(OpenShows(net()), 1u);
  EXPECT_EQ(
      CountLine(net() == kAdmobNet ? "App open ad is not ready yet."
                                   : "Cannot Show OpenAd, Either its Null of Its Not Loaded."),
      1u);
}

// Network 0 (any code but 2) is served by the MAX controller, at launch and on return.
INSTANTIATE_TEST_SUITE_P(
    Controllers, OpenAdShowTest, ::testing::Values(2, 1, 0), [](const auto& info) {
      return std::string(info.param == 2 ? "Admob" : info.param == 1 ? "Max" : "MaxForNetworkZero");
    });

}  // namespace
