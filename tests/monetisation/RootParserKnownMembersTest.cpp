/*
 * Holds the parser's lists of known members against what it really reads. The tests build a small
 * JSON text from the listed keys, parse it and look at the resulting record or section. A value of
 * the wrong type must fail the whole parse, and a value unlike the default must arrive in a field.
 * The field-by-field checks then reveal a member that is absent from a list, since it would still
 * hold its default.
 */
#include <gtest/gtest.h>

#include <string>

#include "monetisation/RootParser.h"

namespace {

using Type = RootParser::MemberType;

// Adds the outer levels: the member "Network": 2 becomes {"Shop": {"Inter": {"Network": 2}}}.
std::string inRecord(const std::string& members) {
  return R"({"Shop": {"Inter": {)" + members + "}}}";
}

// A value of the member's type that no default has.
std::string unusualValue(const RootParser::KnownMember& m, const AdType& defaults) {
  // Members that are not Int are taken as booleans below, so the record list may hold no third
  // type without a branch here.
  if (m.type == Type::Int) return "12345";
  // Flip the default; found by reading the key alone.
  const auto parsed = RootParser::parse(inRecord("\"" + std::string(m.key) + "\": true"));
  // If true leaves the record equal to the defaults, the default is already true and false is the
  // unusual value. SDKEnableLogs is such a member, so it gets false.
  return parsed && parsed->Shop->Inter == defaults ? "false" : "true";
}

TEST(RootParserKnownMembersTest, EveryListedRecordMemberIsReadWithItsType) {
  const AdType defaults;
  for (const auto& m : RootParser::recordMembers()) {
    SCOPED_TRACE(std::string(m.key));
    const std::string key = "\"" + std::string(m.key) + "\": ";
    // The parser does not convert between the two: true is refused for an integer and 1 for a
    // boolean.
    const std::string wrong = m.type == Type::Int ? "true" : "1";
    EXPECT_FALSE(RootParser::parse(inRecord(key + wrong)).has_value());
    const auto parsed = RootParser::parse(inRecord(key + unusualValue(m, defaults)));
    ASSERT_TRUE(parsed.has_value());
    // Shows that some field changed. Which one is settled by the field checks in the next test.
    EXPECT_NE(parsed->Shop->Inter, defaults);
  }
}

// Setting every listed member away from its default must reach every field of the record.
TEST(RootParserKnownMembersTest, TheRecordListCoversEveryMember) {
  const AdType defaults;
  std::string members;
  for (const auto& m : RootParser::recordMembers()) {
    if (!members.empty()) members += ", ";
    members += "\"" + std::string(m.key) + "\": " + unusualValue(m, defaults);
  }
  const auto parsed = RootParser::parse(inRecord(members));
  ASSERT_TRUE(parsed.has_value());
  // Fields expected to be false are those whose default is true. A field added to AdType needs its
  // own line here, or its absence from the list goes unnoticed.
  const AdType& r = parsed->Shop->Inter;
  EXPECT_TRUE(r.Enabled);
  EXPECT_EQ(r.Network, 12345);
  EXPECT_TRUE(r.DoubleAds);
  EXPECT_TRUE(r.Adaptive);
  EXPECT_TRUE(r.Expandable);
  EXPECT_EQ(r.StartFromSession, 12345);
  EXPECT_TRUE(r.ShowOnLaunch);
  EXPECT_TRUE(r.ShowOnResume);
  EXPECT_EQ(r.LaunchOpenAdSessionNumber, 12345);
  EXPECT_EQ(r.ResumeOpenAdSessionNumber, 12345);
  EXPECT_FALSE(r.SDKEnableLogs);
  EXPECT_FALSE(r.SDKDoubleBannerAds);
  EXPECT_TRUE(r.SDKEnableQualityControl);
  EXPECT_EQ(r.SDK_adTimerInter, 12345);
  EXPECT_FALSE(r.SDKEnableFirebaseLogs);
  EXPECT_EQ(r.SDKmaxWaitToShowOpenAd, 12345);
  EXPECT_EQ(r.UserReviewLevelNo, 12345);
  EXPECT_TRUE(r.SDKTestMode);
  EXPECT_TRUE(r.SDKEnableNoInternetCheck);
  EXPECT_TRUE(r.SDKEnableInAppReview);
  EXPECT_TRUE(r.LogAdRequests);
  EXPECT_TRUE(r.LogBannerAdData);
  EXPECT_TRUE(r.SDKEnableAdBreak);
  EXPECT_EQ(r.SDKAdBreakTimer, 12345);
  EXPECT_FALSE(r.byPassCutomRateUsDialog);
  EXPECT_FALSE(r.SDKEnableForceUpdate);
  EXPECT_EQ(r.SDKAdsCounterForTracking, 12345);
  EXPECT_TRUE(r.LogAFExtraEvents);
}

TEST(RootParserKnownMembersTest, TheSectionListCoversNameAndEveryRecord) {
  std::string members;
  for (const auto& m : RootParser::sectionMembers()) {
    SCOPED_TRACE(std::string(m.key));
    const std::string key = "\"" + std::string(m.key) + "\": ";
    // A record is an object, the name a string; each refuses the other's kind.
    const std::string good = m.type == Type::String ? "\"Store\"" : R"({"Enabled": true})";
    const std::string wrong = m.type == Type::String ? "{}" : "\"x\"";
    // Each wrong value is parsed alone, because a single refusal fails the whole text and would
    // hide which key caused it.
    EXPECT_FALSE(RootParser::parse(R"({"Shop": {)" + key + wrong + "}}").has_value());
    if (!members.empty()) members += ", ";
    members += key + good;
  }
  const auto parsed = RootParser::parse(R"({"Shop": {)" + members + "}}");
  ASSERT_TRUE(parsed.has_value());
  // Enabled is false by default, so a true in each record proves that its key was listed and read
  // into that record.
  const Placeholder& s = *parsed->Shop;
  EXPECT_EQ(s.Name, "Store");
  EXPECT_TRUE(s.Inter.Enabled);
  EXPECT_TRUE(s.RV.Enabled);
  EXPECT_TRUE(s.SimpleBanner.Enabled);
  EXPECT_TRUE(s.MedRect.Enabled);
  EXPECT_TRUE(s.OpenAd.Enabled);
  EXPECT_TRUE(s.RVInter.Enabled);
  EXPECT_TRUE(s.Config.Enabled);
}

}  // namespace
