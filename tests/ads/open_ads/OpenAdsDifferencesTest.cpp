/*
 * Runs the same scenarios against the AdMob and the MAX app-open controller and pins the points
 * where their behaviour differs. Each case pairs a row with a network code; the single test
 * launches the app for that network and switches on the row. The expected values mostly derive
 * from one `admob` flag, so a branch states both sides of a difference at once. Order is checked
 * by comparing positions in the engine's trace.
 */
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "tests/ads/open_ads/OpenAdsFixture.h"

// Where the two controllers differ. Rows checked in the other files of this folder: first
// network, "Max SDK Initted." count, AdMob answer line, first loads and their reports (launch
// sequence), launch load fails (launch wait), show step without ad, paid, clicked, impression
// (show).
namespace {

// Each value selects a branch of the test's switch. A new one also needs an entry in AllRows, or
// it is never run.
enum class Row {
  HeldAd,
  Subscriptions,
  MaxSettingsWaiting,
  MaxSettingsNotWaiting,
  MainThreadDelivery,
  LaunchLoadMark,
  LoadRequestLog,
  LoadSuccessLog,
  CloseInSplash,
  CloseLog
};

// The network code is 1 for MAX and 2 for AdMob, as in the fixture.
struct DiffCase {
  const char* name;
  Row row;
  int net;
};

class DifferencesTest : public OpenAdsFixture, public ::testing::WithParamInterface<DiffCase> {
 protected:
  // Launches and stops at the frame where the controller takes the start-up trigger. A waiting
  // launch sets the launch session number to 1, so the ad is due at once; 2 puts it beyond this
  // launch. The latency applies to the tested network's app-open unit alone. The ad stays up until
  // a test closes it, since the user's own close is put off without end.
  void LaunchWith(int net, bool waiting, double openLatency = 0.5) {
    Setup setup;
    setup.edit = Edits({OpenAd(net, waiting ? 1 : 2), Formats(1, 2, 1, 2)});
    (net == kAdmobNet ? setup.admob : setup.max).units[OpenUnit(net)].loadLatency = openLatency;
    setup.childDirected = true;
    setup.user.closeAfter = std::numeric_limits<double>::infinity();
    setup.sceneLoadSeconds = 100;  // the splash stays while the launch ad is up
    Launch(setup);
    RunToTrigger();
  }
  std::size_t MaxCalls(const std::string& call) { return AdCalls("max", call).size(); }
};

TEST_P(DifferencesTest, EachControllerAsItsNetworkWants) {
  const DiffCase& c = GetParam();
  const bool admob = c.net == kAdmobNet;
  switch (c.row) {
    // AdMob's controller keeps the loaded ad object itself, while MAX's asks the SDK on each
    // query. The trace is cleared first so that the one "isReady" counted belongs to this query.
    case Row::HeldAd: {
      LaunchWith(c.net, false);
      Run(2);
      if (admob) {
        EXPECT_NE(AdmobOpenAds::Instance()->appOpenAd, nullptr);
      } else {
        engine().trace().clear();
        EXPECT_TRUE(MaxOpenAds::Instance()->IsOpenAdAvailable());
        EXPECT_EQ(AdCalls("max", "isReady", kMaxOpen).size(), 1u);
      }
      break;
    }
    case Row::Subscriptions: {
      // An app-open ad loaded by someone else: MAX's events reach its controller, AdMob's
      // come only with the controller's own loads.
      LaunchWith(c.net, false);
      Run(2);
      const UtcTime before = Controller(c.net).loadTime;
      // Moves the clock on, so that a load time stamped again would differ from the one saved.
      Run(1);
      if (admob) {
        admob_->load(platform::AdmobFullScreenFormat::AppOpen, kAdmobOpen, {},
                     [](std::shared_ptr<platform::AdmobFullScreenAd>,
                        const std::optional<platform::AdmobAdError>&) {});
      } else {
        max_->load(platform::MaxFullScreenFormat::AppOpen, kMaxOpen);
      }
      Run(1);
      EXPECT_EQ(Controller(c.net).loadTime != before, !admob);
      break;
    }
    case Row::MaxSettingsWaiting:
    case Row::MaxSettingsNotWaiting: {
      const bool waiting = c.row == Row::MaxSettingsWaiting;
      LaunchWith(c.net, waiting);
      Run(2);
      EXPECT_EQ(max_->sdkKey(), "max-sdk-key");
      EXPECT_EQ(max_->userId(), "USER_ID");
      EXPECT_TRUE(max_->isAgeRestrictedUser());
      // AdMob on a waiting launch is the odd one out: it sets do-not-sell to true and leaves the
      // consent unset. The other three combinations set the consent and never call do-not-sell.
      const bool consentSet = !(admob && waiting);
      EXPECT_EQ(MaxCalls("setHasUserConsent"), consentSet ? 1u : 0u);
      EXPECT_EQ(max_->hasUserConsent(), consentSet);
      EXPECT_EQ(MaxCalls("setDoNotSell"), admob && waiting ? 1u : 0u);
      EXPECT_EQ(max_->doNotSell(), admob && waiting);
      break;
    }
    case Row::MainThreadDelivery: {
      for (const bool waiting : {true, false}) {
        // Tells which of the two launches failed, since both run inside one case.
        SCOPED_TRACE(waiting);
        LaunchWith(c.net, waiting);
        Run(2);
        const long set = IndexOf(AdCall("admob", "setRaiseAdEventsOnMainThread"));
        const long init = IndexOf(AdCall("admob", "initialize"));
        ASSERT_GE(set, 0);
        ASSERT_GE(init, 0);
        // Inside AdMob's answer only on a waiting launch of the AdMob controller.
        EXPECT_EQ(set > init, admob && waiting);
      }
      break;
    }
    case Row::LaunchLoadMark: {
      // The ad takes 3 seconds to load, so one second after the trigger the request is still open.
      // AdMob's controller has already set `flg_temp`; MAX's holds a flag of its own and swaps it
      // for `flg_temp` once the answer is in, within the 3 further seconds.
      LaunchWith(c.net, true, 3);
      Run(1);
      ASSERT_EQ(OpenLoads(c.net), 1u);
      if (admob) {
        EXPECT_TRUE(Controller(c.net).flg_temp);
      } else {
        EXPECT_TRUE(MaxOpenAds::Instance()->flg_loadOpenAdonStartUpForInterLoading);
        EXPECT_FALSE(Controller(c.net).flg_temp);
        Run(3);
        EXPECT_FALSE(MaxOpenAds::Instance()->flg_loadOpenAdonStartUpForInterLoading);
        EXPECT_TRUE(Controller(c.net).flg_temp);
      }
      break;
    }
    case Row::LoadRequestLog: {
      // The two log at different moments: AdMob's line follows the load call, MAX's comes before
      // it.
      LaunchWith(c.net, false);
      const long line = IndexOf([admob](const sim::TraceRecord& r) {
        return IsLine(r, admob ? "Loading OpenAds!" : "Loading Open Ads. ");
      });
      const long load = IndexOf(AdCall(NetworkName(c.net), "load", OpenUnit(c.net)));
      ASSERT_GE(line, 0);
      ASSERT_GE(load, 0);
      EXPECT_EQ(line > load, admob);
      break;
    }
    case Row::LoadSuccessLog: {
      LaunchWith(c.net, false);
      Run(2);
      // Straight to the engine's log, not through the facade's.
      auto lines =
          LinesStartingWith(std::string(kDirect) + "Admob App open ad loaded with response : ");
      EXPECT_EQ(lines.size(), admob ? 1u : 0u);
      break;
    }
    case Row::CloseInSplash: {
      LaunchWith(c.net, true);
      Run(2);
      // Fixes the starting point: the ad is up, the menu is not active and the start-up time was
      // sent once. A second event can then be put down to the close.
      ASSERT_EQ(OpenShows(c.net), 1u);
      ASSERT_FALSE(MenuActivatedAt().has_value());
      ASSERT_EQ(Events("SDKStartTime").size(), 1u);
      user().userClose();
      Run(0.5);
      // The AdMob close lets the menu through again and sends the start-up time again.
      EXPECT_EQ(Events("SDKStartTime").size(), admob ? 2u : 1u);
      EXPECT_EQ(CountLine("Call sent to Show MainMenu "), admob ? 2u : 1u);
      break;
    }
    case Row::CloseLog: {
      LaunchWith(c.net, true);
      Run(2);
      user().userClose();
      Run(0.5);
      // The trailing "if" and "else" name two different log lines. MAX's close writes the first,
      // AdMob's writes neither.
      EXPECT_EQ(CountLine("Setting LAST at HandleAdDidDismissFullScreenContent if "),
                admob ? 0u : 1u);
      EXPECT_EQ(CountLine("Setting LAST at HandleAdDidDismissFullScreenContent else "), 0u);
      break;
    }
  }
}

// Pairs each of the ten rows with both networks, AdMob first, which makes twenty cases.
std::vector<DiffCase> AllRows() {
  const std::pair<const char*, Row> rows[] = {{"HeldAd", Row::HeldAd},
                                              {"Subscriptions", Row::Subscriptions},
                                              {"MaxSettingsWaiting", Row::MaxSettingsWaiting},
                                              {"MaxSettingsNotWaiting", Row::MaxSettingsNotWaiting},
                                              {"MainThreadDelivery", Row::MainThreadDelivery},
                                              {"LaunchLoadMark", Row::LaunchLoadMark},
                                              {"LoadRequestLog", Row::LoadRequestLog},
                                              {"LoadSuccessLog", Row::LoadSuccessLog},
                                              {"CloseInSplash", Row::CloseInSplash},
                                              {"CloseLog", Row::CloseLog}};
  std::vector<DiffCase> out;
  for (const auto& [name, row] : rows) {
    out.push_back({name, row, 2});
    out.push_back({name, row, 1});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Rows, DifferencesTest, ::testing::ValuesIn(AllRows()),
                         [](const auto& info) {
                           // Joins row and network, as in "HeldAdAdmob". GoogleTest needs these
                           // names to be unique and made of letters, digits or underscores.
                           return std::string(info.param.name) +
                                  (info.param.net == 2 ? "Admob" : "Max");
                         });

}  // namespace
