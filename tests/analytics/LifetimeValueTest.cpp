/*
 * Reports paid MAX ads and follows the user's lifetime value from there: a running total kept in
 * the "userLevelLTV" pref, and one event for each revenue threshold that total passes. Reporting a
 * payment only queues it; the facade's next frame adds it, stores the new total and sends the
 * events. Most tests therefore wait for Firebase, pay, run a frame and only then look at the
 * events, the log and the pref. The total outlives a launch, and this is what keeps a threshold
 * from being sent again after a restart.
 */
#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AnalyticsLinkFixture.h"

namespace {

using FM = FirebaseManager;

const char* const kTop50 = "AdLTV_OneDay_Top50Percent";
const char* const kTop40 = "AdLTV_OneDay_Top40Percent";
const char* const kTop30 = "AdLTV_OneDay_Top30Percent";
const char* const kTop20 = "AdLTV_OneDay_Top20Percent";
const char* const kTop10 = "AdLTV_OneDay_Top10Percent";
// Runs from the lowest threshold to the highest, which is the order the events are sent in; the
// tests compare the order too.
const std::vector<std::string> kAllFive = {kTop50, kTop40, kTop30, kTop20, kTop10};

// The default format lets a test write Pay({0.003}) when only the amount matters.
struct Payment {
  double revenue;  // US dollars, as MAX reports it
  FM::AdFormats format = FM::AdFormats::Interestitial;
};

class LifetimeValueTest : public AnalyticsLinkFixture {
 protected:
  // A paid MAX ad as its controller reports it.
  void Pay(const Payment& p) {
    // The amount passes through a float on this path, which is why the expected sums further down
    // cast each payment to float first.
    manager().logMaxAdData(FM::AdStatus::AdPaid, p.format, Placeholders::GamePlay,
                           MaxAdInfo{"AppLovin", "unit-1", "INTER", p.revenue});
  }
  std::vector<std::string> ThresholdEvents() {
    // Keeps the order of sending and any repeats, so an event sent twice makes the comparison
    // fail.
    std::vector<std::string> names;
    for (const auto& r : Analytics("firebase")) {
      const auto name = r["name"].get<std::string>();
      if (name.rfind("AdLTV_OneDay_", 0) == 0) names.push_back(name);
    }
    return names;
  }
  // The -1 tells a total that was never stored from a total of zero.
  float StoredTotal() { return engine().prefs().getFloat("userLevelLTV", -1); }
  static Setup WithStoredTotal(float total) {
    Setup s;
    // The total is captured by value because the hook runs later, in Launch, when this function
    // has already returned.
    s.prefs = [total](platform::Prefs& prefs) { prefs.setFloat("userLevelLTV", total); };
    return s;
  }
};

// Each payment is added on a frame of its own.
TEST_F(LifetimeValueTest, ThresholdsAreCrossedOnceEachInTestOrder) {
  struct Case {
    const char* name;
    std::optional<float> stored;
    std::vector<double> payments;
    std::vector<std::string> events;
  };
  // With the default thresholds Top50 lies near 0.00246 and Top40 between 0.003 and 0.005. A
  // stored 0.002 plus 0.001 thus crosses the first only, while a stored 0.003 is already past it
  // and sends nothing more.
  const Case cases[] = {
      {"StoredTotalCrossesOnlyTop50", 0.002f, {0.001}, {kTop50}},
      {"OnePaymentOnNewInstallCrossesAll", std::nullopt, {0.05}, kAllFive},
      {"BelowEveryThreshold", std::nullopt, {0.001, 0.001}, {}},
      {"TwoStepsTwoThresholds", std::nullopt, {0.003, 0.002}, {kTop50, kTop40}},
      {"AlreadyPastTop50NeverAgain", 0.003f, {0.0001, 0.0001}, {}},
      {"PastEveryThreshold", 0.5f, {0.05}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No stored total stands for a new installation, where the pref does not exist yet.
    Launch(c.stored ? WithStoredTotal(*c.stored) : Setup());
    RunUntilFirebaseReady();
    for (double revenue : c.payments) {
      Pay({revenue});
      engine().runFrame();
    }
    EXPECT_EQ(ThresholdEvents(), c.events);
  }
}

// The facade's own calls, as a caller outside the analytics reports would use them.
TEST_F(LifetimeValueTest, FacadeRecordsAPaymentAndAddsItOnItsNextFrame) {
  Launch(WithStoredTotal(0.002f));
  RunUntilFirebaseReady();
  facade().updateUserLevelLTV(0.001, "Banner");
  EXPECT_TRUE(facade().logLTV);
  EXPECT_EQ(facade().AdRevenueByFormat, 0.001);
  EXPECT_EQ(facade().AdFormat, "Banner");
  EXPECT_TRUE(ThresholdEvents().empty()) << "nothing is added before the frame";

  engine().runFrame();
  // Called directly, the facade keeps the payment as a double, so only the stored part carries
  // float rounding here.
  const double total = static_cast<double>(0.002f) + 0.001;
  EXPECT_FALSE(facade().logLTV);
  EXPECT_EQ(facade().userLevelLTV, total);
  EXPECT_EQ(facade().previousOnedayAdRevenueCache, total);
  EXPECT_EQ(facade().thresholdEventName, kTop50);
  EXPECT_EQ(StoredTotal(), static_cast<float>(total));
  EXPECT_EQ(Analytics("firebase", kTop50).at(0)["params"]["Format"], "Banner");

  // The threshold test alone: from below Top40 to past Top10 names the last one it crossed.
  facade().LogTcpaFirebaseAdRevenueEvent(0.003, 1.0, "Inter");
  // The arguments are the totals before and after. 0.003 is already past Top50, so the call adds
  // the other four events, and the first one is still that of the frame above.
  EXPECT_EQ(ThresholdEvents(), (std::vector<std::string>{kTop50, kTop40, kTop30, kTop20, kTop10}));
  EXPECT_EQ(facade().thresholdEventName, kTop10);
}

// Before Firebase is ready a crossing sends nothing and says so, once for each threshold.
TEST_F(LifetimeValueTest, ACrossingBeforeFirebaseIsReadyIsOnlyLogged) {
  Launch();
  ASSERT_FALSE(manager().isFirebaseOkToUse());
  // No RunUntilFirebaseReady before this: the step from 0 to 0.05 passes all five thresholds while
  // nothing can be sent.
  facade().LogTcpaFirebaseAdRevenueEvent(0, 0.05, "Banner");
  EXPECT_EQ(CountLine("Quillora: Firebase not Working."), 5u);
  EXPECT_TRUE(ThresholdEvents().empty());
  // The name of the last threshold is recorded even though no event went out.
  EXPECT_EQ(facade().thresholdEventName, kTop10);
}

TEST_F(LifetimeValueTest, TotalOnExactThresholdSendsItsEventOnce) {
  Launch();
  RunUntilFirebaseReady();
  // Read from the manager, not written as a literal, so the payment meets the threshold exactly.
  // It already has float precision and loses nothing on the way.
  const double top50 = manager().LtvDay1Top50;
  Pay({top50});
  engine().runFrame();
  // The total before this payment equals the threshold. It must count as already crossed, or the
  // event would go out a second time.
  Pay({top50 / 100});
  engine().runFrame();
  EXPECT_EQ(ThresholdEvents(), std::vector<std::string>{kTop50});
}

TEST_F(LifetimeValueTest, EventCarriesTheNewTotalAndThePaymentsFormat) {
  Launch(WithStoredTotal(0.002f));
  RunUntilFirebaseReady();
  const double payment = static_cast<float>(0.001);
  Pay({0.001, FM::AdFormats::RewardedVideo});
  engine().runFrame();

  const auto events = Analytics("firebase", kTop50);
  ASSERT_EQ(events.size(), 1u);
  const double total = static_cast<double>(0.002f) + payment;
  // Comparing the whole object also catches a parameter too many.
  EXPECT_EQ(events[0]["params"].dump(),
            sim::Json({{"value", total}, {"Format", "RewardedVideo"}}).dump());
  EXPECT_EQ(CountLine(fmt::format("Quillora: LTV Logged: {}: With Event: : {}", total, kTop50)),
            1u);
}

TEST_F(LifetimeValueTest, EveryPaymentWaitingForTheFrameIsAddedInOrder) {
  struct Case {
    const char* name;
    std::vector<double> payments;  // all reported before the next frame
    std::vector<std::string> events;
    std::vector<double> valuesSent;  // the total after the payment that crossed
  };
  const Case cases[] = {
      {"SecondOneCrosses", {0.002, 0.001}, {kTop50}, {0.003}},
      {"FirstOneCrossesSecondCrossesNext", {0.003, 0.002}, {kTop50, kTop40}, {0.003, 0.005}},
      {"ThreeSmallOnes", {0.001, 0.001, 0.001}, {kTop50}, {0.003}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    RunUntilFirebaseReady();
    // No frame runs between the payments, so a queue that held only the latest would lose the
    // earlier ones.
    for (double revenue : c.payments) Pay({revenue});
    EXPECT_TRUE(Analytics("firebase", kTop50).empty()) << "added before the facade's frame";
    engine().runFrame();

    // Repeats the additions one by one: each log line shows the total before, the payment and the
    // total after.
    double total = 0;
    std::vector<std::string> lines;
    for (double revenue : c.payments) {
      const double payment = static_cast<float>(revenue);
      lines.push_back(fmt::format("Quillora: *** {} : {} : {}", total, payment, total + payment));
      total += payment;
    }
    std::vector<std::string> written;
    for (const auto& line : LogLines()) {
      if (line.rfind("Quillora: *** ", 0) == 0) written.push_back(line);
    }
    EXPECT_EQ(written, lines);
    EXPECT_EQ(StoredTotal(), static_cast<float>(total));
    EXPECT_EQ(ThresholdEvents(), c.events);
    std::vector<double> sent;
    for (const auto& r : Analytics("firebase")) {
      if (r["name"].get<std::string>().rfind("AdLTV_OneDay_", 0) == 0) {
        sent.push_back(r["params"]["value"].get<double>());
      }
    }
    ASSERT_EQ(sent.size(), c.valuesSent.size());
    // The listed totals are decimal sums without the float rounding of the payments, hence the
    // small tolerance.
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_NEAR(sent[i], c.valuesSent[i], 1e-9);
  }
}

TEST_F(LifetimeValueTest, RestartContinuesFromTheStoredFloat) {
  const auto dir = std::filesystem::temp_directory_path() /
                   fmt::format("gunsim-ltv-{}", ::testing::UnitTest::GetInstance()->random_seed());
  // Removes what an aborted run may have left, since an old total would change the first launch.
  std::filesystem::remove_all(dir);
  Setup setup;
  setup.dataDir = dir;

  Launch(setup);
  RunUntilFirebaseReady();
  Pay({0.0015});
  engine().runFrame();
  const float afterFirst = StoredTotal();
  EXPECT_EQ(afterFirst, static_cast<float>(0.0015));
  EXPECT_TRUE(ThresholdEvents().empty());

  Launch(setup);
  // The second launch starts from the rounded float, not from the double the first one held.
  EXPECT_EQ(facade().previousOnedayAdRevenueCache, static_cast<double>(afterFirst));
  RunUntilFirebaseReady();
  Pay({0.0015});
  engine().runFrame();
  // Each payment of 0.0015 stays below Top50, so the crossing at 0.003 needs the total of the
  // first launch.
  const double total = static_cast<double>(afterFirst) + static_cast<float>(0.0015);
  EXPECT_EQ(StoredTotal(), static_cast<float>(total));
  EXPECT_EQ(ThresholdEvents(), std::vector<std::string>{kTop50});

  Launch(setup);
  RunUntilFirebaseReady();
  Pay({0.0001});
  engine().runFrame();
  EXPECT_TRUE(ThresholdEvents().empty()) << "sent once per installation";

  // The device is shut down before the directory it works in is deleted.
  Shutdown();
  std::filesystem::remove_all(dir);
}

TEST_F(LifetimeValueTest, RemoteDocumentSetsThresholdsOrFallsBackToTheLastGoodOne) {
  struct Case {
    const char* name;
    std::string document;
    std::vector<std::string> events;  // after a payment of 0.003 once the fetch is in
  };
  // The first four documents leave the thresholds as they were, and 0.003 then passes Top50 only.
  const Case cases[] = {
      {"NotJson", "{not json", {kTop50}},
      {"NoLtvObject", R"({"other": 1})", {kTop50}},
      {"LtvNotAnObject", R"({"ltvjson": "high"})", {kTop50}},
      {"ThresholdNotANumber", R"({"ltvjson": {"AdLTV_OneDay_Top50Percent": "x"}})", {kTop50}},
      {"RaisedAboveThePayment",
       R"({"ltvjson": {"AdLTV_OneDay_Top50Percent": 0.01,
          "AdLTV_OneDay_Top40Percent": 0.02, "AdLTV_OneDay_Top30Percent": 0.03,
          "AdLTV_OneDay_Top20Percent": 0.04, "AdLTV_OneDay_Top10Percent": 0.05}})",
       {}},
      {"LoweredBelowThePayment", R"({"ltvjson": {"AdLTV_OneDay_Top50Percent": 0.0001,
          "AdLTV_OneDay_Top40Percent": 0.0002, "AdLTV_OneDay_Top30Percent": 0.0003,
          "AdLTV_OneDay_Top20Percent": 0.0004, "AdLTV_OneDay_Top10Percent": 0.0005}})",
       kAllFive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Setup setup;
    setup.firebase.remote = sim::Json{{"LTVjson_Android", c.document}};
    Launch(setup);
    // Waits for the whole start and not just for Firebase to be ready, because the remote
    // thresholds arrive with the fetch.
    RunUntilStarted();
    Pay({0.003});
    engine().runFrame();
    EXPECT_EQ(ThresholdEvents(), c.events);
  }
}

}  // namespace
