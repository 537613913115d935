/*
 * Checks the AdMob banner controller against the simulated network. Each test launches the splash
 * scene, calls the controller or the facade, then reads the result from the facade's flags, the
 * controller's fields or the engine's trace of "ad" and "log" records. A request is in the trace
 * as soon as ShowBanner returns, so tests of what is asked for read it at once. Tests of what the
 * network answers call Run first, because load and click events need engine time to arrive.
 */
#include <optional>
#include <string>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace {

// One position and the "collapsible" value its load request must carry; nullopt means the key must
// be absent altogether, not merely empty.
struct CollapsibleCase {
  platform::AdmobAdPosition position;
  std::optional<std::string> extra;
};

class AdmobCollapsibleTest : public AdsFixture,
                             public ::testing::WithParamInterface<CollapsibleCase> {};

TEST_P(AdmobCollapsibleTest, AsksForTheSideOfItsPosition) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner, GetParam().position, true,
                                       false);
  auto loads = AdCalls("admob", "load");
  ASSERT_EQ(loads.size(), 1u);
  const auto& extras = loads[0]["extras"];
  if (GetParam().extra) {
    // value() falls back to "" when the key is missing, so a lost extra fails the comparison
    // instead of throwing.
    EXPECT_EQ(extras.value("collapsible", ""), *GetParam().extra);
  } else {
    EXPECT_FALSE(extras.contains("collapsible"));
  }
  // Expected for Center too, where no extra is sent: the line follows the collapsible flag, not
  // the position.
  EXPECT_EQ(CountLine("Banners are Collapseable"), 1u);
}

// Corner positions take the side of their edge, so TopLeft gives "top" and BottomRight "bottom";
// Center touches neither edge and gets no extra.
INSTANTIATE_TEST_SUITE_P(
    Positions, AdmobCollapsibleTest,
    ::testing::Values(CollapsibleCase{platform::AdmobAdPosition::Top, "top"},
                      CollapsibleCase{platform::AdmobAdPosition::Bottom, "bottom"},
                      CollapsibleCase{platform::AdmobAdPosition::TopLeft, "top"},
                      CollapsibleCase{platform::AdmobAdPosition::TopRight, "top"},
                      CollapsibleCase{platform::AdmobAdPosition::BottomLeft, "bottom"},
                      CollapsibleCase{platform::AdmobAdPosition::BottomRight, "bottom"},
                      CollapsibleCase{platform::AdmobAdPosition::Center, std::nullopt}));

class AdmobBannersTest : public AdsFixture {};

TEST_F(AdmobBannersTest, ABannerThatIsNotCollapsibleCarriesNoExtra) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, false);
  auto loads = AdCalls("admob", "load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_FALSE(loads[0]["extras"].contains("collapsible"));
  EXPECT_EQ(CountLine("Banners are Collapseable"), 0u);
}

TEST_F(AdmobBannersTest, AnAdaptiveBannerIsMadeWithTheAdaptiveSize) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, true);
  EXPECT_EQ(AdmobBanners::Instance()->CurrentSimpleBannerViewSize, admob_->adaptiveBannerSize());
  EXPECT_EQ(CountLine("Showing Adaptive Banner"), 1u);
  // The adaptive size is the banner's size from now on: shown again without the adaptive flag
  // (as a bring-back after an app-open ad does with a configuration changed meanwhile), it
  // keeps that size.
  auto* banners = AdmobBanners::Instance();
  // The next call passes this size back in, so the test stops here if the first call did not store
  // it.
  ASSERT_EQ(banners->CurrentSimpleBannerSize, platform::AdmobAdSize::AnchoredAdaptive);
  banners->ShowBanner(banners->CurrentSimpleBannerSize, platform::AdmobAdPosition::Bottom, false,
                      false);
  EXPECT_EQ(banners->CurrentSimpleBannerViewSize, admob_->adaptiveBannerSize());
  // The first call logged only the adaptive line, so this single line comes from the second call:
  // it takes the custom-size path and still ends with the adaptive size.
  EXPECT_EQ(CountLine("Showing Custom Size Banner"), 1u);
}

TEST_F(AdmobBannersTest, ALoadedBannerIsMarkedShown) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, false);
  Run(1);
  EXPECT_TRUE(facade().bannerBeingShown);
  EXPECT_EQ(CountLine("BannerHandleAdLoaded event received"), 1u);
}

TEST_F(AdmobBannersTest, AHideBeforeTheLoadAnswerLeavesNothingShown) {
  Launch();
  auto* banners = AdmobBanners::Instance();
  banners->ShowBanner(platform::AdmobAdSize::Banner, platform::AdmobAdPosition::Bottom, false,
                      false);
  // No engine time has passed since the request, so the load is still unanswered when the hide
  // comes. The second that follows gives a late answer its chance to raise the flag or bring the
  // view back.
  banners->hideBanner();
  Run(1);
  EXPECT_FALSE(facade().bannerBeingShown);
  EXPECT_EQ(banners->SimplebannerView, nullptr);
}

TEST_F(AdmobBannersTest, AFailedLoadLeavesTheShownFlagAsItWas) {
  sim::SimAdNetworkOptions admob;
  admob.fill = false;
  Launch(admob);
  // Raised by hand so that a failure handler clearing it would be noticed. The MAX controller does
  // clear the flag in the same case.
  facade().bannerBeingShown = true;
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, false);
  Run(1);
  EXPECT_TRUE(facade().bannerBeingShown);
}

TEST_F(AdmobBannersTest, AClickPausesOpenAdsAndReleasesThemAfterTheCountdown) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, false);
  Run(1);
  ExpectABannerClickPausesOpenAdsUntilTheCountdownEnds();
  // The medium rectangle's click does the same.
  facade().isBannerClicked = false;
  // The first click left isBannerClicked set; with it lowered again, the check after this second
  // click can pass only if the rectangle's own handler raises it. The simple banner was never
  // hidden, hence the explicit "mrec" format below.
  AdmobBanners::Instance()->showBigBanner(platform::AdmobAdPosition::Center);
  Run(1);
  ExpectABannerClickPausesOpenAdsUntilTheCountdownEnds("mrec");
}

// A payment's line tells its value in the currency, not in micros.
TEST_F(AdmobBannersTest, APaymentsLineTellsItsValueInTheCurrency) {
  Launch();
  auto* banners = AdmobBanners::Instance();
  // The handlers are called directly, so no banner has to be loaded. Amounts are in millionths:
  // 2500 / 1,000,000 = 0.0025 and 1,250,000 / 1,000,000 = 1.25.
  banners->onBannerAdPaid(platform::AdmobPaidValue{2500, "USD"});
  banners->onBigBannerAdPaid(platform::AdmobPaidValue{1250000, "EUR"});
  EXPECT_EQ(CountLine("onBannerAdPaid 0.0025 USD"), 1u);
  EXPECT_EQ(CountLine("onBigBannerAdPaid 1.25 EUR"), 1u);
}

// The facade's hides go to Google AdMob first, then to AppLovin MAX.
TEST_F(AdmobBannersTest, TheFacadesHidesAskGoogleAdMobFirst) {
  Launch();
  AdmobBanners::Instance()->ShowBanner(platform::AdmobAdSize::Banner,
                                       platform::AdmobAdPosition::Bottom, false, false);
  AdmobBanners::Instance()->showBigBanner(platform::AdmobAdPosition::Center);
  Run(1);
  ASSERT_NE(MaxBanners::Instance(), nullptr);
  // Drops the records of the launch and the shows, leaving only what the two hides write.
  engine().trace().clear();
  facade().hideBanner();
  facade().hideBigBanner();
  std::vector<std::string> order;
  for (const auto& r : engine().trace().records()) {
    // The networks name the same step differently: "destroy" on AdMob, "destroyView" on MAX. MAX
    // shows nothing here but still records its destroy, so both appear for each hide.
    if (r.type == "ad" && (r["call"] == "destroy" || r["call"] == "destroyView")) {
      order.push_back(r["network"].get<std::string>() + " " + r["call"].get<std::string>());
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"admob destroy", "max destroyView", "admob destroy",
                                             "max destroyView"}));
}

TEST_F(AdmobBannersTest, HidingWithNothingOnScreenChangesFlagsOnly) {
  Launch();
  // Set by hand while no view exists, to show that the flags are updated even though there is
  // nothing to destroy.
  facade().bannerBeingShown = true;
  AdmobBanners::Instance()->hideBanner();
  EXPECT_TRUE(facade().bannerHideCallSent);
  EXPECT_FALSE(facade().bannerBeingShown);
  // Unlike the MAX controller, which logs this line and destroys its view even with nothing on
  // screen.
  EXPECT_EQ(CountLine("Hiding BannerAds"), 0u);
  EXPECT_TRUE(AdCalls("admob", "destroy").empty());
}

// The gate hands the banner record's two switches to the AdMob controller as they are named:
// "Expandable" makes it collapsible, "Adaptive" adaptive.
TEST_F(AdmobBannersTest, TheGateHandsExpandableAndAdaptiveOverAsTheyAre) {
  struct Case {
    bool expandable, adaptive;
  };
  // Just one switch is on in each case, so handing them over swapped would fail both; with both on
  // or both off a swap would go unnoticed.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.expandable ? "expandable" : "adaptive");
    Setup setup;
    // Same launch as the fixture's Launch() without a Setup, spelled out because that one has no
    // way to edit the configuration.
    setup.controllers = kOpenAdControllers | kBannerControllers;
    setup.consent = false;
    setup.initialise = false;
    setup.edit = [c](nlohmann::json& config) {
      auto& banner = config["BannerAds"]["SimpleBanner"];
      banner["Enabled"] = true;
      banner["Network"] = 2;
      // Matches the Setup's default session of 1, so the session condition does not hold the
      // banner back.
      banner["StartFromSession"] = 1;
      banner["Expandable"] = c.expandable;
      banner["Adaptive"] = c.adaptive;
    };
    // Builds a new engine with an empty trace, so the counts below start from zero in each case.
    Launch(setup);
    facade().ShowBanner(Placeholders::Menu, platform::AdmobAdSize::Banner,
                        platform::AdmobAdPosition::Bottom,
                        platform::MaxBannerPosition::BottomCenter);
    EXPECT_EQ(CountLine("Banners are Collapseable"), c.expandable ? 1u : 0u);
    EXPECT_EQ(CountLine("Showing Adaptive Banner"), c.adaptive ? 1u : 0u);
    EXPECT_EQ(CountLine("Showing Custom Size Banner"), c.adaptive ? 0u : 1u);
  }
}

}  // namespace
