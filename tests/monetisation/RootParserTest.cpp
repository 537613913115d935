/*
 * Feeds JSON text to RootParser::parse and checks the optional Root that comes back. Texts that
 * fit are compared with expected records or a default Root, which fixes the outcome for absent,
 * null, unknown and repeated members. The parameterised suite at the end covers refusal: text that
 * is not valid JSON, or that has the wrong type of value in a known place, yields no Root at all
 * rather than a partly filled one. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/RootParser.h"

namespace {

TEST(RootParserTest, EmptyObjectHasEverySectionAndRecordAtDefaults) {
  const auto root = RootParser::parse("{}");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(*root, Root{});
  // A section missing from the text is still present, filled with defaults. An explicit null, by
  // contrast, leaves the section empty, as a later test shows.
  ASSERT_TRUE(root->Configs.has_value());
  const AdType& config = root->Configs->Config;
  // These settings default to true or to a non-zero number, so a zero-initialised AdType would not
  // match.
  EXPECT_TRUE(config.SDKEnableLogs);
  EXPECT_TRUE(config.SDKDoubleBannerAds);
  EXPECT_TRUE(config.SDKEnableFirebaseLogs);
  EXPECT_TRUE(config.byPassCutomRateUsDialog);
  EXPECT_TRUE(config.SDKEnableForceUpdate);
  EXPECT_EQ(config.SDK_adTimerInter, 30);
  EXPECT_EQ(config.SDKmaxWaitToShowOpenAd, 7);
  EXPECT_EQ(config.UserReviewLevelNo, 7);
  EXPECT_EQ(config.SDKAdBreakTimer, 90);
  EXPECT_EQ(config.SDKAdsCounterForTracking, 3);
  const AdType& inter = root->Default->Inter;
  EXPECT_FALSE(inter.Enabled);
  EXPECT_EQ(inter.Network, 0);
  EXPECT_FALSE(inter.DoubleAds);
  EXPECT_EQ(inter.StartFromSession, 0);
  EXPECT_FALSE(config.SDKEnableQualityControl);
  EXPECT_FALSE(config.SDKTestMode);
  EXPECT_FALSE(config.LogAFExtraEvents);
}

// Every key as written, each set away from its default, so a misspelt key shows.
TEST(RootParserTest, ReadsEveryMemberOfARecord) {
  // The integers all differ, so a key stored in the wrong integer field shows up as well. Flags
  // that default to true are written as false, and -14 checks that a sign is accepted.
  const auto root = RootParser::parse(R"({"Shop": {"Name": "Store", "RVInter": {
      "Enabled": true, "Network": 3, "DoubleAds": true, "Adaptive": true, "Expandable": true,
      "StartFromSession": 4, "ShowOnLaunch": true, "ShowOnResume": true,
      "LaunchOpenAdSessionNumber": 5, "ResumeOpenAdSessionNumber": 6,
      "SDKEnableLogs": false, "SDKDoubleBannerAds": false, "SDKEnableQualityControl": true,
      "SDK_adTimerInter": 11, "SDKEnableFirebaseLogs": false, "SDKmaxWaitToShowOpenAd": 12,
      "UserReviewLevelNo": 13, "SDKTestMode": true, "SDKEnableNoInternetCheck": true,
      "SDKEnableInAppReview": true, "LogAdRequests": true, "LogBannerAdData": true,
      "SDKEnableAdBreak": true, "SDKAdBreakTimer": -14, "byPassCutomRateUsDialog": false,
      "SDKEnableForceUpdate": false, "SDKAdsCounterForTracking": 15, "LogAFExtraEvents": true}}})");
  ASSERT_TRUE(root.has_value());
  AdType expected;
  expected.Enabled = true;
  expected.Network = 3;
  expected.DoubleAds = true;
  expected.Adaptive = true;
  expected.Expandable = true;
  expected.StartFromSession = 4;
  expected.ShowOnLaunch = true;
  expected.ShowOnResume = true;
  expected.LaunchOpenAdSessionNumber = 5;
  expected.ResumeOpenAdSessionNumber = 6;
  expected.SDKEnableLogs = false;
  expected.SDKDoubleBannerAds = false;
  expected.SDKEnableQualityControl = true;
  expected.SDK_adTimerInter = 11;
  expected.SDKEnableFirebaseLogs = false;
  expected.SDKmaxWaitToShowOpenAd = 12;
  expected.UserReviewLevelNo = 13;
  expected.SDKTestMode = true;
  expected.SDKEnableNoInternetCheck = true;
  expected.SDKEnableInAppReview = true;
  expected.LogAdRequests = true;
  expected.LogBannerAdData = true;
  expected.SDKEnableAdBreak = true;
  expected.SDKAdBreakTimer = -14;
  expected.byPassCutomRateUsDialog = false;
  expected.SDKEnableForceUpdate = false;
  expected.SDKAdsCounterForTracking = 15;
  expected.LogAFExtraEvents = true;
  EXPECT_EQ(root->Shop->RVInter, expected);
  EXPECT_EQ(root->Shop->Name, "Store");
  // Inter is not in the text, so it must keep its defaults; values read for RVInter must not spill
  // into the record beside it.
  EXPECT_EQ(root->Shop->Inter, AdType{});
}

TEST(RootParserTest, RecordKeysAreCaseSensitiveAndUnknownMembersIgnored) {
  // Three names differ from known ones only in case: "default", "inter" and "enabled". Matching
  // any of them regardless of case would turn an Enabled flag on and break the equality with
  // Root{}.
  const auto root = RootParser::parse(R"({"default": {"Inter": {"Enabled": true}},
      "Extra": [1, {"a": null}], "Menu": {"Foo": "x", "inter": {"Enabled": true},
      "RV": {"enabled": true, "Bar": {}}}})");
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(*root, Root{});
}

TEST(RootParserTest, NullSectionStaysEmptyWhileNullRecordsAndMembersTakeDefaults) {
  const auto root = RootParser::parse(R"({"Menu": null, "Shop": {"Name": null, "Inter": null,
          "RV": {"Enabled": null, "Network": 1}}})");
  ASSERT_TRUE(root.has_value());
  EXPECT_FALSE(root->Menu.has_value());
  ASSERT_TRUE(root->Shop.has_value());
  EXPECT_EQ(root->Shop->Inter, AdType{});
  // A null member falls back to its default without ending the record: the Network after it is
  // still read as 1.
  EXPECT_FALSE(root->Shop->RV.Enabled);
  EXPECT_EQ(root->Shop->RV.Network, 1);
}

TEST(RootParserTest, AcceptsModestNestingInsideUnknownMembers) {
  // Twenty brackets inside the outer object make 21 levels, which must pass, while the 100000 in
  // DeepUnknownMember must be refused. A nesting limit has to stay between the two.
  const std::string deep = std::string(20, '[') + std::string(20, ']');
  EXPECT_TRUE(RootParser::parse(R"({"Notes": )" + deep + "}").has_value());
}

// As in a parsed tree, only the last occurrence of a member counts: an earlier one that does
// not fit is forgiven, a later null brings the default back.
TEST(RootParserTest, AMemberWrittenTwiceCountsAsItsLastOccurrence) {
  // Menu's Inter sees "yes" then true for Enabled, 4 then null for StartFromSession, and [1] then
  // 2 for Network, which gives true, 0 and 2. A misfit therefore cannot be refused on sight; it
  // matters only if no later occurrence replaces it.
  const auto root = RootParser::parse(R"({
      "Menu": {"Name": "First", "RV": {"Network": 2}},
      "Menu": {"Name": 7, "Name": "Second",
               "Inter": {"Enabled": "yes", "Enabled": true, "StartFromSession": 4,
                         "StartFromSession": null, "Network": [1], "Network": 2},
               "RV": true, "RV": {"Enabled": true}},
      "Shop": {"Inter": {"Enabled": true}}, "Shop": null,
      "Default": 5, "Default": {"Inter": {"Network": 1}},
      "Configs": null, "Configs": {"Config": {"SDK_adTimerInter": 12}}})");
  ASSERT_TRUE(root.has_value());
  ASSERT_TRUE(root->Menu.has_value());
  EXPECT_EQ(root->Menu->Name, "Second");
  EXPECT_TRUE(root->Menu->Inter.Enabled);
  EXPECT_EQ(root->Menu->Inter.StartFromSession, 0);
  EXPECT_EQ(root->Menu->Inter.Network, 2);
  EXPECT_TRUE(root->Menu->RV.Enabled);
  EXPECT_EQ(root->Menu->RV.Network, 0) << "the first Menu section is replaced whole";
  EXPECT_FALSE(root->Shop.has_value());
  EXPECT_EQ(root->Default->Inter.Network, 1);
  ASSERT_TRUE(root->Configs.has_value());
  EXPECT_EQ(root->Configs->Config.SDK_adTimerInter, 12);
}

TEST(RootParserTest, ReadsKeysAndNumbersAsJsonDefinesThem) {
  // An ordinary literal is needed for the \x bytes of the byte order mark. The doubled backslashes
  // leave JSON escapes for the parser to decode into Menu and Enabled. The two large integers are
  // the limits of a 32-bit int.
  const auto root = RootParser::parse(
      "\xef\xbb\xbf {\"Men\\u0075\": {\"Inter\": {\"\\u0045nabled\": true, \"Network\": -0,"
      " \"StartFromSession\": 2147483647, \"SDK_adTimerInter\": -2147483648}},"
      " \"Notes\": [1e308, -1.5E-3, \"\\ud83d\\ude00\", {}, []]}\n");
  ASSERT_TRUE(root.has_value());
  EXPECT_TRUE(root->Menu->Inter.Enabled);
  EXPECT_EQ(root->Menu->Inter.Network, 0);
  EXPECT_EQ(root->Menu->Inter.StartFromSession, 2147483647);
  EXPECT_EQ(root->Menu->Inter.SDK_adTimerInter, -2147483648);
}

struct BrokenDocument {
  // Becomes the test's suffix through the lambda below, so GoogleTest needs it to be unique and
  // made of letters, digits or underscores.
  const char* name;
  std::string text;
};

class RootParserBrokenTest : public ::testing::TestWithParam<BrokenDocument> {};

TEST_P(RootParserBrokenTest, YieldsNoRoot) {
  EXPECT_FALSE(RootParser::parse(GetParam().text).has_value());
}

// Several cases sit just past what the tests above accept: 2147483648 and -2147483649 are one
// beyond the int limits, and LastOccurrenceWrong puts the good value first, where it no longer
// counts. A whole 2.0 is refused because it is written as a float. Notes is an unknown member, yet
// its contents must still be valid JSON with numbers that fit a double. The two 100000-deep texts
// must end in an ordinary refusal, not an exhausted stack.
INSTANTIATE_TEST_SUITE_P(
    Documents, RootParserBrokenTest,
    ::testing::Values(
        BrokenDocument{"Empty", ""}, BrokenDocument{"Truncated", R"({"Default": {"Inter": )"},
        BrokenDocument{"TrailingGarbage", "{} x"}, BrokenDocument{"TopLevelArray", "[]"},
        BrokenDocument{"TopLevelString", R"("{}")"}, BrokenDocument{"TopLevelNull", "null"},
        BrokenDocument{"SectionNumber", R"({"Menu": 5})"},
        BrokenDocument{"SectionArray", R"({"Configs": []})"},
        BrokenDocument{"RecordBool", R"({"Menu": {"Inter": true}})"},
        BrokenDocument{"NameNumber", R"({"Menu": {"Name": 7}})"},
        BrokenDocument{"StringForBool", R"({"Menu": {"Inter": {"Enabled": "true"}}})"},
        BrokenDocument{"IntForBool", R"({"Menu": {"Inter": {"Enabled": 1}}})"},
        BrokenDocument{"StringForInt", R"({"Menu": {"Inter": {"Network": "2"}}})"},
        BrokenDocument{"WholeFloatForInt", R"({"Menu": {"Inter": {"Network": 2.0}}})"},
        BrokenDocument{"FractionForInt", R"({"Configs": {"Config": {"SDK_adTimerInter": 2.5}}})"},
        BrokenDocument{"IntAboveRange", R"({"Menu": {"Inter": {"StartFromSession": 2147483648}}})"},
        BrokenDocument{"IntBelowRange",
                       R"({"Menu": {"Inter": {"StartFromSession": -2147483649}}})"},
        BrokenDocument{"HugeUnsigned", R"({"Menu": {"RV": {"Network": 18446744073709551615}}})"},
        BrokenDocument{"InvalidUtf8", "{\"Menu\": {\"Name\": \"\xff\"}}"},
        BrokenDocument{"ObjectForName", R"({"Menu": {"Name": {}}})"},
        BrokenDocument{"ObjectForBool", R"({"Menu": {"Inter": {"Enabled": {"x": 1}}}})"},
        BrokenDocument{"ArrayForInt", R"({"Menu": {"Inter": {"Network": [2]}}})"},
        BrokenDocument{"ArrayForRecord", R"({"Menu": {"RV": [{}]}})"},
        BrokenDocument{"LastOccurrenceWrong",
                       R"({"Menu": {"Inter": {"Network": 2, "Network": "2"}}})"},
        BrokenDocument{"LastSectionWrong", R"({"Menu": {}, "Menu": []})"},
        BrokenDocument{"NumberBeyondDouble", R"({"Notes": 1e999})"},
        BrokenDocument{"Comment", "{/* no */}"},
        BrokenDocument{"TrailingComma", R"({"Menu": {},})"},
        BrokenDocument{"UnquotedKey", R"({Menu: {}})"},
        BrokenDocument{"LoneSurrogate", R"({"Notes": "\ud83d"})"},
        BrokenDocument{"TwoDocuments", "{}{}"},
        BrokenDocument{"DeepUnknownMember",
                       R"({"Notes": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        BrokenDocument{"DeepUnclosed", std::string(100000, '{')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
