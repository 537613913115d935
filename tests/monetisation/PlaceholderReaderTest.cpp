/*
 * Checks how PlaceholderReader takes in an ads configuration, local or remote, and answers from
 * it. The fixture gives the reader recording services; a local text goes through readLocal, a
 * remote one straight to setRemoteJson, and the tests then look at the sections, the network
 * flags, the applied settings and the log lines. A good local read stores the document, raises
 * flags and applies its settings. A remote text must pass a length threshold and parse; if it does
 * not parse, the local document is read again. All state sits in the fixture, so each test starts
 * with a new reader.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "monetisation/PlaceholderReader.h"
#include "platform/sim/MemoryPrefs.h"
#include "tests/monetisation/ReaderFakes.h"

namespace {

// A copy of the reader's seven flags, for comparing them in one go. The cases below fill it by
// position and rely on {} meaning all false, so a field added in the middle would shift their
// values.
struct Flags {
  bool DoubleAdsEnabled, areInterAdmob, areInterMax, areRewardedAdmob, areRewardedMax,
      areBannerAdmob, areBannerMax;
  bool operator==(const Flags&) const = default;
  // GoogleTest finds this operator and uses it to print both sides when a comparison fails.
  friend std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{double " << f.DoubleAdsEnabled << ", inter admob " << f.areInterAdmob << " max "
               << f.areInterMax << ", rewarded admob " << f.areRewardedAdmob << " max "
               << f.areRewardedMax << ", banner admob " << f.areBannerAdmob << " max "
               << f.areBannerMax << "}";
  }
};

// A document padded with spaces to at least the remote threshold.
std::string Remote(std::string json) {
  // Spaces after a JSON document do not change its value. Counting bytes is enough here, since the
  // texts passed in are ASCII, one UTF-16 unit to the byte.
  if (json.size() < PlaceholderReader::kMinRemoteLength) {
    json.append(PlaceholderReader::kMinRemoteLength - json.size(), ' ');
  }
  return json;
}

class PlaceholderReaderTest : public ::testing::Test {
 protected:
  PlaceholderReaderTest() {
    PlaceholderReaderServices services;
    services.resources = &resources;
    services.engineLog = &engineLog;
    services.prefs = &prefs;
    services.facadeLog = [this](const std::string& line) { facadeLines.push_back(line); };
    // Reads the member at the time of the call, so a test can still change canCheckCountry after
    // the reader has its services.
    services.canCheckCountryForAds = [this] { return canCheckCountry; };
    services.applyConfigs = [this](const AdType& config) { applied.push_back(config); };
    reader.setServices(std::move(services));
  }

  // Replaces the resource text but not the reader, so a second call in a test reads over what the
  // first one stored. The text also stays available to a later remote fallback.
  void readLocal(std::string text) {
    resources.texts["AdsConfig"] = std::move(text);
    reader.getfromFile();
  }
  std::string defaultName() {
    const auto section = reader.getPlceHolderObj(Placeholders::Default);
    // Tells a missing section from one that is there with an empty Name.
    return section ? section->Name : "<none>";
  }
  Flags flags() const {
    return {reader.DoubleAdsEnabled, reader.areInterAdmob,  reader.areInterMax,
            reader.areRewardedAdmob, reader.areRewardedMax, reader.areBannerAdmob,
            reader.areBannerMax};
  }

  MapResources resources;
  RecordingLogger engineLog;
  sim::MemoryPrefs prefs;
  bool canCheckCountry = true;
  std::vector<std::string> facadeLines;
  std::vector<AdType> applied;
  // Declared last and so destroyed first, while the services it points to still exist.
  PlaceholderReader reader;
};

// --- Local read ---

TEST_F(PlaceholderReaderTest, LocalReadStoresDocumentAndAppliesConfigsWithItsDefaults) {
  readLocal(R"({"Default": {"Name": "local"}, "Configs": {"Config": {"SDKEnableAdBreak": true}}})");
  EXPECT_EQ(defaultName(), "local");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(applied[0].SDKEnableAdBreak);
  // The document sets just SDKEnableAdBreak; 30, 7 and 90 are the defaults of the fields it leaves
  // out.
  EXPECT_EQ(applied[0].SDK_adTimerInter, 30);
  EXPECT_EQ(applied[0].UserReviewLevelNo, 7);
  EXPECT_EQ(applied[0].SDKAdBreakTimer, 90);
  EXPECT_TRUE(engineLog.lines.empty());
  EXPECT_TRUE(facadeLines.empty());
}

TEST_F(PlaceholderReaderTest, LocalReadOfDocumentWithoutConfigsAppliesDefaultRecord) {
  readLocal("{}");
  ASSERT_EQ(applied.size(), 1u);
  // An absent "Configs" section still applies a record, made of defaults. A section given as null
  // applies nothing.
  EXPECT_EQ(applied[0], AdType{});
}

TEST_F(PlaceholderReaderTest, FailedLocalReadLeavesNothingAndLogsNothing) {
  // In turn an empty text, invalid JSON, an array at the top level and a fraction where an integer
  // is due. One wrong value deep inside is enough to reject the whole document.
  for (const char* text : {"", "not json", "[1, 2]", R"({"Menu": {"Inter": {"Network": 1.5}}})"}) {
    SCOPED_TRACE(text);
    readLocal(text);
    EXPECT_FALSE(reader.root.has_value());
    EXPECT_FALSE(reader.getPlceHolderObj(Placeholders::Default).has_value());
    EXPECT_FALSE(reader.getPlceHolderObj("Configs").has_value());
  }
  // The same holds when the resource itself is missing.
  resources.texts.clear();
  reader.getfromFile();
  EXPECT_FALSE(reader.root.has_value());
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(engineLog.lines.empty());
  EXPECT_TRUE(facadeLines.empty());
}

TEST_F(PlaceholderReaderTest, FailedLocalReadKeepsWhatWasStoredBefore) {
  readLocal(R"({"Default": {"Name": "first"}})");
  readLocal("{ broken");
  EXPECT_EQ(defaultName(), "first");
  // One record, from the first read: the failed one neither replaced the document nor applied
  // anything.
  EXPECT_EQ(applied.size(), 1u);
}

TEST_F(PlaceholderReaderTest, NullConfigsSectionStopsTheLocalReadAfterTheFlags) {
  readLocal(R"({"Default": {"Name": "local", "Inter": {"Network": 2}}, "Configs": null})");
  EXPECT_EQ(defaultName(), "local");
  // Flags are derived before the settings are applied, so Default's network 2 has raised this one
  // although the null "Configs" then ended the read.
  EXPECT_TRUE(reader.areInterAdmob);
  EXPECT_TRUE(applied.empty());
}

// --- Lookups ---

TEST_F(PlaceholderReaderTest, LookupsAnswerNoneBeforeAnyConfiguration) {
  EXPECT_FALSE(reader.getPlceHolderObj(Placeholders::Shop).has_value());
  EXPECT_FALSE(reader.getPlceHolderObj("BannerAds").has_value());
}

TEST_F(PlaceholderReaderTest, PlaceholderLookupAnswersTheSectionOfThatName) {
  std::string doc = "{";
  for (int i = 0; i < kPlaceholderCount; ++i) {
    const std::string name(PlaceholderName(static_cast<Placeholders>(i)));
    // The inner parentheses are needed: without them two C strings would be added, which does not
    // compile. The first section gets no comma before it.
    doc += (i ? "," : "") + ("\"" + name + "\": {\"Name\": \"" + name + " section\"}");
  }
  readLocal(doc + "}");
  for (int i = 0; i < kPlaceholderCount; ++i) {
    const auto p = static_cast<Placeholders>(i);
    const auto section = reader.getPlceHolderObj(p);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->Name, std::string(PlaceholderName(p)) + " section");
  }
  // Values outside the enum are answered with "Default" and, unlike an unreadable section, leave
  // no line in the facade's log.
  for (int outside : {14, -1}) {
    const auto section = reader.getPlceHolderObj(static_cast<Placeholders>(outside));
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->Name, "Default section");
  }
  EXPECT_TRUE(facadeLines.empty());
}

TEST_F(PlaceholderReaderTest, UnreadablePlaceholderSectionFallsBackToDefaultWithLogLine) {
  readLocal(R"({"Default": {"Name": "fallback"}, "Revive": null})");
  const auto section = reader.getPlceHolderObj(Placeholders::Revive);
  ASSERT_TRUE(section.has_value());
  EXPECT_EQ(section->Name, "fallback");
  ASSERT_EQ(facadeLines.size(), 1u);
  EXPECT_EQ(facadeLines[0],
            "There is an issue with yout Ads JSON please verify it if it contains all the "
            "placeholders. Meanwhile returning Default Placeholder: Exception is the section "
            "\"Revive\" is null");
}

// A record given as null is missing: a null "Inter" sends its placeholder to "Default", a null
// "Config" applies nothing; a record given again after its null counts.
TEST_F(PlaceholderReaderTest, NullInterOrConfigRecordCountsAsMissing) {
  readLocal(R"({"Default": {"Name": "fallback"},
                "Shop": {"Name": "shop", "Inter": null},
                "Reward": {"Name": "reward", "Inter": null, "Inter": {"Enabled": true}},
                "Revive": {"Name": "revive", "RV": null},
                "Configs": {"Config": null}})");
  EXPECT_EQ(reader.getPlceHolderObj(Placeholders::Shop)->Name, "fallback");
  EXPECT_EQ(reader.getPlceHolderObj(Placeholders::Reward)->Name, "reward");
  EXPECT_TRUE(reader.getPlceHolderObj(Placeholders::Reward)->Inter.Enabled);
  // A null "RV" does not make the section unreadable, as a null "Inter" does.
  EXPECT_EQ(reader.getPlceHolderObj(Placeholders::Revive)->Name, "revive");
  // One line, from the "Shop" lookup: the other two placeholders were answered from their own
  // sections.
  ASSERT_EQ(facadeLines.size(), 1u);
  EXPECT_EQ(facadeLines[0],
            "There is an issue with yout Ads JSON please verify it if it contains all the "
            "placeholders. Meanwhile returning Default Placeholder: Exception is the record "
            "\"Inter\" of section \"Shop\" is null");
  EXPECT_TRUE(applied.empty());
  EXPECT_FALSE(reader.configRecord().has_value());
}

TEST_F(PlaceholderReaderTest, UnreadableDefaultSectionAnswersNone) {
  readLocal(R"({"Default": null})");
  // Lookups that fall back to "Default" end here as well, so with that section unreadable nothing
  // is left to answer with.
  EXPECT_FALSE(reader.getPlceHolderObj(Placeholders::Default).has_value());
  EXPECT_FALSE(reader.getPlceHolderObj(static_cast<Placeholders>(14)).has_value());
}

struct NameLookup {
  const char* name;
  std::optional<std::string> section;  // Name of the section answered, none for none
};

class PlaceholderReaderNameTest : public PlaceholderReaderTest,
                                  public ::testing::WithParamInterface<NameLookup> {};

TEST_P(PlaceholderReaderNameTest, AnswersTheFormatSection) {
  // "Default" and "Menu" are in the document, so when a lookup by those names answers none, the
  // name is refused rather than the section missing.
  readLocal(R"({"Default": {"Name": "Default"}, "Menu": {"Name": "Menu"},
      "BannerAds": {"Name": "BannerAds"}, "OpenAds": {"Name": "OpenAds"},
      "RVInters": {"Name": "RVInters"}, "Configs": {"Name": "Configs"}})");
  const auto section = reader.getPlceHolderObj(GetParam().name);
  // Stops the test on a mismatch, so the expected name below is read only when there is one.
  ASSERT_EQ(section.has_value(), GetParam().section.has_value());
  if (section) {
    EXPECT_EQ(section->Name, *GetParam().section);
  }
}

// Names must match exactly: other case or a trailing space gives none, and so do placeholder
// names. "Mrect" is a second name for the "BannerAds" section.
INSTANTIATE_TEST_SUITE_P(
    Names, PlaceholderReaderNameTest,
    ::testing::Values(NameLookup{"BannerAds", "BannerAds"}, NameLookup{"Mrect", "BannerAds"},
                      NameLookup{"OpenAds", "OpenAds"}, NameLookup{"RVInters", "RVInters"},
                      NameLookup{"Configs", "Configs"}, NameLookup{"bannerads", std::nullopt},
                      NameLookup{"mrect", std::nullopt}, NameLookup{"Default", std::nullopt},
                      NameLookup{"Menu", std::nullopt}, NameLookup{"", std::nullopt},
                      NameLookup{"Configs ", std::nullopt}));

// --- Flag derivation ---

struct FlagCase {
  const char* name;
  const char* document;
  Flags expected;
};

class PlaceholderReaderFlagTest : public PlaceholderReaderTest,
                                  public ::testing::WithParamInterface<FlagCase> {};

TEST_P(PlaceholderReaderFlagTest, DerivesFlagsFromTheLocalDocument) {
  readLocal(GetParam().document);
  // The reader is new and has read one document, so a raised flag can come from nothing else.
  EXPECT_EQ(flags(), GetParam().expected);
}

// Network 2 raises the AdMob flag of its format and 1 the Max flag. An "Inter" with DoubleAds or
// network 3 raises DoubleAdsEnabled and ends the derivation. In SecondUnitNetworkStopsLater,
// Default's 2 raises areInterAdmob, then GamePlay's 3 raises DoubleAdsEnabled and stops, so the 1
// in GamePlay's "RV" and the 1 in Shop are not reached. For banners Max wins over AdMob: 2 and 1
// together raise areBannerMax alone.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlaceholderReaderFlagTest,
    ::testing::Values(
        FlagCase{"NoNetworks", "{}", {}},
        FlagCase{"PerPlaceholderNetworks",
                 R"({"Menu": {"Inter": {"Network": 2}, "RV": {"Network": 1}},
                     "Shop": {"Inter": {"Network": 1}, "RV": {"Network": 2}}})",
                 {false, true, true, true, true, false, false}},
        FlagCase{"DisabledRecordsCountToo",
                 R"({"Reward": {"RV": {"Enabled": false, "Network": 1}}})",
                 {false, false, false, false, true, false, false}},
        FlagCase{"BannerOnBothNetworksRaisesOnlyMax",
                 R"({"BannerAds": {"SimpleBanner": {"Network": 2}, "MedRect": {"Network": 1}}})",
                 {false, false, false, false, false, false, true}},
        FlagCase{"MedRectAloneOnAdmob",
                 R"({"BannerAds": {"MedRect": {"Network": 2}}})",
                 {false, false, false, false, false, true, false}},
        FlagCase{"EverySectionIsVisited",
                 R"({"Configs": {"Inter": {"Network": 2}, "SimpleBanner": {"Network": 2}}})",
                 {false, true, false, false, false, true, false}},
        FlagCase{"OtherNetworkNumbersRaiseNothing",
                 R"({"Menu": {"Inter": {"Network": 7}, "RV": {"Network": 0},
                     "SimpleBanner": {"Network": -1}}})",
                 {}},
        FlagCase{"NullSectionIsSkipped",
                 R"({"Default": null, "Menu": {"Inter": {"Network": 1}}})",
                 {false, false, true, false, false, false, false}},
        FlagCase{"DoubleAdsInFirstSectionStopsAtOnce",
                 R"({"Default": {"Inter": {"DoubleAds": true, "Network": 2}, "RV": {"Network": 1}},
                     "Menu": {"Inter": {"Network": 1}},
                     "BannerAds": {"SimpleBanner": {"Network": 2}}})",
                 {true, false, false, false, false, false, false}},
        FlagCase{"SecondUnitNetworkStopsLater",
                 R"({"Default": {"Inter": {"Network": 2}},
                     "GamePlay": {"Inter": {"Network": 3}, "RV": {"Network": 1}},
                     "Shop": {"Inter": {"Network": 1}}})",
                 {true, true, false, false, false, false, false}},
        FlagCase{"DoubleAdsOnlyInInterCounts",
                 R"({"Default": {"RV": {"DoubleAds": true, "Network": 3}},
                     "Menu": {"Inter": {"Network": 1}}})",
                 {false, false, true, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceholderReaderTest, FlagsAccumulateAcrossReadsAndAreNeverCleared) {
  readLocal(R"({"Default": {"Inter": {"Network": 2}}})");
  // The first read raised areInterAdmob. This document has just a network 1, which adds
  // areInterMax and leaves the other flag standing.
  reader.setRemoteJson(Remote(R"({"Default": {"Inter": {"Network": 1}}})"));
  EXPECT_EQ(flags(), (Flags{false, true, true, false, false, false, false}));
}

TEST_F(PlaceholderReaderTest, DerivationOfAnAbsentRootLogsToTheEngine) {
  // Called directly, since a failed read leaves the engine log empty, as the tests above show.
  reader.TraverseRoot(std::nullopt);
  EXPECT_EQ(engineLog.lines, std::vector<std::string>{"error: Root is null"});
  EXPECT_TRUE(facadeLines.empty());
  EXPECT_EQ(flags(), Flags{});
}

// --- Remote replacement ---

TEST_F(PlaceholderReaderTest, RemoteDocumentReplacesTheLocalOneWithoutApplyingConfigs) {
  readLocal(R"({"Default": {"Name": "local"}})");
  reader.setRemoteJson(Remote(R"({"Default": {"Name": "remote"}})"));
  EXPECT_EQ(defaultName(), "remote");
  // The one record is from the local read; a good remote document does not apply settings.
  EXPECT_EQ(applied.size(), 1u);
}

// The threshold counts UTF-16 units: "\U0001F600" is two of them in four bytes.
struct LengthCase {
  const char* name;
  std::string pad;  // between a 20-unit prefix and a 3-unit suffix
  // Whether the remote text takes the place of the local document; if so, the pad itself is the
  // name to expect.
  bool replaces;
};

class PlaceholderReaderLengthTest : public PlaceholderReaderTest,
                                    public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlaceholderReaderLengthTest, ShorterThanFiftyUnitsIsIgnored) {
  readLocal(R"({"Default": {"Name": "local"}})");
  // The fixed parts make 20 + 3 = 23 units, so a pad of 26 gives 49 and is ignored, while 27 gives
  // 50 and replaces the local document.
  const std::string text = R"({"Default":{"Name":")" + GetParam().pad + R"("}})";
  reader.setRemoteJson(text);
  EXPECT_EQ(defaultName(), GetParam().replaces ? GetParam().pad : "local");
}

// The std::string constructor repeats a single char; this repeats characters that take several
// bytes.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Twelve emoji are 24 units in 48 bytes. With "aa" the text has 24 + 2 + 23 = 49 units in 73 bytes
// and is ignored; one more letter makes 50. The 26 accented letters are 26 units in 52 bytes, so
// that text has 49 units in 75 bytes. A count of bytes would let both ignored texts through.
INSTANTIATE_TEST_SUITE_P(Lengths, PlaceholderReaderLengthTest,
                         ::testing::Values(LengthCase{"FortyNine", std::string(26, 'a'), false},
                                           LengthCase{"Fifty", std::string(27, 'a'), true},
                                           LengthCase{"FiftyOne", std::string(28, 'a'), true},
                                           LengthCase{"FortyNineUnitsInMoreBytes",
                                                      Repeat("\U0001F600", 12) + "aa", false},
                                           LengthCase{"FiftyUnitsWithAstralCharacters",
                                                      Repeat("\U0001F600", 12) + "aaa", true},
                                           LengthCase{"FortyNineUnitsOfTwoByteCharacters",
                                                      Repeat("\u00e9", 26), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenRemote {
  const char* name;
  std::string text;
};

class PlaceholderReaderBrokenRemoteTest : public PlaceholderReaderTest,
                                          public ::testing::WithParamInterface<BrokenRemote> {};

TEST_P(PlaceholderReaderBrokenRemoteTest, RestoresTheLocalDocumentAndItsSettings) {
  // 45 differs from the default of 30, so finding it again at the end shows that the local
  // settings were applied and not an empty record.
  readLocal(R"({"Default": {"Name": "local"}, "Configs": {"Config": {"SDK_adTimerInter": 45}}})");
  reader.setRemoteJson(Remote(R"({"Default": {"Name": "remote"}})"));
  // The remote document must be in place first; otherwise ending up with "local" would prove
  // nothing.
  ASSERT_EQ(defaultName(), "remote");
  // Drops the record applied by the first local read, so that the count below covers the fallback
  // alone.
  applied.clear();

  reader.setRemoteJson(GetParam().text);

  EXPECT_EQ(defaultName(), "local");
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].SDK_adTimerInter, 45);
  EXPECT_TRUE(engineLog.lines.empty());
}

// All of these are long enough to pass the threshold and so reach the parser. They fail on syntax,
// on the top-level type or on a value's type; even 1.0 is not taken for an integer. DeepNesting
// opens 100000 arrays, and the reader must come back from it with the local document like the
// others.
INSTANTIATE_TEST_SUITE_P(
    Documents, PlaceholderReaderBrokenRemoteTest,
    ::testing::Values(
        BrokenRemote{"NotJson", Remote("<html>503 Service Unavailable</html>")},
        BrokenRemote{"TopLevelArray", Remote(R"([{"Default": {"Name": "remote"}}])")},
        BrokenRemote{"StringForBool", Remote(R"({"Default": {"Inter": {"Enabled": "yes"}}})")},
        BrokenRemote{"FloatForInt", Remote(R"({"Default": {"Inter": {"Network": 1.0}}})")},
        BrokenRemote{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaceholderReaderTest, BrokenRemoteWithoutLocalDocumentKeepsTheLastGoodOne) {
  reader.setRemoteJson(Remote(R"({"Default": {"Name": "remote"}})"));
  // The fake resources hold no local text here, so the fallback finds nothing to read and the
  // earlier remote document stays.
  reader.setRemoteJson(Remote("not json at all"));
  EXPECT_EQ(defaultName(), "remote");
  EXPECT_TRUE(applied.empty());
}

// --- Country rule ---

struct CountryCase {
  const char* name;
  bool canCheck;
  std::optional<int> isRussia;  // stored "IsRussia", none when absent
  int servedNetwork;            // of "OpenAd" and "SimpleBanner"
};

class PlaceholderReaderCountryTest : public PlaceholderReaderTest,
                                     public ::testing::WithParamInterface<CountryCase> {
 protected:
  // All four networks are 2, so a served 1 can come only from the country rule. The text is longer
  // than the threshold and needs no padding.
  static constexpr const char* kDocument =
      R"({"BannerAds": {"SimpleBanner": {"Network": 2}, "MedRect": {"Network": 2}},
          "OpenAds": {"OpenAd": {"Network": 2}}, "Menu": {"Inter": {"Network": 2}}})";

  void SetUp() override {
    canCheckCountry = GetParam().canCheck;
    // For NothingStored the key is left out altogether, which is a different case from a stored 0.
    if (GetParam().isRussia) prefs.setInt("IsRussia", *GetParam().isRussia);
  }
  void expectServed(int openAndBanner) {
    EXPECT_EQ(reader.getPlceHolderObj("OpenAds")->OpenAd.Network, openAndBanner);
    EXPECT_EQ(reader.getPlceHolderObj("BannerAds")->SimpleBanner.Network, openAndBanner);
    // The rule changes the open ad and the simple banner; the medium rectangle and the
    // interstitial keep network 2 in all cases.
    EXPECT_EQ(reader.getPlceHolderObj("Mrect")->MedRect.Network, 2);
    EXPECT_EQ(reader.getPlceHolderObj(Placeholders::Menu)->Inter.Network, 2);
  }
};

TEST_P(PlaceholderReaderCountryTest, AppliesToRemoteDocuments) {
  reader.setRemoteJson(kDocument);
  expectServed(GetParam().servedNetwork);
}

TEST_P(PlaceholderReaderCountryTest, AppliesToTheLocalDocumentRestoredByAFallback) {
  resources.texts["AdsConfig"] = kDocument;
  // Padded past the threshold, so the text is parsed and fails. The local document has not been
  // read before in this test; the fallback fetches it from the resources.
  reader.setRemoteJson(Remote("{ broken"));
  expectServed(GetParam().servedNetwork);
}

TEST_P(PlaceholderReaderCountryTest, NeverAppliesToTheLocalReadAlone) {
  readLocal(kDocument);
  // Network 2 even for OnAndRussia: the same local document is changed when a fallback restores
  // it, but not when getfromFile reads it.
  expectServed(2);
}

// The rule needs both the switch and a stored value of exactly 1, and then turns network 2 into 1.
// A stored 0 or 2, or no value, leaves the networks as they are.
INSTANTIATE_TEST_SUITE_P(Conditions, PlaceholderReaderCountryTest,
                         ::testing::Values(CountryCase{"OnAndRussia", true, 1, 1},
                                           CountryCase{"SwitchOff", false, 1, 2},
                                           CountryCase{"NotRussia", true, 0, 2},
                                           CountryCase{"OtherStoredValue", true, 2, 2},
                                           CountryCase{"NothingStored", true, std::nullopt, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
