/*
 * Small JSON documents go through ConfigCheck::check, and the tests pin what the check says the
 * app will make of them: the network flags, the networks the launch starts, the row served for
 * each section and format, and the "Configs" settings. Derive runs the check and hands back the
 * derived part; Row and Setting then search it by name. Each document holds just the keys its case
 * needs, so absent sections and members take part with their defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/ConfigCheck.h"

namespace app {
namespace {

// EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand in a
// function that returns one. For a refused document value_or supplies an empty DerivedConfig, so
// the caller carries on and fails on its own expectations.
DerivedConfig Derive(const std::string& document) {
  const ConfigReport report = ConfigCheck::check(document);
  EXPECT_TRUE(report.derived.has_value()) << document;
  return report.derived.value_or(DerivedConfig{});
}

// The pointer leads into d.formats, so it holds only while the caller's DerivedConfig lives and is
// not assigned again. A pair without a row gives nullptr, which tests check before reading several
// fields.
const FormatRow* Row(const DerivedConfig& d, const std::string& section,
                     const std::string& format) {
  for (const auto& r : d.formats) {
    if (r.section == section && r.format == format) return &r;
  }
  return nullptr;
}

// Looks up by the key as written in the document, not by the target the setting is applied to. The
// pointer has the same lifetime limits as Row's.
const ConfigsSetting* Setting(const DerivedConfig& d, const std::string& key) {
  for (const auto& s : d.configs) {
    if (s.key == key) return &s;
  }
  return nullptr;
}

TEST(ConfigCheckDerivation, AnEarlyDoubleAdsSectionLeavesOnlyItsOwnFlag) {
  // "Default" has "DoubleAds" on "Network" 1 and ends the derivation there, so the AdMob
  // interstitial and the MAX rewarded video that "Menu" asks for never raise their flags.
  const DerivedConfig d = Derive(R"({"Default": {"Inter": {"DoubleAds": true, "Network": 1}},
      "Menu": {"Inter": {"Network": 2}, "RV": {"Network": 1}}})");
  EXPECT_TRUE(d.flags.DoubleAdsEnabled);
  EXPECT_FALSE(d.flags.areInterAdmob);
  EXPECT_FALSE(d.flags.areRewardedMax);
}

TEST(ConfigCheckDerivation, OneBannerRecordOnEachNetworkRaisesOnlyTheMaxFlag) {
  // MAX wins over AdMob when the two banner records disagree: the 2 of "SimpleBanner" raises
  // nothing once "MedRect" says 1.
  const DerivedConfig d =
      Derive(R"({"BannerAds": {"SimpleBanner": {"Network": 2}, "MedRect": {"Network": 1}}})");
  EXPECT_TRUE(d.flags.areBannerMax);
  EXPECT_FALSE(d.flags.areBannerAdmob);
}

TEST(ConfigCheckDerivation, AnAdmobOpenAdStartsMaxOnlyWhenAFormatUsesIt) {
  const std::string admobOnly = R"({"OpenAds": {"OpenAd": {"Network": 2}},
      "GamePlay": {"Inter": {"Network": 2}}})";
  DerivedConfig d = Derive(admobOnly);
  ASSERT_TRUE(d.launch.triggered);
  EXPECT_EQ(d.launch.controller, "AdmobOpenAds");
  EXPECT_TRUE(d.launch.admob);
  EXPECT_FALSE(d.launch.max);

  // One rewarded record on "Network" 1 is enough to start MAX beside the AdMob that the open ad
  // needs.
  d = Derive(R"({"OpenAds": {"OpenAd": {"Network": 2}}, "Reward": {"RV": {"Network": 1}}})");
  EXPECT_TRUE(d.launch.admob);
  EXPECT_TRUE(d.launch.max);
}

TEST(ConfigCheckDerivation, AMaxOpenAdStartsAdmobForAFormatOrTheRewardedInterstitial) {
  DerivedConfig d = Derive(R"({"OpenAds": {"OpenAd": {"Network": 1}},
      "GamePlay": {"Inter": {"Network": 1}}})");
  ASSERT_TRUE(d.launch.triggered);
  EXPECT_EQ(d.launch.controller, "MaxOpenAds");
  EXPECT_TRUE(d.launch.max);
  EXPECT_FALSE(d.launch.admob);

  // "Network" 0 for app-open ads goes to AppLovin MAX as well.
  d = Derive(R"({"OpenAds": {"OpenAd": {"Network": 0}}, "RVInters": {"RVInter": {"Network": 2}}})");
  EXPECT_EQ(d.launch.controller, "MaxOpenAds");
  EXPECT_TRUE(d.launch.admob);
}

TEST(ConfigCheckDerivation, WithoutOpenAdsTheLaunchStartsNoNetwork) {
  // The interstitial asks for AdMob, yet without an "OpenAds" section there is no launch to start
  // it.
  const DerivedConfig d = Derive(R"({"OpenAds": null, "GamePlay": {"Inter": {"Network": 2}}})");
  EXPECT_FALSE(d.launch.triggered);
  EXPECT_FALSE(d.launch.admob);
  EXPECT_FALSE(d.launch.max);
}

TEST(ConfigCheckDerivation, ANullPlaceholderIsServedFromDefault) {
  const DerivedConfig d = Derive(R"({"Default": {"Inter": {"Enabled": true, "Network": 2,
      "StartFromSession": 4}}, "Menu": null})");
  // The null section still has its own row under its own name; only the values come from
  // "Default", as servedFrom shows.
  const FormatRow* menu = Row(d, "Menu", "Inter");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->servedFrom, "Default");
  EXPECT_EQ(menu->enabled, true);
  EXPECT_EQ(menu->networkName, "Google AdMob");
  EXPECT_EQ(menu->fromSession, "4");
}

// The app-open ad goes by "ShowOnLaunch" and "ShowOnResume"; its "Enabled" is read nowhere.
TEST(ConfigCheckDerivation, TheAppOpenAdHasNoEnabledSwitch) {
  const DerivedConfig d = Derive(R"({"OpenAds": {"OpenAd": {"Enabled": false, "Network": 2,
      "ShowOnLaunch": true, "LaunchOpenAdSessionNumber": 2}}})");
  const FormatRow* open = Row(d, "OpenAds", "OpenAd");
  ASSERT_NE(open, nullptr);
  // An empty optional means the format has no such switch. The "Default" row below holds a real
  // false instead, the default of a record absent from this document.
  EXPECT_FALSE(open->enabled.has_value());
  EXPECT_EQ(open->fromSession, "launch 2, resume off");
  EXPECT_EQ(Row(d, "Default", "Inter")->enabled, false);
}

TEST(ConfigCheckDerivation, ANullInterRecordServesTheWholeSectionFromDefault) {
  // "Menu" has an "RV" of its own, switched off and on "Network" 2. The null "Inter" beside it
  // makes the row show the enabled MAX record of "Default".
  const DerivedConfig d = Derive(R"({"Default": {"RV": {"Enabled": true, "Network": 1}},
      "Menu": {"Inter": null, "RV": {"Enabled": false, "Network": 2}}})");
  const FormatRow* rv = Row(d, "Menu", "RV");
  ASSERT_NE(rv, nullptr);
  EXPECT_EQ(rv->servedFrom, "Default");
  EXPECT_EQ(rv->enabled, true);
  EXPECT_EQ(rv->networkName, "AppLovin MAX");
  EXPECT_EQ(Row(d, "Menu", "Inter")->servedFrom, "Default");
}

TEST(ConfigCheckDerivation, ANullFormatSectionIsFoundByNoLookup) {
  const DerivedConfig d = Derive(R"({"BannerAds": null})");
  // An empty servedFrom marks a section no lookup finds. "OpenAds" is merely absent, not null, so
  // it is still served from itself.
  const FormatRow* banner = Row(d, "BannerAds", "SimpleBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->servedFrom.empty());
  const FormatRow* open = Row(d, "OpenAds", "OpenAd");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->servedFrom, "OpenAds");
}

TEST(ConfigCheckDerivation, DoubleAdsFollowOnlyOnTheFirstMaxUnit) {
  const DerivedConfig d = Derive(R"({
      "GamePlay": {"Inter": {"DoubleAds": true, "Network": 1}},
      "GamePlay1": {"Inter": {"DoubleAds": true, "Network": 2}},
      "Shop": {"Inter": {"Network": 3}}})");
  // Only "GamePlay", on "Network" 1, keeps its double ads; 2 is AdMob and 3 the second MAX unit.
  // The rewarded row has no value at all, since doubling concerns interstitials.
  EXPECT_EQ(Row(d, "GamePlay", "Inter")->doubleAds, true);
  EXPECT_EQ(Row(d, "GamePlay1", "Inter")->doubleAds, false);
  EXPECT_EQ(Row(d, "Shop", "Inter")->doubleAds, false);
  EXPECT_EQ(Row(d, "Shop", "Inter")->networkName, "AppLovin MAX second unit");
  EXPECT_FALSE(Row(d, "Shop", "RV")->doubleAds.has_value());
}

TEST(ConfigCheckDerivation, OpenAdSessionsShowWhereLaunchAndResumeAreOff) {
  // "ShowOnResume" is absent and so off, which is why the resume session 5 does not appear in the
  // text.
  const DerivedConfig d = Derive(R"({"OpenAds": {"OpenAd": {"ShowOnLaunch": true,
      "LaunchOpenAdSessionNumber": 2, "ResumeOpenAdSessionNumber": 5}}})");
  EXPECT_EQ(Row(d, "OpenAds", "OpenAd")->fromSession, "launch 2, resume off");
}

TEST(ConfigCheckDerivation, ConfigsSettingsCarryTheRecordsDefaultsWhereAbsent) {
  const DerivedConfig d =
      Derive(R"({"Configs": {"Config": {"SDK_adTimerInter": 45, "SDKTestMode": true}}})");
  ASSERT_TRUE(d.configsApplied);
  const ConfigsSetting* timer = Setting(d, "SDK_adTimerInter");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->target, "adTimerInter");
  EXPECT_EQ(timer->value, "45");
  EXPECT_TRUE(timer->fromDocument);
  EXPECT_EQ(Setting(d, "SDKTestMode")->target, "isTestModeEnabled");
  EXPECT_EQ(Setting(d, "SDKTestMode")->value, "true");
  // This key is absent from the document: the row is listed all the same, with the default 7 and
  // fromDocument false.
  const ConfigsSetting* review = Setting(d, "UserReviewLevelNo");
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->value, "7");
  EXPECT_FALSE(review->fromDocument);
  EXPECT_EQ(Setting(d, "SDKAdBreakTimer")->value, "90");
  // Accepted but read by nothing.
  EXPECT_EQ(Setting(d, "SDKAdsCounterForTracking"), nullptr);
}

TEST(ConfigCheckDerivation, ConfigsSettingsFollowTheOrderTheAppAppliesThem) {
  const DerivedConfig d = Derive("{}");
  // An absent "Configs" still applies all 17 settings at their defaults, unlike a null one. Adding
  // or moving a setting changes this count or the positions checked below.
  ASSERT_EQ(d.configs.size(), 17u);
  EXPECT_EQ(d.configs.front().key, "SDKEnableLogs");
  EXPECT_EQ(d.configs[10].key, "LogAFExtraEvents");
  EXPECT_EQ(d.configs.back().key, "SDKEnableForceUpdate");
}

// The local read and the fetch apply no settings from a null section or a null record.
TEST(ConfigCheckDerivation, WithoutConfigsNothingIsApplied) {
  for (const char* document : {R"({"Configs": null})", R"({"Configs": {"Config": null}})"}) {
    const DerivedConfig d = Derive(document);
    EXPECT_FALSE(d.configsApplied) << document;
    EXPECT_TRUE(d.configs.empty()) << document;
  }
}

}  // namespace
}  // namespace app
