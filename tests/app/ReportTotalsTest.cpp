#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/report/ReportTotals.h"
#include "platform/sim/Trace.h"

namespace app {
namespace {

using sim::Json;

sim::TraceRecord TotalsRecord(double t, const std::string& type, Json members) {
  sim::TraceRecord r;
  r.tTenThousandths = static_cast<std::int64_t>(t * 10000 + 0.5);
  r.type = type;
  r.members = std::move(members);
  return r;
}

sim::TraceRecord Ad(double t, const std::string& network, const std::string& call,
                    const std::string& format, const std::string& unit = "u1") {
  return TotalsRecord(t, "ad",
                      {{"network", network}, {"call", call}, {"format", format}, {"unit", unit}});
}

sim::TraceRecord Report(double t, const std::string& name, const std::string& format,
                        const std::string& platform, Json value = "N.A",
                        const std::string& currency = "N.A") {
  return TotalsRecord(t, "analytics",
                      {{"service", "firebase"},
                       {"name", name},
                       {"params",
                        {{"Placeholder", "Default"},
                         {"AdPlatform", platform},
                         {"Currency", currency},
                         {"value", value},
                         {"AdFormat", format}}}});
}

sim::TraceRecord Event(double t, const std::string& service, const std::string& name) {
  return TotalsRecord(t, "analytics",
                      {{"service", service}, {"name", name}, {"params", Json::object()}});
}

ReportTotals Totals(const std::vector<sim::TraceRecord>& records) {
  ReportTotals totals;
  for (const auto& r : records) totals.add(r);
  totals.finish();
  return totals;
}

const ReportTotals::AdRow& Row(const ReportTotals& totals, const std::string& format,
                               const std::string& network) {
  static const ReportTotals::AdRow none;
  const auto it = totals.ads().find({format, network});
  return it == totals.ads().end() ? none : it->second;
}

TEST(ReportTotals, CountsRequestsLoadsShowsAndRevenuePerFormatAndNetwork) {
  const ReportTotals totals = Totals({
      Report(1.0, "AdRequest", "Interestitial", "Admob"),
      Ad(1.0, "admob", "load", "interstitial"),
      Report(1.1, "AdRequest", "RewardedVideo", "Max", "N.A", "USD"),
      Ad(1.1, "max", "load", "rewarded", "r1"),
      Ad(5.0, "admob", "show", "interstitial"),
      Report(5.0, "AdPaid", "Interestitial", "Admob", 0.25, "EUR"),
      // The copy for the second analytics service is not a second payment.
      TotalsRecord(
          5.0, "analytics",
          {{"service", "bytebrew"},
           {"name", "AdPaid"},
           {"params",
            {{"AdPlatform", "Admob"}, {"Currency", "EUR"}, {"AdFormat", "Interestitial"}}}}),
      Ad(8.0, "admob", "userClose", "interstitial"),
      Ad(9.0, "max", "show", "rewarded", "r1"),
      Report(9.0, "AdPaid", "RewardedVideo", "Max", 0.5, "USD"),
      Report(9.5, "AdClick", "RewardedVideo", "Max"),
      Ad(12.0, "max", "userClose", "rewarded", "r1"),
      Ad(13.0, "admob", "show", "interstitial"),
      Report(13.0, "AdPaid", "Interestitial", "Admob", 0.125, "EUR"),
      Ad(15.0, "admob", "userClose", "interstitial"),
  });

  const auto& inter = Row(totals, "interstitial", "admob");
  EXPECT_EQ(inter.requests, 1);
  EXPECT_EQ(inter.loads, 1);
  EXPECT_EQ(inter.shows, 2);
  EXPECT_EQ(inter.impressions, 2);
  EXPECT_EQ(inter.payments, 2);
  EXPECT_DOUBLE_EQ(inter.revenue.at("EUR"), 0.375);
  EXPECT_EQ(inter.revenue.count("USD"), 0u);

  const auto& rewarded = Row(totals, "rewarded", "max");
  EXPECT_EQ(rewarded.requests, 1);
  EXPECT_EQ(rewarded.impressions, 1);
  EXPECT_EQ(rewarded.clicks, 1);
  EXPECT_DOUBLE_EQ(rewarded.revenue.at("USD"), 0.5);
  EXPECT_EQ(totals.ads().size(), 2u);
}

TEST(ReportTotals, AFullScreenAdIsAnImpressionOnlyWhenItReachedTheScreen) {
  const ReportTotals totals = Totals({
      // Not ready: the layer reports the failure and calls no show.
      Report(1.1, "AdFailedToShow", "Interestitial", "Max"),
      // On screen; a second show meanwhile is refused by the network, the first stays.
      Ad(2.0, "max", "show", "interstitial"),
      Ad(2.5, "admob", "show", "rewarded"),
      Ad(4.0, "max", "userClose", "interstitial"),
      // Still on screen when the run ends.
      Ad(6.0, "admob", "show", "appOpen"),
  });

  EXPECT_EQ(Row(totals, "interstitial", "max").shows, 1);
  EXPECT_EQ(Row(totals, "interstitial", "max").impressions, 1);
  EXPECT_EQ(Row(totals, "interstitial", "max").failedToShow, 1);
  EXPECT_EQ(Row(totals, "rewarded", "admob").shows, 1);
  EXPECT_EQ(Row(totals, "rewarded", "admob").impressions, 0);
  EXPECT_EQ(Row(totals, "appOpen", "admob").impressions, 1);
}

sim::TraceRecord InFrame(std::int64_t frame, sim::TraceRecord record) {
  record.frame = frame;
  return record;
}

// A request that finds no ad ready is reported with no show call of its own, in the frame of
// another ad's show (two requests at once) or in later frames while it is up: that ad stays.
TEST(ReportTotals, AFailedRequestLeavesTheAdOnScreen) {
  const ReportTotals totals = Totals({
      InFrame(451, Ad(7.5, "admob", "show", "interstitial")),
      InFrame(451, Report(7.5, "AdFailedToShow", "Interestitial", "Admob")),
      InFrame(452, Report(9.0, "AdFailedToShow", "Interestitial", "Admob")),
      InFrame(452, Ad(17.5, "admob", "userClose", "interstitial")),
      // Still up at the end, with a failed request after it.
      InFrame(460, Ad(20.0, "max", "show", "rewarded")),
      InFrame(460, Report(20.0, "AdFailedToShow", "RewardedVideo", "Max")),
      InFrame(461, Report(21.0, "AdFailedToShow", "RewardedVideo", "Max")),
  });

  EXPECT_EQ(Row(totals, "interstitial", "admob").impressions, 1);
  EXPECT_EQ(Row(totals, "interstitial", "admob").failedToShow, 2);
  EXPECT_EQ(Row(totals, "rewarded", "max").impressions, 1);
  EXPECT_EQ(Row(totals, "rewarded", "max").failedToShow, 2);
}

// A banner's impressions are its ads that reached the screen, whether a call showed them or the
// view showed itself on load, and whether or not a payment was reported.
TEST(ReportTotals, BannersCountTheirAdsOnScreenAsImpressions) {
  const ReportTotals totals = Totals({
      Ad(1.0, "max", "createView", "banner"),
      Ad(1.0, "max", "showView", "banner"),
      Ad(1.5, "max", "viewOnScreen", "banner"),
      Report(1.6, "AdPaid", "Banner", "Max", 0.001, "USD"),
      Report(31.6, "AdPaid", "Banner", "Max", 0.002, "USD"),
      Ad(40.0, "max", "hideView", "banner"),
      // AdMob's banner shows itself when it loads, and again, with the same ad, after a hide.
      Ad(41.0, "admob", "load", "banner"),
      Ad(41.5, "admob", "viewOnScreen", "banner"),
      Ad(42.0, "admob", "hide", "banner"),
      Ad(43.0, "admob", "show", "banner"),
      // A medium rectangle shown but never loaded never reached the screen.
      Ad(44.0, "max", "createView", "mrec"),
      Ad(44.0, "max", "showView", "mrec"),
  });
  const auto& admob = Row(totals, "banner", "admob");
  EXPECT_EQ(admob.shows, 1);
  EXPECT_EQ(admob.impressions, 1);
  EXPECT_EQ(admob.payments, 0);

  const auto& max = Row(totals, "banner", "max");
  EXPECT_EQ(max.shows, 1);
  EXPECT_EQ(max.impressions, 1);
  EXPECT_EQ(max.payments, 2);
  EXPECT_DOUBLE_EQ(max.revenue.at("USD"), 0.003);

  EXPECT_EQ(Row(totals, "mrec", "max").shows, 1);
  EXPECT_EQ(Row(totals, "mrec", "max").impressions, 0);
}

// The second service's copy of an ad report, as it sends it (the revenue as text).
sim::TraceRecord SecondServiceCopy(double t, const std::string& name, const std::string& format,
                                   const std::string& platform, const std::string& revenue = "") {
  Json params = {{"AdPlatform", platform}, {"AdFormat", format}, {"Currency", "USD"}};
  if (!revenue.empty()) params["Revenue"] = revenue;
  return TotalsRecord(t, "analytics",
                      {{"service", "bytebrew"}, {"name", name}, {"params", std::move(params)}});
}

// Each service has its own switches: a report counts once whether it reached Firebase, the
// second service or both.
TEST(ReportTotals, AnAdReportCountsOnceWhicheverServiceGotIt) {
  const ReportTotals totals = Totals({
      // Both copies of one payment and of one click, in either order.
      InFrame(10, SecondServiceCopy(1.0, "AdPaid", "MedRect", "Max", "0.02")),
      InFrame(10, Report(1.0, "AdPaid", "MedRect", "Max", 0.02, "USD")),
      InFrame(11, Report(1.5, "AdClick", "MedRect", "Max")),
      InFrame(11, SecondServiceCopy(1.5, "AdClick", "MedRect", "Max")),
      // A MAX banner's payments and click with the banner data filter on: the second service's
      // copies only, two payments in one step.
      InFrame(20, SecondServiceCopy(2.0, "AdPaid", "Banner", "Max", "0.01")),
      InFrame(20, SecondServiceCopy(2.0, "AdPaid", "Banner", "Max", "0.03")),
      InFrame(21, SecondServiceCopy(2.5, "AdClick", "Banner", "Max")),
      // Two payments of one step, each with both copies.
      InFrame(30, SecondServiceCopy(3.0, "AdPaid", "MedRect", "Max", "0.5")),
      InFrame(30, Report(3.0, "AdPaid", "MedRect", "Max", 0.5, "USD")),
      InFrame(30, SecondServiceCopy(3.0, "AdPaid", "MedRect", "Max", "0.25")),
      InFrame(30, Report(3.0, "AdPaid", "MedRect", "Max", 0.25, "USD")),
      // A copy of an earlier step is no copy of a later report.
      InFrame(40, SecondServiceCopy(4.0, "AdPaid", "Banner", "Max", "0.1")),
      InFrame(41, Report(4.1, "AdPaid", "Banner", "Max", 0.1, "USD")),
      // Unreadable revenue text: the payment counts, its value does not.
      InFrame(50, SecondServiceCopy(5.0, "AdPaid", "Banner", "Max", "lots")),
  });

  const auto& mrec = Row(totals, "mrec", "max");
  EXPECT_EQ(mrec.payments, 3);
  EXPECT_EQ(mrec.clicks, 1);
  EXPECT_DOUBLE_EQ(mrec.revenue.at("USD"), 0.77);
  const auto& banner = Row(totals, "banner", "max");
  EXPECT_EQ(banner.payments, 5);
  EXPECT_EQ(banner.clicks, 1);
  EXPECT_DOUBLE_EQ(banner.revenue.at("USD"), 0.24);
}

// A copy is the other service's report of the same name, format and network in the same step.
TEST(ReportTotals, OnlyTheOtherServicesSameReportOfTheSameStepIsACopy) {
  const ReportTotals totals = Totals({
      // Both copies of one payment, then a second payment that reached Firebase only.
      InFrame(60, SecondServiceCopy(6.0, "AdPaid", "MedRect", "Max", "0.5")),
      InFrame(60, Report(6.0, "AdPaid", "MedRect", "Max", 0.5, "USD")),
      InFrame(60, Report(6.0, "AdPaid", "MedRect", "Max", 0.25, "USD")),
      // Another name, another network, another time of the same frame: no copies.
      InFrame(70, Report(7.0, "AdRequest", "Banner", "Max")),
      InFrame(70, SecondServiceCopy(7.0, "AdPaid", "Banner", "Max", "0.125")),
      InFrame(80, SecondServiceCopy(8.0, "AdPaid", "Banner", "Max", "0.125")),
      InFrame(80, Report(8.0, "AdPaid", "Banner", "Admob", 0.25, "USD")),
      InFrame(90, SecondServiceCopy(9.0, "AdPaid", "Banner", "Max", "0.125")),
      InFrame(90, Report(9.5, "AdPaid", "Banner", "Max", 0.125, "USD")),
      // Revenue text that is not wholly a finite number: the payment counts, its value does not.
      InFrame(95, SecondServiceCopy(9.6, "AdPaid", "Banner", "Max", "0.5abc")),
      InFrame(96, SecondServiceCopy(9.7, "AdPaid", "Banner", "Max", "inf")),
  });

  EXPECT_EQ(Row(totals, "mrec", "max").payments, 2);
  EXPECT_DOUBLE_EQ(Row(totals, "mrec", "max").revenue.at("USD"), 0.75);
  const auto& banner = Row(totals, "banner", "max");
  EXPECT_EQ(banner.requests, 1);
  EXPECT_EQ(banner.payments, 6);
  EXPECT_DOUBLE_EQ(banner.revenue.at("USD"), 0.5);
  EXPECT_EQ(Row(totals, "banner", "admob").payments, 1);
}

TEST(ReportTotals, CountsEventsPerNameAndServiceAndKeepsTheLastLifetimeValue) {
  const ReportTotals totals = Totals({
      Event(1.0, "firebase", "MainMenu"),
      Event(2.0, "bytebrew", "MainMenu"),
      Event(3.0, "firebase", "MainMenu"),
      Event(4.0, "appsflyer", "af_ad_view"),
      TotalsRecord(5.0, "prefs", {{"key", "userLevelLTV"}, {"value", 0.01}}),
      TotalsRecord(6.0, "prefs", {{"key", "BackgroundID"}, {"value", 3}}),
      TotalsRecord(7.0, "prefs", {{"key", "userLevelLTV"}, {"value", 0.03}}),
      Ad(8.0, "max", "initialize", ""),
  });

  using Key = ReportTotals::EventKey;
  EXPECT_EQ(totals.events().at(Key{"MainMenu", "firebase"}), 2);
  EXPECT_EQ(totals.events().at(Key{"MainMenu", "bytebrew"}), 1);
  EXPECT_EQ(totals.events().at(Key{"af_ad_view", "appsflyer"}), 1);
  EXPECT_EQ(totals.events().size(), 3u);
  ASSERT_TRUE(totals.lifetimeValue().has_value());
  EXPECT_DOUBLE_EQ(*totals.lifetimeValue(), 0.03);
  EXPECT_TRUE(totals.ads().empty()) << "a call about no format is no row";
}

}  // namespace
}  // namespace app
