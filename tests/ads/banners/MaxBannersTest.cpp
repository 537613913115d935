#include <string>

#include "tests/ads/AdsFixture.h"

namespace {

class MaxBannersTest : public AdsFixture {};

TEST_F(MaxBannersTest, ABannerBeforeInitialisationIsSetAside) {
  Launch();
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  EXPECT_TRUE(facade().bannerCalledBeforeInit);
  EXPECT_EQ(CountLine(" Calling Show Banner SDK is not Initialized. Make sure you have called "
                      "init funtion."),
            1u);
  EXPECT_TRUE(AdCalls("max", "createView").empty());
}

TEST_F(MaxBannersTest, AMediumRectangleBeforeInitialisationIsDropped) {
  Launch();
  MaxBanners::Instance()->showBigBanner(platform::MaxBannerPosition::Centered);
  EXPECT_FALSE(facade().bannerCalledBeforeInit);
  EXPECT_EQ(CountLine("SDK is not Initialized. Make sure you have called init function."), 1u);
  EXPECT_TRUE(AdCalls("max", "createView").empty());
}

// The simulated network drops a destroyed view's answers; a real one may still deliver a load
// answer that was under way, so that answer is handed to the controller directly.
TEST_F(MaxBannersTest, ALoadAnswerAfterAHideDestroysTheBannerAgain) {
  Launch();
  facade().AdsSDKInitialized = true;
  auto* banners = MaxBanners::Instance();
  banners->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  banners->hideBanner();
  const auto destroysAfterHide = AdCalls("max", "destroyView").size();
  banners->SimpleHandleOnAdLoaded("max-banner", platform::MaxAdInfo{});
  EXPECT_EQ(AdCalls("max", "destroyView").size(), destroysAfterHide + 1);
  EXPECT_FALSE(facade().bannerHideCallSent);
  EXPECT_FALSE(facade().bannerBeingShown);
}

TEST_F(MaxBannersTest, ANewRequestClearsTheHideFlagSoItsLoadIsShown) {
  Launch();
  facade().AdsSDKInitialized = true;
  auto* banners = MaxBanners::Instance();
  banners->hideBanner();
  banners->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  Run(1);
  EXPECT_TRUE(facade().bannerBeingShown);
}

TEST_F(MaxBannersTest, AClickPausesOpenAdsAndReleasesThemAfterTheCountdown) {
  Launch();
  facade().AdsSDKInitialized = true;
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  Run(1);
  ExpectABannerClickPausesOpenAdsUntilTheCountdownEnds();
  // The medium rectangle's click does the same.
  facade().isBannerClicked = false;
  MaxBanners::Instance()->showBigBanner(platform::MaxBannerPosition::Centered);
  Run(1);
  ExpectABannerClickPausesOpenAdsUntilTheCountdownEnds("mrec");
}

TEST_F(MaxBannersTest, AFailedLoadClearsTheShownFlag) {
  sim::SimAdNetworkOptions max;
  max.fill = false;
  Launch({}, max);
  facade().AdsSDKInitialized = true;
  facade().bannerBeingShown = true;
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  Run(1);
  EXPECT_FALSE(facade().bannerBeingShown);
  // The medium rectangle's flag likewise, with its own line; the banner's is not touched.
  facade().bannerBeingShown = true;
  facade().BigbannerBeingShown = true;
  MaxBanners::Instance()->showBigBanner(platform::MaxBannerPosition::Centered);
  Run(1);
  EXPECT_FALSE(facade().BigbannerBeingShown);
  EXPECT_TRUE(facade().bannerBeingShown);
  EXPECT_EQ(LinesStartingWith("Quillora: BigBannerHandleFailedToReceiveAd event received with "
                              "message: ")
                .size(),
            1u);
}

TEST_F(MaxBannersTest, AnAdaptiveBannerSetsItsExtraAndAPlainOneABlackBackground) {
  Launch();
  facade().AdsSDKInitialized = true;
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, true);
  ASSERT_EQ(AdCalls("max", "setViewExtraParameter").size(), 1u);
  EXPECT_EQ(AdCalls("max", "setViewExtraParameter")[0]["key"], "adaptive_banner");
  EXPECT_EQ(AdCalls("max", "setViewExtraParameter")[0]["value"], "true");
  EXPECT_TRUE(AdCalls("max", "setViewBackgroundColor").empty());
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  EXPECT_EQ(AdCalls("max", "setViewBackgroundColor").size(), 1u);
  EXPECT_EQ(AdCalls("max", "setViewExtraParameter").size(), 1u);
}

// Each view's request is reported as its own format.
TEST_F(MaxBannersTest, EachRequestIsReportedAsItsFormat) {
  Setup setup;
  setup.controllers = kOpenAdControllers | kBannerControllers;
  setup.consentLatency = 0.2;
  setup.launchSeconds = 3;  // Firebase ready for the reports
  Launch(setup);
  facade().AdsSDKInitialized = true;
  MaxBanners::Instance()->showBigBanner(platform::MaxBannerPosition::Centered);
  EXPECT_EQ(Reports("AdRequest", "MedRect"), std::vector<std::string>{"Max"});
  EXPECT_TRUE(Reports("AdRequest", "Banner").empty());
  // The banner's own request is not sent while banner data is not logged (the shipped
  // configuration's "LogBannerAdData" is false).
  MaxBanners::Instance()->ShowBanner(platform::MaxBannerPosition::BottomCenter, false);
  EXPECT_EQ(CountLine("Not logging BannerAd Data to FB"), 1u);
  EXPECT_TRUE(Reports("AdRequest", "Banner").empty());
  EXPECT_EQ(Reports("AdRequest", "MedRect").size(), 1u);
}

TEST_F(MaxBannersTest, HidingWithNothingOnScreenStillLogsAndDestroys) {
  Launch();
  MaxBanners::Instance()->hideBanner();
  EXPECT_EQ(CountLine("Hiding BannerAds"), 1u);
  EXPECT_EQ(AdCalls("max", "destroyView").size(), 1u);
}

// initQuillora gives both banner controllers the positions the game starts with, so a banner
// brought back before any show of its own (after an app-open ad) goes where the game asked.
TEST_F(MaxBannersTest, InitialisationGivesBothControllersTheirStartUpPositions) {
  Launch();
  auto* admob = AdmobBanners::Instance();
  auto* max = MaxBanners::Instance();
  admob->CurrentSimpleBannerSize = platform::AdmobAdSize::MediumRectangle;
  ASSERT_EQ(admob->CurrentSimpleBannerPosition, platform::AdmobAdPosition::Top);
  ASSERT_EQ(max->CurrentSimpleBannerPosition, platform::MaxBannerPosition::TopCenter);
  facade().initQuillora(platform::AdmobAdPosition::BottomLeft,
                        platform::MaxBannerPosition::BottomCenter, false);
  EXPECT_EQ(admob->CurrentSimpleBannerPosition, platform::AdmobAdPosition::BottomLeft);
  EXPECT_EQ(admob->CurrentSimpleBannerSize, platform::AdmobAdSize::Banner);
  EXPECT_EQ(max->CurrentSimpleBannerPosition, platform::MaxBannerPosition::BottomCenter);
}

}  // namespace
