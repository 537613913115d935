/*
 * Checks the AdsConfig.json in the assets folder against what the game relies on. The fixture
 * loads it through a PlaceholderReader wired to simulated resources, a recording logger and a
 * callback that collects applied configs, so each fixture test starts with the file already read.
 * The last test parses the raw JSON instead, because RootParser fills absent keys with defaults
 * and would hide an omission.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "monetisation/PlaceholderReader.h"
#include "platform/sim/SimResources.h"
#include "tests/monetisation/ReaderFakes.h"

namespace {

// The document the app ships, read the way the app reads it.
class ShippedAdsConfigTest : public ::testing::Test {
 protected:
  ShippedAdsConfigTest() : resources(std::string(GUNSIM_ASSETS_DIR) + "/Resources", log) {
    PlaceholderReaderServices services;
    services.resources = &resources;
    services.engineLog = &log;
    services.applyConfigs = [this](const AdType& config) { applied.push_back(config); };
    reader.setServices(std::move(services));
    reader.getfromFile();
  }
  // An empty result makes value() throw, which fails the test instead of reading a section that is
  // not there.
  Placeholder section(Placeholders p) { return reader.getPlceHolderObj(p).value(); }

  // The order of these members matters: resources is constructed from log, and reader, declared
  // last, is destroyed first, before the objects its services point to.
  RecordingLogger log;
  sim::SimResources resources;
  std::vector<AdType> applied;
  PlaceholderReader reader;
};

TEST_F(ShippedAdsConfigTest, ParsesAndAppliesItsConfigs) {
  ASSERT_TRUE(reader.root.has_value());
  EXPECT_EQ(applied.size(), 1u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ShippedAdsConfigTest, ServesTheGamesPlacements) {
  ASSERT_TRUE(reader.root.has_value());
  for (int i = 0; i < kPlaceholderCount; ++i) {
    const auto p = static_cast<Placeholders>(i);
    SCOPED_TRACE(std::string(PlaceholderName(p)));
    const Placeholder s = section(p);
    EXPECT_EQ(s.Name, PlaceholderName(p));
    // Default and GamePlay are the two placements that may show an interstitial, and not before
    // session 1; in every other placement Inter must be off.
    const bool interstitial = p == Placeholders::Default || p == Placeholders::GamePlay;
    EXPECT_EQ(s.Inter.Enabled, interstitial);
    if (interstitial) {
      EXPECT_GE(s.Inter.StartFromSession, 1);
    }
  }
  EXPECT_TRUE(section(Placeholders::Reward).RV.Enabled);

  const Placeholder banners = reader.getPlceHolderObj("BannerAds").value();
  EXPECT_TRUE(banners.SimpleBanner.Enabled);
  const AdType openAd = reader.getPlceHolderObj("OpenAds").value().OpenAd;
  EXPECT_TRUE(openAd.Enabled);
  EXPECT_TRUE(openAd.ShowOnLaunch);
  EXPECT_TRUE(openAd.ShowOnResume);
  EXPECT_TRUE(reader.getPlceHolderObj("RVInters").value().RVInter.Enabled);
}

TEST_F(ShippedAdsConfigTest, AsksForSingleInterstitialsOnlyAndKnownNetworks) {
  EXPECT_FALSE(reader.DoubleAdsEnabled);
  for (const auto& key : Root::kSections) {
    // From the inside out: *reader.root is the Root, .*key.member picks one optional section from
    // it, and the outer * gives the Placeholder held there.
    const Placeholder& s = *((*reader.root).*key.member);
    for (const AdType* record :
         {&s.Inter, &s.RV, &s.SimpleBanner, &s.MedRect, &s.OpenAd, &s.RVInter}) {
      // Disabled records are passed over, since they may keep the default Network of 0.
      if (record->Enabled) {
        EXPECT_TRUE(record->Network == 1 || record->Network == 2) << key.name;
      }
    }
  }
}

TEST(ShippedAdsConfigFileTest, WritesEverySectionAndEveryConfigsSetting) {
  std::ifstream in(std::string(GUNSIM_ASSETS_DIR) + "/Resources/AdsConfig.json");
  std::stringstream text;
  text << in.rdbuf();
  // ordered_json keeps the keys in file order, so the comparison below checks the order of the
  // sections too; plain json would sort them.
  const auto json = nlohmann::ordered_json::parse(text.str());

  std::vector<std::string> sections;
  for (const auto& [key, value] : json.items()) sections.push_back(key);
  EXPECT_EQ(sections,
            (std::vector<std::string>{"Default", "Menu", "Selection", "Selection1", "Selection2",
                                      "LevelComplete", "LevelFailed", "GamePlay", "GamePlay1",
                                      "AdBreak", "Revive", "Reward", "SkipLevel", "Shop",
                                      "BannerAds", "OpenAds", "RVInters", "Configs"}));

  // A set, because here the presence of each setting counts and its position does not. A surplus
  // key fails as well as a missing one.
  std::set<std::string> settings;
  for (const auto& [key, value] : json["Configs"]["Config"].items()) settings.insert(key);
  EXPECT_EQ(settings, (std::set<std::string>{
                          "SDKEnableLogs", "SDKDoubleBannerAds", "SDKEnableQualityControl",
                          "SDK_adTimerInter", "SDKEnableFirebaseLogs", "SDKmaxWaitToShowOpenAd",
                          "UserReviewLevelNo", "SDKTestMode", "SDKEnableNoInternetCheck",
                          "SDKEnableInAppReview", "LogAdRequests", "LogBannerAdData",
                          "SDKEnableAdBreak", "SDKAdBreakTimer", "byPassCutomRateUsDialog",
                          "SDKEnableForceUpdate", "SDKAdsCounterForTracking", "LogAFExtraEvents"}));
}

}  // namespace
