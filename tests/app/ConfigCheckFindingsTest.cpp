/*
 * A table of flawed documents is run through ConfigCheck::check twice: once to see that the
 * expected finding turns up at its path, and once to see that errors appear just when
 * RootParser::parse refuses the same text. The single tests after it cover the other side,
 * documents or values that must stay without a given warning, and the cases that need exact counts
 * or messages. Nearly all of them search the report's findings by dotted path, and Listing prints
 * the whole report when an expectation fails.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/config/ConfigCheck.h"
#include "monetisation/RootParser.h"

namespace app {
namespace {

using Severity = ConfigFinding::Severity;

// One row of the table: a document and one finding it must produce. The document may produce
// others too, so a row need not be free of side effects such as warnings about missing sections.
struct Broken {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores, as gtest demands.
  const char* name;
  // A std::string and not a literal pointer, because the "TooDeep" row builds its text at run
  // time.
  std::string document;
  Severity severity;
  // Keys joined by dots from the top of the document, as in "Menu.Inter.Network". It is empty when
  // the finding concerns the whole document.
  const char* path;
  const char* message;  // the finding's message starts with this
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// Broken. With it a failing test shows the row's short name instead of a dump of the struct.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.name;
}

// Builds valid JSON whose only trouble is its depth: deep(2) puts [[]] under "Extra". With 100
// levels and the two objects around them the nesting reaches 102, well past the limit of 64.
std::string deep(int levels) {
  return R"({"Menu": {"Name": "x", "Extra": )" + std::string(levels, '[') +
         std::string(levels, ']') + "}}";
}

// Add a new kind of finding here as a row, and both parameterised tests pick it up. The static
// local is built on the first call, so its use by the suite registration does not depend on the
// order in which globals are initialised.
const std::vector<Broken>& Table() {
  // Rows on the network flags depend on where the derivation stops. In
  // "NetworkThreeHidesLaterSections", "Menu" has "Inter" on 3, which counts as double ads, so the
  // 1 under "Reward" is never visited and areRewardedMax stays unset. In
  // "RewardedOnNetworkOneWhereDoubleAdsStop" the 3 and the 1 share "Default", and the stop
  // suppresses the flag there as well. A row that needs a flag raised must place its "Network" 1
  // in a section reached before any such stop.
  static const std::vector<Broken> table{
      {"NotJson", R"({"Default": {"Inter": )", Severity::Error, "", "not JSON: "},
      {"EmptyText", "", Severity::Error, "", "not JSON: "},
      {"TrailingComma", R"({"Menu": {},})", Severity::Error, "", "not JSON: "},
      {"ArrayDocument", "[1, 2]", Severity::Error, "", "not an object: the document is an array"},
      {"StringDocument", R"("AdsConfig")", Severity::Error, "",
       R"(not an object: the document is the string "AdsConfig")"},
      {"TooDeep", deep(100), Severity::Error, "", "nested deeper than 64 levels"},
      {"SectionNotObject", R"({"Menu": 5})", Severity::Error, "Menu",
       "expected an object (a section), found the number 5"},
      {"RecordNotObject", R"({"Menu": {"Inter": []}})", Severity::Error, "Menu.Inter",
       "expected an object (a record), found an array"},
      {"NameNotString", R"({"Shop": {"Name": 3}})", Severity::Error, "Shop.Name",
       "expected a string, found the number 3"},
      {"BoolAsString", R"({"Menu": {"Inter": {"Enabled": "yes"}}})", Severity::Error,
       "Menu.Inter.Enabled", R"(expected true or false, found the string "yes")"},
      {"BoolAsNumber", R"({"Configs": {"Config": {"SDKTestMode": 1}}})", Severity::Error,
       "Configs.Config.SDKTestMode", "expected true or false, found the number 1"},
      {"IntAsString", R"({"GamePlay": {"Inter": {"Network": "2"}}})", Severity::Error,
       "GamePlay.Inter.Network", R"(expected a whole number, found the string "2")"},
      {"IntAsFraction", R"({"GamePlay": {"Inter": {"Network": 1.5}}})", Severity::Error,
       "GamePlay.Inter.Network",
       "expected a whole number, found the number 1.5, which is not a whole number"},
      {"IntWrittenAsFraction", R"({"Configs": {"Config": {"SDK_adTimerInter": 12.0}}})",
       Severity::Error, "Configs.Config.SDK_adTimerInter",
       "expected a whole number, found the number 12.0, written with a fraction or an exponent; "
       "the app's reader takes a whole number only as digits"},
      {"IntWrittenWithExponent", R"({"Menu": {"Inter": {"StartFromSession": 1e1}}})",
       Severity::Error, "Menu.Inter.StartFromSession",
       "expected a whole number, found the number 10.0, written with a fraction or an exponent"},
      {"IntOutOfRange", R"({"BannerAds": {"MedRect": {"StartFromSession": 3000000000}}})",
       Severity::Error, "BannerAds.MedRect.StartFromSession",
       "expected a whole number within the integer range, found the number 3000000000"},
      // Digits beyond 64 bits are read as a float; only their range is wrong.
      {"IntBeyondSixtyFourBits",
       R"({"Configs": {"Config": {"SDK_adTimerInter": 99999999999999999999999}}})", Severity::Error,
       "Configs.Config.SDK_adTimerInter",
       "expected a whole number within the integer range, found the number 9.999999999999999e+22"},
      {"IntBeyondSixtyFourBitsNegative",
       R"({"Menu": {"Inter": {"Network": -9223372036854775809}}})", Severity::Error,
       "Menu.Inter.Network",
       "expected a whole number within the integer range, found the number -9.223372036854776e+18"},
      // The reader keeps the last of a repeated key: the first one is silently dropped.
      {"RepeatedSection",
       R"({"BannerAds": {"SimpleBanner": {"Enabled": true}}, "BannerAds": {"Name": "x"}})",
       Severity::Warning, "BannerAds", "written more than once in its object"},
      {"RepeatedKeyHidingABadValue",
       R"({"Configs": {"Config": {"SDK_adTimerInter": "abc", "SDK_adTimerInter": 5}}})",
       Severity::Warning, "Configs.Config.SDK_adTimerInter",
       "written more than once in its object"},
      {"RepeatedKeyInAnArraysObject", R"({"Menu": {"Extra": [{"a": 1, "a": 2}]}})",
       Severity::Warning, "Menu.Extra.a", "written more than once in its object"},
      {"RepeatedKeyAfterAnArray",
       R"({"Menu": {"Extra": [1, [2]], "Inter": {"Enabled": true, "Enabled": false}}})",
       Severity::Warning, "Menu.Inter.Enabled", "written more than once in its object"},
      {"MisspeltMember", R"({"Menu": {"Inter": {"Netwrok": 2}}})", Severity::Warning,
       "Menu.Inter.Netwrok", R"(unknown key, ignored by the app; did you mean "Network"?)"},
      {"MisspeltConfig", R"({"Configs": {"Config": {"SDK_adTimerInterr": 20}}})", Severity::Warning,
       "Configs.Config.SDK_adTimerInterr",
       R"(unknown key, ignored by the app; did you mean "SDK_adTimerInter"?)"},
      {"WrongCaseRecord", R"({"Reward": {"rv": {"Enabled": true}}})", Severity::Warning,
       "Reward.rv", R"(unknown key, ignored by the app; did you mean "RV"?)"},
      {"MisspeltSection", R"({"Selectoin": {}})", Severity::Warning, "Selectoin",
       R"(unknown key, ignored by the app; did you mean "Selection"?)"},
      {"WrongCaseSection", R"({"bannerAds": {}})", Severity::Warning, "bannerAds",
       R"(unknown key, ignored by the app; did you mean "BannerAds"?)"},
      {"MissingPlaceholder", "{}", Severity::Warning, "Shop",
       "section missing: the app reads it with every member at its default"},
      {"MissingConfigs", R"({"Default": {}})", Severity::Warning, "Configs",
       "section missing: the app reads it with every member at its default"},
      {"NullPlaceholder", R"({"Menu": null})", Severity::Warning, "Menu",
       R"(section is null: requests for it are served from "Default")"},
      {"NullDefault", R"({"Default": null})", Severity::Warning, "Default",
       "section is null: requests for it find no section"},
      {"NullOpenAds", R"({"OpenAds": null})", Severity::Warning, "OpenAds",
       "section is null: the app's lookup of it finds nothing"},
      {"NullInterRecord", R"({"Menu": {"Inter": null, "RV": {"Network": 2}}})", Severity::Warning,
       "Menu.Inter",
       R"(record is null: the app answers the whole section ("Inter" and "RV") from "Default")"},
      {"NullConfigRecord", R"({"Configs": {"Config": null}})", Severity::Warning, "Configs.Config",
       "record is null: the app applies none of the Configs settings"},
      {"NullShownRecord", R"({"BannerAds": {"MedRect": null}})", Severity::Warning,
       "BannerAds.MedRect",
       R"(record is null: a request to show it ends in its gate's failure guard ("Exception)"},
      {"NullRVRecord", R"({"Reward": {"RV": null}})", Severity::Warning, "Reward.RV",
       "record is null: a request to show it ends in its gate's failure guard"},
      {"NetworkAboveRange", R"({"Menu": {"RV": {"Network": 4}}})", Severity::Warning,
       "Menu.RV.Network", R"("Network" 4 is outside 0 to 3; the app serves it from AppLovin MAX)"},
      {"NetworkBelowRange", R"({"OpenAds": {"OpenAd": {"Network": -1}}})", Severity::Warning,
       "OpenAds.OpenAd.Network", R"("Network" -1 is outside 0 to 3)"},
      {"NetworkThreeOnBanner", R"({"BannerAds": {"SimpleBanner": {"Network": 3}}})",
       Severity::Warning, "BannerAds.SimpleBanner.Network",
       R"("Network" 3 (the second AppLovin MAX interstitial unit) is meant for "Inter" only)"},
      {"NetworkThreeOnRewarded", R"({"Reward": {"RV": {"Network": 3}}})", Severity::Warning,
       "Reward.RV.Network", R"("Network" 3 (the second AppLovin MAX interstitial unit))"},
      {"DoubleAdsOnAdmob", R"({"GamePlay": {"Inter": {"DoubleAds": true, "Network": 2}}})",
       Severity::Warning, "GamePlay.Inter.DoubleAds",
       R"("DoubleAds" with "Network" 2: an interstitial on Google AdMob is never doubled)"},
      {"DoubleAdsOnSecondUnit", R"({"GamePlay": {"Inter": {"DoubleAds": true, "Network": 3}}})",
       Severity::Warning, "GamePlay.Inter.DoubleAds",
       R"("DoubleAds" with "Network" 3: an ad of the second unit is never doubled)"},
      // The gates serve network 0 (the default) from AppLovin MAX; only 1 requests its units.
      {"InterOnNetworkZeroWithoutMaxFlag", R"({"Default": {"Inter": {"Enabled": true}}})",
       Severity::Warning, "Default.Inter.Network",
       "\"Network\" 0 is served from the first AppLovin MAX interstitial unit, but areInterMax "
       "stays unset (only a \"Network\" 1 in a section the derivation reaches raises it)"},
      {"RewardedOnNetworkZeroWithoutMaxFlag",
       R"({"Reward": {"RV": {"Enabled": true, "Network": 0}}, "Menu": {"RV": {"Network": 2}}})",
       Severity::Warning, "Reward.RV.Network",
       "\"Network\" 0 is served from AppLovin MAX, but areRewardedMax stays unset (only a "
       "\"Network\" 1 in a section the derivation reaches raises it), so no AppLovin MAX "
       "rewarded video is ever requested"},
      // The section where double ads stop the derivation raises no other flag, its own 1s too.
      {"InterOnNetworkOneWhereDoubleAdsStop",
       R"({"Default": {"Inter": {"Enabled": true, "Network": 1, "DoubleAds": true},
                       "RV": {"Enabled": true, "Network": 1}}})",
       Severity::Warning, "Default.Inter.Network",
       "\"Network\" 1 is served from the first AppLovin MAX interstitial unit, but areInterMax "
       "stays unset"},
      {"RewardedOnNetworkOneWhereDoubleAdsStop",
       R"({"Default": {"Inter": {"Network": 3}, "RV": {"Enabled": true, "Network": 1}}})",
       Severity::Warning, "Default.RV.Network",
       "\"Network\" 1 is served from AppLovin MAX, but areRewardedMax stays unset"},
      {"SecondUnitNothingRequests", R"({"Default": {"Inter": {"Enabled": true, "Network": 3}}})",
       Severity::Warning, "Default.Inter.Network",
       "\"Network\" 3 is served from the second AppLovin MAX interstitial unit, but nothing here "
       "requests it"},
      {"EarlyDoubleAdsHidesLaterSections",
       R"({"Default": {"Inter": {"DoubleAds": true, "Network": 1}},
           "Menu": {"Inter": {"Network": 2}},
           "BannerAds": {"SimpleBanner": {"Network": 1}}})",
       Severity::Warning, "Default.Inter",
       "double ads here end the derivation of the network flags: the sections after it are not "
       "visited, so areInterAdmob, areBannerMax stay unset (asked for by Menu, BannerAds)"},
      {"NetworkThreeHidesLaterSections",
       R"({"Menu": {"Inter": {"Network": 3}}, "Reward": {"RV": {"Network": 1}}})",
       Severity::Warning, "Menu.Inter",
       "double ads here end the derivation of the network flags: the sections after it are not "
       "visited, so areRewardedMax stay unset (asked for by Reward)"},
  };
  return table;
}

// Adds no state of its own; it exists so that both TEST_P bodies below run once for each row of
// the table.
class ConfigCheckFindingsTest : public testing::TestWithParam<Broken> {};

// One line per finding, in the order of the report, used only as failure text. A finding about the
// whole document has an empty path and so starts with "error : " or "warning : ".
std::string Listing(const ConfigReport& report) {
  std::string out;
  for (const auto& f : report.findings) {
    out += (f.isError() ? "error " : "warning ") + f.path + ": " + f.message + "\n";
  }
  return out;
}

// Passes if at least one finding matches in severity, path and message start together. Matching
// them separately would let two unrelated findings satisfy one row.
TEST_P(ConfigCheckFindingsTest, NamesTheFaultWhereItIs) {
  const Broken& b = GetParam();
  const ConfigReport report = ConfigCheck::check(b.document);
  bool found = false;
  for (const auto& f : report.findings) {
    // rfind with position 0 tries only the start of the string, which makes it a prefix test. The
    // table can therefore leave out the parser's own wording after "not JSON: " and the tails of
    // long messages.
    found |= f.severity == b.severity && f.path == b.path && f.message.rfind(b.message, 0) == 0;
  }
  EXPECT_TRUE(found) << "wanted " << b.path << ": " << b.message << "\ngot:\n" << Listing(report);
}

// The check calls a document broken exactly when the app's own reader refuses it.
TEST_P(ConfigCheckFindingsTest, ErrorsExactlyWhenTheReaderRefuses) {
  const Broken& b = GetParam();
  const ConfigReport report = ConfigCheck::check(b.document);
  // The real reader is the yardstick here, not the severity in the table. If the reader becomes
  // stricter or looser, this test fails until the check follows it.
  const bool refused = !RootParser::parse(b.document).has_value();
  // Three parts of the report have to agree with the reader: the error count, the accepted flag
  // and the presence of derived. A document that earns only warnings, such as one with a misspelt
  // key, must still be accepted and have its derivation.
  EXPECT_EQ(report.errors() > 0, refused) << Listing(report);
  EXPECT_EQ(report.accepted, !refused);
  EXPECT_EQ(report.derived.has_value(), !refused);
}

// ValuesIn copies the rows, and the lambda turns each row's name into the test's suffix, so a
// failure reads as "NotJson" or "NullDefault" and not as an index.
INSTANTIATE_TEST_SUITE_P(Documents, ConfigCheckFindingsTest, testing::ValuesIn(Table()),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the whole path and ignores severity and message. A finding at "Menu.Inter.Network" thus
// does not count as one at "Menu.Inter", which the tests below rely on when they rule out one but
// not the other.
bool HasFindingAt(const ConfigReport& report, const std::string& path) {
  for (const auto& f : report.findings) {
    if (f.path == path) return true;
  }
  return false;
}

TEST(ConfigCheckFindings, AKeyFarFromEveryKnownOneGetsNoSuggestion) {
  const ConfigReport report = ConfigCheck::check(R"({"Menu": {"Inter": {"Colour": 1}}})");
  // The message is compared in full here, since a prefix test would also accept one that goes on
  // with "did you mean". The loop passes when nothing was found at the path, so the check after it
  // is needed to prove that the finding exists.
  for (const auto& f : report.findings) {
    if (f.path == "Menu.Inter.Colour") {
      EXPECT_EQ(f.message, "unknown key, ignored by the app");
    }
  }
  EXPECT_TRUE(HasFindingAt(report, "Menu.Inter.Colour"));
}

TEST(ConfigCheckFindings, EveryWrongTypeIsReportedNotOnlyTheFirst) {
  const ConfigReport report = ConfigCheck::check(
      R"({"Menu": {"Inter": {"Enabled": 1, "Network": true}}, "Shop": {"Name": []}})");
  // The three are a number for "Enabled", a boolean for "Network" and an array for "Name". They
  // lie in two sections, so the check has to go on after an error both within a record and across
  // sections.
  EXPECT_EQ(report.errors(), 3) << Listing(report);
}

// Values the app serves as written raise nothing.
TEST(ConfigCheckFindings, SoundValuesRaiseNoValueWarnings) {
  // The sections work together. "Default" on 1 raises areInterMax before "Menu" on 3 ends the
  // derivation, which is what keeps the later "GamePlay", left at network 0, free of a warning.
  // Moving the 1 to a section after "Menu" would change that result.
  const ConfigReport report = ConfigCheck::check(R"({
      "Default": {"Inter": {"Network": 1}, "RV": {"Network": 2}},
      "Menu": {"Inter": {"Network": 3}},
      "Shop": {"Inter": {"DoubleAds": true, "Network": 1}, "Name": null},
      "Reward": {"Inter": {"DoubleAds": true, "Network": 0}},
      "LevelFailed": {"Inter": {"DoubleAds": true, "Network": 9}},
      "BannerAds": {"SimpleBanner": {"Network": 0}},
      "GamePlay": {"Inter": {"Enabled": true}}})");
  // This also shows that a null "Name" is accepted, although a number there is an error.
  EXPECT_EQ(report.errors(), 0);
  // Network 0 is served from the first MAX unit, which "Default" has the app request.
  EXPECT_FALSE(HasFindingAt(report, "GamePlay.Inter.Network")) << Listing(report);
  // A 3 is a proper value for "Inter", while the table shows it drawing a warning on banners and
  // rewarded videos.
  EXPECT_FALSE(HasFindingAt(report, "Menu.Inter.Network")) << Listing(report);
  // "Network" 1 is the first MAX unit, the one place where the doubling takes effect, so the pair
  // is consistent.
  EXPECT_FALSE(HasFindingAt(report, "Shop.Inter.DoubleAds")) << Listing(report);
  // Served from the first MAX unit, which doubles them.
  EXPECT_FALSE(HasFindingAt(report, "Reward.Inter.DoubleAds")) << Listing(report);
  // Only the "DoubleAds" path is ruled out for "LevelFailed". Its "Network" 9 lies outside 0 to 3,
  // and that is a separate matter reported under "Network".
  EXPECT_FALSE(HasFindingAt(report, "LevelFailed.Inter.DoubleAds")) << Listing(report);
  ASSERT_TRUE(report.derived.has_value());
  for (const auto& row : report.derived->formats) {
    // "Reward" on 0 and "LevelFailed" on 9 both fall to the first MAX unit, so the derived rows
    // must agree with the silence above and show double ads as on.
    if (row.format == "Inter" && (row.section == "Reward" || row.section == "LevelFailed")) {
      EXPECT_EQ(row.doubleAds, true) << row.section;
    }
  }
  EXPECT_FALSE(HasFindingAt(report, "BannerAds.SimpleBanner.Network")) << Listing(report);
  // The derivation stops at "Menu", but no later section asks for a network.
  EXPECT_FALSE(HasFindingAt(report, "Menu.Inter")) << Listing(report);
}

// Only a format served from MAX without the flag that requests its unit is warned of.
TEST(ConfigCheckFindings, FormatsWhoseUnitIsRequestedRaiseNoNetworkWarning) {
  // Each MAX format has its flag raised somewhere: "Menu" on 1 raises areRewardedMax for the 0
  // under "Reward", and "GamePlay" raises areInterMax with its own 1. The two "Default" records
  // are on AdMob and need neither. No interstitial here doubles, so nothing ends the derivation
  // early.
  const ConfigReport report = ConfigCheck::check(R"({
      "Default": {"Inter": {"Enabled": true, "Network": 2}, "RV": {"Enabled": true, "Network": 2}},
      "Menu": {"RV": {"Network": 1}},
      "Reward": {"RV": {"Enabled": true, "Network": 0}},
      "GamePlay": {"Inter": {"Enabled": true, "Network": 1}}})");
  EXPECT_EQ(report.errors(), 0);
  for (const char* path : {"Default.Inter.Network", "Default.RV.Network", "Reward.RV.Network",
                           "GamePlay.Inter.Network"}) {
    EXPECT_FALSE(HasFindingAt(report, path)) << path << "\n" << Listing(report);
  }
  // Only placeholder sections' records are shown: another section's "Inter" is not warned of.
  const ConfigReport otherSections =
      ConfigCheck::check(R"({"BannerAds": {"Inter": {"Enabled": true}, "RV": {"Enabled": true}}})");
  EXPECT_FALSE(HasFindingAt(otherSections, "BannerAds.Inter.Network")) << Listing(otherSections);
  EXPECT_FALSE(HasFindingAt(otherSections, "BannerAds.RV.Network")) << Listing(otherSections);
  // Google AdMob and the second MAX unit are requested without the MAX flags.
  const ConfigReport noMaxFlags = ConfigCheck::check(R"({
      "Default": {"Inter": {"Enabled": true, "Network": 2}, "RV": {"Enabled": true, "Network": 2}},
      "Menu": {"Inter": {"Enabled": true, "Network": 3}}})");
  // A fatal check, because the next line reads through the optional.
  ASSERT_TRUE(noMaxFlags.derived.has_value());
  // Confirms the premise of the loop below: with the flag unset, the missing warnings cannot be
  // explained by MAX interstitials having been requested.
  EXPECT_FALSE(noMaxFlags.derived->flags.areInterMax);
  for (const char* path : {"Default.Inter.Network", "Default.RV.Network", "Menu.Inter.Network"}) {
    EXPECT_FALSE(HasFindingAt(noMaxFlags, path)) << path << "\n" << Listing(noMaxFlags);
  }
}

// A banner's requests go to the network its record names, started by the launch or not.
TEST(ConfigCheckFindings, ABannerOnANetworkTheLaunchDoesNotStartIsWarnedOf) {
  // A local table apart from Broken, because here a row can also state that no warning of this
  // kind may appear.
  struct Case {
    const char* name;
    const char* document;
    const char* path;     // empty: no such warning
    const char* message;  // the warning's start
  };
  // The "OpenAd" network picks the controller, and the formats decide whether the other network
  // starts too. In the second case an interstitial on 1 makes the AdMob launch start MAX, so the
  // same banner that was warned of in the first case passes. A banner that is switched off, or a
  // document with no launch at all, draws no warning either.
  const Case cases[] = {
      {"MAX banner, MAX never started",
       R"({"OpenAds": {"OpenAd": {"Network": 2}},
           "BannerAds": {"SimpleBanner": {"Enabled": true, "Network": 0}}})",
       "BannerAds.SimpleBanner.Network",
       "\"Network\" 0 asks AppLovin MAX for this banner, but the launch under AdmobOpenAds does "
       "not start AppLovin MAX"},
      {"MAX started for interstitials",
       R"({"OpenAds": {"OpenAd": {"Network": 2}}, "Default": {"Inter": {"Network": 1}},
           "BannerAds": {"SimpleBanner": {"Enabled": true, "Network": 0}}})",
       "", ""},
      // Double ads in "Default" end the derivation before the banner could raise its flag.
      {"AdMob medium rectangle, AdMob never started",
       R"({"OpenAds": {"OpenAd": {"Network": 1}},
           "Default": {"Inter": {"Network": 1, "DoubleAds": true}},
           "BannerAds": {"MedRect": {"Enabled": true, "Network": 2}}})",
       "BannerAds.MedRect.Network",
       "\"Network\" 2 asks Google AdMob for this banner, but the launch under MaxOpenAds does "
       "not start Google AdMob"},
      {"switched off",
       R"({"OpenAds": {"OpenAd": {"Network": 2}},
           "BannerAds": {"SimpleBanner": {"Enabled": false, "Network": 0}}})",
       "", ""},
      {"no launch", R"({"OpenAds": null, "BannerAds": {"SimpleBanner": {"Enabled": true}}})", "",
       ""},
  };
  for (const Case& c : cases) {
    // Puts the case's name into every failure of this iteration, since all the cases share one
    // test.
    SCOPED_TRACE(c.name);
    const ConfigReport report = ConfigCheck::check(c.document);
    ASSERT_TRUE(report.derived.has_value()) << Listing(report);
    int banners = 0;
    for (const auto& f : report.findings) {
      // These documents leave out sections and so have other findings as well. The phrase picks
      // out the banner warnings, and rewording the message would need the same change here.
      if (f.message.find("for this banner") == std::string::npos) continue;
      ++banners;
      EXPECT_EQ(f.severity, Severity::Warning);
      EXPECT_EQ(f.path, c.path);
      EXPECT_EQ(f.message.rfind(c.message, 0), 0u) << f.message;
    }
    // The count catches what the checks inside the loop cannot: a warning that never came, or one
    // given twice. An empty path has the terminating null as its first character, so the expected
    // count is then 0.
    EXPECT_EQ(banners, *c.path ? 1 : 0) << Listing(report);
  }
}

TEST(ConfigCheckFindings, AWellFormedCompleteDocumentHasNoFindings) {
  // The document is built from the reader's own list of sections, so a section added to
  // Root::kSections is covered here without an edit.
  std::string doc = "{";
  for (const auto& s : Root::kSections) {
    // At the first section doc is just "{" with a size of 1, so no comma is written; from the
    // second on it is longer and ", " goes before the quote. Each section carries only a "Name",
    // leaving its records absent, and that must not count as a finding.
    doc += (doc.size() > 1 ? ", \"" : "\"") + std::string(s.name) + R"(": {"Name": "x"})";
  }
  doc += "}";
  const ConfigReport report = ConfigCheck::check(doc);
  // Unlike the tests above, this one allows no finding of either severity, so any new warning that
  // fires on plain defaults shows up here.
  EXPECT_TRUE(report.findings.empty()) << Listing(report);
}

}  // namespace
}  // namespace app
