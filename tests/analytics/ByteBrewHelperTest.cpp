/*
 * Drives the game's analytics calls against a simulated ByteBrew service and checks what arrives
 * there, what is logged and how the helper starts up. The usual path is launch, run until ready,
 * send reports through the manager, then read back the recorded calls. Level state links those
 * calls: a level start sets the context and zeroes the ad counters, payments raise them, and the
 * level end sends them out. Remote configuration is checked by letting game time pass. The closing
 * tests cover ByteBrew switched off and ByteBrew that does not initialise, where no data may reach
 * the service.
 */
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AnalyticsLinkFixture.h"

namespace {

using FM = FirebaseManager;

// Picks which of the manager's two ad calls a report goes through, and so which of the two amounts
// in Paid is used.
enum class Net { Max, Admob };
// One ad report, filled by position, so the field order matters to the case tables. The default
// amounts are the same money in two units: 400 micros / 1,000,000 = 0.0004, which lets a test swap
// networks without changing the expected revenue.
struct Paid {
  Net network;
  FM::AdFormats format;
  FM::AdStatus status = FM::AdStatus::AdPaid;
  double maxRevenue = 0.0004;
  std::int64_t admobMicros = 400;
};

class ByteBrewHelperTest : public AnalyticsLinkFixture {
 protected:
  // An ad report as the format controllers make it.
  void Report(const Paid& p) {
    // Only the amount of the chosen network is passed on. The placeholder is Reward whatever the
    // format, which is why even banner cases expect the location "Reward".
    if (p.network == Net::Max) {
      manager().logMaxAdData(p.status, p.format, Placeholders::Reward,
                             MaxAdInfo{"AppLovin", "unit-9", "REWARDED", p.maxRevenue});
    } else {
      manager().logAdmobData(p.status, p.format, Placeholders::Reward,
                             AdmobPaidValue{p.admobMicros, "USD"});
    }
  }
  // Passes OutOfTime for starts and completions too, so a test that looks at the fail reason
  // should end the level with LevelFailed.
  void Level(FM::LevelStatus status, int number = 4) {
    manager().logLevelProgression(status, FM::LevelType::Classic, number,
                                  FM::LevelFailReason::OutOfTime);
  }
  // Takes the newest record of that name, so earlier events of the same name do not matter. With
  // no record it gives a default Json, and the comparison that follows fails instead of back()
  // being called on an empty list.
  sim::Json LastParams(const std::string& event) {
    const auto records = Analytics("bytebrew", event);
    return records.empty() ? sim::Json() : records.back()["params"];
  }
  // Folds type and location into one string, such as "banner@Reward", so that a whole sequence of
  // ad events can be compared in call order with a single check.
  std::vector<std::string> AdEvents() {
    std::vector<std::string> out;
    for (const auto& r : Calls("bytebrew", "adEvent")) {
      out.push_back(r["adType"].get<std::string>() + "@" + r["location"].get<std::string>());
    }
    return out;
  }
};

// Checks the two counters sent with a level end. The start has to come before the reports because
// it zeroes the counters, and the end has to come after them because it is the event that carries
// them.
TEST_F(ByteBrewHelperTest, LevelEndCarriesThePaidAdsOfTheLevel) {
  struct Case {
    const char* name;
    FM::LevelStatus end;
    std::vector<Paid> reports;
    const char* inter;
    const char* rewarded;
  };
  // In the first case one interstitial gives "1", while two rewarded videos and one rewarded
  // interstitial add up to "3", whichever network paid. In the last case the two clicks add
  // nothing, so only the paid interstitial is counted.
  const Case cases[] = {
      {"OneInterTwoRewardedOneRewardedInter",
       FM::LevelStatus::LevelComplete,
       {{Net::Max, FM::AdFormats::Interestitial},
        {Net::Admob, FM::AdFormats::RewardedVideo},
        {Net::Max, FM::AdFormats::RewardedVideo},
        {Net::Admob, FM::AdFormats::RewardedInterestitial}},
       "1",
       "3"},
      {"BannersMedRectsAndOpenAdsCountNothing",
       FM::LevelStatus::LevelFailed,
       {{Net::Max, FM::AdFormats::MedRect},
        {Net::Admob, FM::AdFormats::OpenAd},
        {Net::Admob, FM::AdFormats::Banner}},
       "0",
       "0"},
      {"ClicksAreNotPayments",
       FM::LevelStatus::LevelSkip,
       {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdClick},
        {Net::Max, FM::AdFormats::RewardedVideo, FM::AdStatus::AdClick},
        {Net::Max, FM::AdFormats::Interestitial}},
       "1",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    RunUntilReady();
    Level(FM::LevelStatus::LevelStart);
    for (const Paid& p : c.reports) Report(p);
    // The event is named after the level status, so the same name finds the record once the level
    // has ended.
    const std::string ended(FM::name(c.end));
    Level(c.end);
    const sim::Json params = LastParams(ended);
    // The counters and the level number travel as text, hence the quoted expectations.
    EXPECT_EQ(params["InterWatched"], c.inter);
    EXPECT_EQ(params["RVWatched"], c.rewarded);
    EXPECT_EQ(params["LevelNo"], "4");
    EXPECT_EQ(params["LevelType"], "Classic");
  }
}

TEST_F(ByteBrewHelperTest, LevelStartZeroesTheCountersAndStartsTheClock) {
  Launch();
  RunUntilReady();
  // Paid before the level starts. If the start did not zero the counters, InterWatched would be
  // "1" at the end instead of "0".
  Report({Net::Max, FM::AdFormats::Interestitial});
  Level(FM::LevelStatus::LevelStart);
  const auto startedAt = engine().clock().utcNowMillis();
  engine().runFor(2.5);
  // The elapsed time is measured on the simulated clock instead of assuming exactly 2.5, so the
  // expectation holds however runFor divides the time into frames. Dividing by 1000.0 keeps the
  // fraction that integer division would lose.
  const double seconds = static_cast<double>(engine().clock().utcNowMillis() - startedAt) / 1000.0;
  Level(FM::LevelStatus::LevelFailed);

  const sim::Json params = LastParams("LevelFailed");
  // Comparing the dumps checks the complete set of keys, their order and their text values, so an
  // extra or missing parameter fails as well.
  EXPECT_EQ(params.dump(), sim::Json({{"LevelNo", "4"},
                                      {"LevelType", "Classic"},
                                      {"TimeTaken", fmt::format("{}", seconds)},
                                      {"InterWatched", "0"},
                                      {"RVWatched", "0"},
                                      {"FailReason", "OutOfTime"}})
                               .dump());
  // The log line must show the same seconds text as TimeTaken, followed by both zeroed counters.
  EXPECT_EQ(CountLine(fmt::format("Quillora BB:: LevelFailed : Classic : 4 : {}Sec : 0INT : 0RV : "
                                  "OutOfTime",
                                  seconds)),
            1u);
  const auto progressions = Calls("bytebrew", "progression");
  // Stops the test here when a progression is missing, since the checks below index both entries.
  ASSERT_EQ(progressions.size(), 2u);
  EXPECT_EQ(progressions[0]["progression"], "started");
  EXPECT_EQ(progressions[1]["progression"], "failed");
  EXPECT_EQ(progressions[1]["environment"], "Classic");
  EXPECT_EQ(progressions[1]["stage"], "4");
}

// A payment produces two things: a custom event named after the status, and, for some formats
// only, a typed ad event. The cases separate the two.
TEST_F(ByteBrewHelperTest, PaymentsTrackTheMappedAdEventAtThePlaceholder) {
  struct Case {
    Paid report;
    std::vector<std::string> adEvents;
  };
  // Interstitial, rewarded video and banner have an ad event type. Rewarded interstitial, MedRect
  // and open ad have none, so their list is empty, and so is the list for a click on a format that
  // does have one.
  const Case cases[] = {
      {{Net::Max, FM::AdFormats::Interestitial}, {"interstitial@Reward"}},
      {{Net::Admob, FM::AdFormats::RewardedVideo}, {"reward@Reward"}},
      {{Net::Max, FM::AdFormats::Banner}, {"banner@Reward"}},
      {{Net::Admob, FM::AdFormats::RewardedInterestitial}, {}},
      {{Net::Max, FM::AdFormats::MedRect}, {}},
      {{Net::Admob, FM::AdFormats::OpenAd}, {}},
      {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdClick}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FM::name(c.report.format)) + "/" +
                 std::string(FM::name(c.report.status)));
    Launch();
    RunUntilReady();
    // Set on each pass after the launch, so that the banner payment is reported with banner
    // logging allowed.
    manager().logBannerAdData = true;
    Report(c.report);
    EXPECT_EQ(AdEvents(), c.adEvents);
    // The custom event is expected exactly once even where no typed ad event is, so an unmapped
    // format or a click is still recorded.
    EXPECT_EQ(Analytics("bytebrew", std::string(FM::name(c.report.status))).size(), 1u);
  }
}

// The second analytics service gets its copy first: Firebase's own logs switched off by the
// configuration keep the payment from Firebase only.
TEST_F(ByteBrewHelperTest, PaymentsReachByteBrewWithFirebaseLogsOff) {
  for (const Net network : {Net::Max, Net::Admob}) {
    SCOPED_TRACE(network == Net::Max ? "Max" : "Admob");
    Launch();
    RunUntilReady();
    // Switched off once everything is ready, so the missing Firebase event comes from this setting
    // and not from an unfinished start.
    facade().enableFirebaseLogs = false;
    Report({network, FM::AdFormats::RewardedVideo});
    EXPECT_EQ(Analytics("bytebrew", "AdPaid").size(), 1u);
    EXPECT_EQ(AdEvents(), std::vector<std::string>{"reward@Reward"});
    EXPECT_TRUE(Analytics("firebase", "AdPaid").empty());
  }
}

TEST_F(ByteBrewHelperTest, AdDataCopiesCarryTheirNetworksFields) {
  Launch();
  RunUntilReady();
  // Level 2 differs from the default number used elsewhere. Finding "2" and "Classic" in the ad
  // data shows that they come from the started level, as the report itself carries neither.
  Level(FM::LevelStatus::LevelStart, 2);
  Report({Net::Max, FM::AdFormats::Interestitial});
  Report({Net::Admob, FM::AdFormats::RewardedVideo});
  const auto paid = Analytics("bytebrew", "AdPaid");
  ASSERT_EQ(paid.size(), 2u);
  // The Max copy names the ad source and the ad unit, taken from the info passed with the report.
  EXPECT_EQ(paid[0]["params"].dump(), sim::Json({{"Placeholder", "Reward"},
                                                 {"LevelNo", "2"},
                                                 {"AdSource", "AppLovin"},
                                                 {"AdPlatform", "Max"},
                                                 {"AdUnitName", "unit-9"},
                                                 {"Currency", "USD"},
                                                 {"Revenue", "0.0004"},
                                                 {"LevelType", "Classic"},
                                                 {"AdFormat", "Interestitial"}})
                                          .dump());
  // The AdMob copy has no AdSource or AdUnitName key at all, since the paid value brings only
  // micros and a currency. Its 400 micros / 1,000,000 give the same "0.0004" as the Max payment.
  EXPECT_EQ(paid[1]["params"].dump(), sim::Json({{"Placeholder", "Reward"},
                                                 {"LevelNo", "2"},
                                                 {"AdPlatform", "Admob"},
                                                 {"Currency", "USD"},
                                                 {"Revenue", "0.0004"},
                                                 {"LevelType", "Classic"},
                                                 {"AdFormat", "RewardedVideo"}})
                                          .dump());
  // Each copy is logged in its network's own words.
  EXPECT_EQ(CountLine("Quillora BB:: Max Request Data Log Successful fir ByteBrew for AdStatus "
                      "AdPaid"),
            1u);
  EXPECT_EQ(CountLine("Quillora BB:: Admob Request Data Log Successful for ByteBrew for AdStatus "
                      "AdPaid"),
            1u);
}

// Revenue goes out as plain decimal text, however small (AdMob's in single precision).
TEST_F(ByteBrewHelperTest, RevenueIsDecimalTextWithoutAnExponent) {
  struct Case {
    Paid paid;
    const char* revenue;
  };
  // Exponent forms must be written out: 1.25e-7 becomes "0.000000125" and 3.5e16 becomes a
  // 17-digit integer. For AdMob, 5 micros / 1,000,000 is "0.000005" and 12345 micros is
  // "0.012345". The 0 before the micros fills the Max amount, which an AdMob report does not read,
  // only to reach the next field.
  const Case cases[] = {
      {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdPaid, 0.00002}, "0.00002"},
      {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdPaid, 1.25e-7}, "0.000000125"},
      {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdPaid, 0}, "0"},
      {{Net::Max, FM::AdFormats::Interestitial, FM::AdStatus::AdPaid, 3.5e16}, "35000000000000000"},
      {{Net::Admob, FM::AdFormats::Banner, FM::AdStatus::AdPaid, 0, 5}, "0.000005"},
      {{Net::Admob, FM::AdFormats::Banner, FM::AdStatus::AdPaid, 0, 12345}, "0.012345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revenue);
    Launch();
    RunUntilReady();
    Report(c.paid);
    EXPECT_EQ(LastParams("AdPaid")["Revenue"], c.revenue);
  }
}

TEST_F(ByteBrewHelperTest, RemoteConfigurationIsRetriedEveryThreeSecondsWhileReachable) {
  struct Case {
    const char* name;
    bool initialises;
    bool online;
    std::size_t failedLines;  // over ten seconds of game time
    std::size_t fetches;
  };
  // Online without success, the first try and the retries 3, 6 and 9 seconds later fit into ten
  // seconds, giving 4 failed lines. Offline the first failure is not followed by a retry, so there
  // is 1. A fetch is expected only where initialisation succeeds.
  const Case cases[] = {
      // Not initialised yet at the first try, initialised by the retry 3 s later.
      {"InitialisesSoon", true, true, 1, 1},
      {"NeverInitialisesOnline", false, true, 4, 0},
      {"NeverInitialisesOffline", false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup setup;
    setup.secondAnalytics.initialises = c.initialises;
    setup.online = c.online;
    Launch(setup);
    // Runs a fixed span instead of waiting for readiness, because two of the cases never
    // initialise.
    engine().runFor(10);
    EXPECT_EQ(CountLine("Quillora BB:: Remote Failed. Trying Again."), c.failedLines);
    EXPECT_EQ(CountLine("Quillora BB:: Fetching Byte Brew Remote Values"), c.fetches);
    EXPECT_EQ(static_cast<std::size_t>(secondAnalytics().remoteConfigRequests()), c.fetches);
  }
}

TEST_F(ByteBrewHelperTest, CompletedRemoteConfigurationRunsTheGamesCallback) {
  struct Case {
    const char* name;
    bool registerCallback;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Registered",
       true,
       {"Quillora BB:: Byte Brew Update Started", "Quillora BB:: Byte Brew Update End"}},
      {"NotRegistered",
       false,
       {"Quillora BB:: Byte Brew Update Started",
        "Quillora BB:: Bytebrew Remote Values are not Set.", "Quillora BB:: Byte Brew Update End"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    int calls = 0;
    // Registered after the launch but before the engine runs, so it is in place when the remote
    // values arrive. The lambda refers to a counter that lives for one pass of the loop, so the
    // engine must not run past that pass with this callback.
    if (c.registerCallback) facade().setByteFuntionsForGameLogic([&calls] { ++calls; });
    engine().runFor(5);
    EXPECT_EQ(calls, c.registerCallback ? 1 : 0);
    std::vector<std::string> update;
    for (const auto& line : LogLines()) {
      // rfind with position 0 matches only at the start of the line, which makes it a prefix test.
      // Lines from the facade carry a different prefix and are left out.
      const bool helper = line.rfind("Quillora BB:: ", 0) == 0;
      if (helper &&
          (line.find("Update") != std::string::npos || line.find("not Set") != std::string::npos)) {
        update.push_back(line);
      }
    }
    // Compares order as well as content: the "not Set" line has to fall between the start and the
    // end of the update.
    EXPECT_EQ(update, c.lines);
    // The helper was there: the callback went to it, not to the facade's waiting slot.
    EXPECT_EQ(CountLine("Quillora: ByteBerewHelper Instance Was Null. Will Initialize it Later."),
              0u);
    EXPECT_EQ(facade().callByteBrewRemoteOnce, c.registerCallback);
  }
}

// With ByteBrew off in the facade's settings the callback is refused, and says so.
TEST_F(ByteBrewHelperTest, ARemoteCallbackWhileByteBrewIsOffIsRefused) {
  Launch();
  facade().EnableByteBrew = false;
  facade().setByteFuntionsForGameLogic([] {});
  EXPECT_EQ(CountLine("Quillora: ByteBrew is Used but Disabled in Quillora Settings. Enable it to "
                      "use ByteBrew."),
            1u);
  EXPECT_FALSE(facade().callByteBrewRemoteOnce);
  // The helper exists, since ByteBrew was on during the launch, yet it must not have been given
  // the refused callback.
  EXPECT_FALSE(ByteBrewHelper::Instance()->customRemoteValuesMethod);
}

TEST_F(ByteBrewHelperTest, WithByteBrewOffEveryOperationOnlySaysSo) {
  Setup setup;
  setup.enableByteBrew = false;
  Launch(setup);
  RunUntilFirebaseReady();
  // The facade leaves the helper's object inactive; the helper is reached as the game would.
  ByteBrewHelper* helper = ByteBrewHelper::Instance();
  ASSERT_EQ(helper, nullptr);
  auto& object = engine().createObject("LateHelper");
  auto& late = object.addComponent<ByteBrewHelper>();
  late.setService(&secondAnalytics());
  // Drops everything logged by the launch and by creating the component, so the counts below
  // belong to the six calls alone.
  engine().trace().clear();

  late.logEvent("Menu");
  late.logCustomEvent("Menu", "Gun", "3");
  late.logLevelProgression(FM::LevelStatus::LevelStart, FM::LevelType::Boss, 1,
                           FM::LevelFailReason::NotApplicable);
  late.logPowerUpUsage(FM::PowerUpNames::PowerUp2, "Shield");
  late.logMaxAdData(FM::AdStatus::AdPaid, FM::AdFormats::Interestitial, "GamePlay",
                    MaxAdInfo{"AppLovin", "u", "INTER", 0.01});
  late.logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Interestitial, "GamePlay",
                    AdmobPaidValue{10000, "USD"});

  EXPECT_EQ(CountLine("Quillora BB:: ByteBrew is Disabled in Quillora Settings. Enable it to use "
                      "ByteBrew."),
            6u);
  // Six lines in total and six matching lines together mean that no call logged anything else.
  EXPECT_EQ(LogLines().size(), 6u);
  EXPECT_TRUE(Analytics("bytebrew").empty());
  // Being given a service must not start it: while ByteBrew is off, no initialise request may go
  // out.
  EXPECT_EQ(secondAnalytics().initializeCalls(), 0);
}

TEST_F(ByteBrewHelperTest, NotInitialisedDropsTheDataAndAsksToInitialise) {
  Setup setup;
  setup.secondAnalytics.initialises = false;
  Launch(setup);
  RunUntilFirebaseReady();
  // The start has already asked for initialisation some number of times, so only the increase is
  // checked. Four operations follow and each must ask once more.
  const int before = secondAnalytics().initializeCalls();
  Level(FM::LevelStatus::LevelStart);
  manager().logPowerUpUsage(FM::PowerUpNames::PowerUp1, "Boost");
  Report({Net::Max, FM::AdFormats::Interestitial});
  Report({Net::Admob, FM::AdFormats::RewardedVideo});

  EXPECT_TRUE(Analytics("bytebrew").empty());
  // The two messages differ only in the case of one letter. The four operations divide evenly
  // between them, so both spellings are matched exactly.
  EXPECT_EQ(CountLine("Quillora: ByteBrew has issues cannot log Event."), 2u);
  EXPECT_EQ(CountLine("Quillora: Bytebrew has issues cannot log Event."), 2u);
  EXPECT_EQ(secondAnalytics().initializeCalls(), before + 4);
}

}  // namespace
