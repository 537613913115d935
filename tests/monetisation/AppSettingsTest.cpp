/*
 * Checks that the app settings load from the shipped JSON file and that overrides change them
 * entirely or not at all. Both read and applyOverrides return an optional error, empty on success.
 * The tests compare whole AppSettings objects, so a change to a setting that was not named shows
 * up as well. Refused overrides are listed in a table and run through one parameterised test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "monetisation/AppSettings.h"
#include "tests/support/FileText.h"

namespace {

using Json = nlohmann::ordered_json;

// Uses the real asset and not a copy, so a setting dropped from app.json fails here.
std::string ShippedText() {
  return test_support::FileText(std::string(GUNSIM_ASSETS_DIR) + "/app.json");
}

TEST(AppSettingsTest, ShippedFileSetsEverySetting) {
  AppSettings settings;
  const auto error = settings.read(ShippedText());
  ASSERT_FALSE(error.has_value()) << error->message();
  EXPECT_EQ(settings.SplashSceneName, "SplashScene");
  EXPECT_EQ(settings.MainMenuSceneName, "MainMenu");
  for (const std::string* id :
       {&settings.AdmobOpenAdID, &settings.AdmobBannerID, &settings.AdmobBigBannerID,
        &settings.AdmobInterID, &settings.AdmobRVideoID, &settings.AdmobRVInterID}) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(id->rfind("ca-app-pub-3940256099942544/", 0), 0u) << *id;
  }
  for (const std::string* value :
       {&settings.ApplovinSDKKey, &settings.ApplovinOpenAdID, &settings.ApplovinBannerUnitID,
        &settings.ApplovinBigBannerUnitID, &settings.ApplovoinInterestitialUnitID,
        &settings.ApplovoinInterestitialUnitIDWithoutAdmob, &settings.ApplovoinRewardedVideoUnitID,
        &settings.CountryLookupBaseUrl}) {
    EXPECT_FALSE(value->empty());
  }
  // The two must differ, or the same ID was entered for both cases.
  EXPECT_NE(settings.ApplovoinInterestitialUnitID,
            settings.ApplovoinInterestitialUnitIDWithoutAdmob);
}

TEST(AppSettingsTest, OverridesChangeOnlyTheirKeys) {
  AppSettings settings;
  ASSERT_FALSE(settings.read(ShippedText()).has_value());
  AppSettings expected = settings;
  expected.MainMenuSceneName = "Menu2";
  // Flipped rather than fixed, so the override is a real change whatever the shipped file says.
  expected.isChildDirected = !settings.isChildDirected;

  const auto error = settings.applyOverrides(
      Json{{"MainMenuSceneName", "Menu2"}, {"isChildDirected", expected.isChildDirected}});

  ASSERT_FALSE(error.has_value()) << error->message();
  EXPECT_EQ(settings, expected);
}

struct BadOverride {
  // Becomes part of the gtest test name, so it may hold only letters and digits here.
  const char* name;
  Json overrides;
  std::string message;
};

class AppSettingsBadOverrideTest : public ::testing::TestWithParam<BadOverride> {};

TEST_P(AppSettingsBadOverrideTest, IsRefusedAndChangesNothing) {
  AppSettings settings;
  ASSERT_FALSE(settings.read(ShippedText()).has_value());
  // Taken after a successful read, so the comparison runs against filled settings and not against
  // defaults.
  const AppSettings before = settings;

  const auto error = settings.applyOverrides(GetParam().overrides);

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->message(), GetParam().message);
  EXPECT_EQ(settings, before);
}

// The first case pairs a valid key with an unknown one: had the valid one been applied before the
// refusal, the settings would differ from the copy. The number 1 does not pass for true, nor does
// the string "true".
INSTANTIATE_TEST_SUITE_P(
    Overrides, AppSettingsBadOverrideTest,
    ::testing::Values(
        BadOverride{"UnknownKey", Json{{"MainMenuSceneName", "X"}, {"MainMenuScene", "X"}},
                    "MainMenuScene: expected one of the app settings (unknown setting)"},
        BadOverride{"KeysAreCaseSensitive", Json{{"enableByteBrew", true}},
                    "enableByteBrew: expected one of the app settings (unknown setting)"},
        BadOverride{"NumberForString", Json{{"AdmobInterID", 5}},
                    "AdmobInterID: expected a string"},
        BadOverride{"StringForBool", Json{{"EnableByteBrew", "true"}},
                    "EnableByteBrew: expected true or false"},
        BadOverride{"IntForBool", Json{{"isChildDirected", 1}},
                    "isChildDirected: expected true or false"},
        BadOverride{"NotAnObject", Json::array({"SplashSceneName"}),
                    "expected an object of app settings and their values"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppSettingsTest, RefusesTextThatIsNoSettingsObject) {
  // In turn: JSON cut off in the middle, an array instead of an object, a long run of braces that
  // is already invalid at the second one, and well-formed JSON with an unknown key.
  for (const std::string& text : {std::string("{\"SplashSceneName\": "), std::string("[]"),
                                  std::string(100000, '{'), std::string("{\"Extra\": 1}")}) {
    AppSettings settings;
    EXPECT_TRUE(settings.read(text).has_value()) << text.substr(0, 40);
    // A refused text leaves the object as it was built, with no partly read values.
    EXPECT_EQ(settings, AppSettings{});
  }
}

}  // namespace
