/*
 * Checks which events the manager sends to a simulated Firebase, with which parameters and in what
 * order, and which log line goes with each outcome. Received events are flattened to text by
 * Describe and compared with expected text, which AdData builds for ad events. Case tables pair an
 * operation with its expected result and run against a started manager, counting events before and
 * after the call. Level number and type are kept by the manager between calls, so tests either
 * rely on that or reset it. Other tests cover the on/off switches, failures, lifetime-value
 * payments and an unavailable Firebase.
 */
#include <fmt/format.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FirebaseFixture.h"

namespace {

using FM = FirebaseManager;

// "name{param=s:text, param=i:1, param=d:2.5}" for every event Firebase received.
std::string Describe(const sim::SimFirebaseAnalytics::Event& event) {
  // The type letter in the result keeps apart values that would print alike, such as the text "7"
  // (s:7) and the number 7 (i:7).
  std::string out = event.name + "{";
  for (std::size_t i = 0; i < event.parameters.size(); ++i) {
    const auto& p = event.parameters[i];
    out += (i ? ", " : "") + p.name + "=";
    // A parameter's value is a variant, and the lambda is compiled once for each type it can hold.
    // The branch is chosen at compile time, so text is never handed to the number formatting;
    // whatever is neither text nor double gets the integer mark.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            out += "s:" + v;
          } else if constexpr (std::is_same_v<T, double>) {
            out += fmt::format("d:{}", v);
          } else {
            out += fmt::format("i:{}", v);
          }
        },
        p.value);
  }
  return out + "}";
}

std::string AdData(const std::string& status, const std::string& placeholder,
                   const std::string& level, const std::string& source, const std::string& net,
                   const std::string& unit, const std::string& currency, const std::string& value,
                   const std::string& levelType, const std::string& format) {
  // LevelNo is listed twice because the event really carries it twice, so the level argument is
  // used for both. The value has no type letter of its own here: callers pass it with one, as it
  // is "s:N.A" without a payment and, for example, "d:2.5" with one. Doubled braces print as
  // single ones.
  return fmt::format(
      "{}{{Placeholder=s:{}, LevelNo=i:{}, AdSource=s:{}, AdPlatform=s:{}, AdUnitName=s:{}, "
      "Currency=s:{}, value={}, LevelNo=i:{}, LevelType=s:{}, AdFormat=s:{}}}",
      status, placeholder, level, source, net, unit, currency, value, level, levelType, format);
}

// The "MREC" text is the network's own name for the format. Events are expected to carry the name
// of the AdFormats argument instead, such as "MedRect".
const MaxAdInfo kMaxInfo{"AppLovin", "max-unit-7", "MREC", 0.0125};

// A labelled call that takes the manager as an argument, so one table entry can be run against
// different managers.
struct Operation {
  const char* label;
  std::function<void(FM&)> call;
};

class FirebaseEventsTest : public FirebaseFixture {
 protected:
  // Both switches are turned on so that requests and banner data are not held back; tests about
  // the switches turn them off themselves. Clearing the trace last removes the start-up log lines
  // from later counts.
  void SetUp() override {
    LaunchAndStart();
    manager().logAdRequests = true;
    manager().logBannerAdData = true;
    ClearTrace();
  }
  // Lists all events received since the launch in sending order, so a test can compare by index.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& e : firebase().analytics().events()) out.push_back(Describe(e));
    return out;
  }
  // Taken just before a call: the event list grows over a whole test, so cases in a loop compare
  // the growth and not the total.
  std::size_t SentBefore() { return firebase().analytics().events().size(); }
};

// Runs each operation twice: on a manager that has not started, which must send nothing, and on
// the started one, which must send exactly one event.
TEST_F(FirebaseEventsTest, EachOperationSendsItsEventAndParametersInOrder) {
  struct Case {
    Operation op;
    std::string event;
    std::string line;
  };
  // An empty string value still sends the event, but without the parameter: "Gun{}". That case
  // leaves its log line empty, which skips the line check.
  const Case cases[] = {
      {{"plain", [](FM& m) { m.logEvent("MainMenu"); }},
       "MainMenu{}",
       "Quillora: FBEvent Loged: MainMenu"},
      {{"string", [](FM& m) { m.logEventWithStringValueParameter("SDKInfo", "Version", "v4"); }},
       "SDKInfo{Version=s:v4}",
       "Quillora: FBEvent Loged Parameterized: SDKInfo Version v4"},
      {{"string empty", [](FM& m) { m.logEventWithStringValueParameter("Gun", "Name", ""); }},
       "Gun{}",
       ""},
      {{"int", [](FM& m) { m.logEventWithIntValueParameter("SDKStartTime", "Seconds", 7); }},
       "SDKStartTime{Seconds=i:7}",
       "Quillora: FBEvent Loged Parameterized: SDKStartTime Seconds 7"},
      {{"admob request",
        [](FM& m) {
          // A request has no paid value yet, so source, unit, currency and value are all the text
          // "N.A".
          m.logAdmobData(FM::AdStatus::AdRequest, FM::AdFormats::Interestitial,
                         Placeholders::GamePlay, std::nullopt);
        }},
       AdData("AdRequest", "GamePlay", "-1", "N.A", "Admob", "N.A", "N.A", "s:N.A", "Default",
              "Interestitial"),
       "Quillora: Admob Ad Data Log to Firebase Successful for event AdRequest"},
      {{"admob paid",
        [](FM& m) {
          // 2,500,000 micros / 1,000,000 = 2.5, sent as a number. Source and unit stay "N.A"
          // because the paid value does not contain them.
          m.logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::RewardedVideo, Placeholders::Reward,
                         AdmobPaidValue{2500000, "USD"});
        }},
       AdData("AdPaid", "Reward", "-1", "N.A", "Admob", "N.A", "USD", "d:2.5", "Default",
              "RewardedVideo"),
       "Quillora: Admob Ad Data Log to Firebase Successful for event AdPaid"},
      {{"max request",
        [](FM& m) {
          // Unlike the AdMob request, this one reports "USD" even without a payment, and its
          // placeholder comes out as "N.A" although Menu was passed.
          m.logMaxAdData(FM::AdStatus::AdRequest, FM::AdFormats::Banner, Placeholders::Menu,
                         std::nullopt);
        }},
       AdData("AdRequest", "N.A", "-1", "N.A", "Max", "N.A", "USD", "s:N.A", "Default", "Banner"),
       "Quillora: Max Request Data Log Successful to Firebase with Event AdRequest"},
      {{"max failed to show with info",
        [](FM& m) {
          // Info is supplied here, yet this status is reported like a request: placeholder,
          // source, unit and value are all "N.A".
          m.logMaxAdData(FM::AdStatus::AdFailedToShow, FM::AdFormats::Interestitial,
                         Placeholders::GamePlay, kMaxInfo);
        }},
       AdData("AdFailedToShow", "N.A", "-1", "N.A", "Max", "N.A", "USD", "s:N.A", "Default",
              "Interestitial"),
       "Quillora: Max Request Data Log Successful to Firebase with Event AdFailedToShow"},
      {{"max paid",
        [](FM& m) {
          // A payment does use the info: source, unit and the value 0.0125 come from it, and the
          // placeholder is kept.
          m.logMaxAdData(FM::AdStatus::AdPaid, FM::AdFormats::MedRect, Placeholders::Menu,
                         kMaxInfo);
        }},
       AdData("AdPaid", "Menu", "-1", "AppLovin", "Max", "max-unit-7", "USD", "d:0.0125", "Default",
              "MedRect"),
       "Quillora: Max Request Data Log Successful to Firebase with Event AdPaid"},
      {{"level",
        [](FM& m) {
          // Changes the manager's level context to Boss and 4, which would leak into the power-up
          // case below without the reset in the loop.
          m.logLevelProgression(FM::LevelStatus::LevelFailed, FM::LevelType::Boss, 4,
                                FM::LevelFailReason::OutOfTime);
        }},
       "LevelFailed{LevelType=s:Boss, LevelNo=i:4, LevelFailReason=s:OutOfTime}",
       "Quillora: ProgressionEvent::LevelFailed:Boss:4: OutOfTime"},
      {{"power-up", [](FM& m) { m.logPowerUpUsage(FM::PowerUpNames::PowerUp10, "Shield"); }},
       "PowerUpUsed{LevelType=s:Default, LevelNo=i:-1, StandardPowerUpName=s:PowerUp10, "
       "GamePowerUpName=s:Shield}",
       "Quillora: PowerUp Used::: PowerUp10:::ShieldLevelNo:-1LevelType:Default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op.label);
    FM fresh;  // level context at its start values
    // The new manager gets the working links but has not been started. Its refusal to send
    // therefore comes from its own readiness and not from a missing Firebase.
    fresh.setLinks(manager().links());
    fresh.logAdRequests = fresh.logBannerAdData = true;
    facade().setFirebaseManager(&fresh);
    ClearTrace();
    const std::size_t before = SentBefore();
    // Not ready: a fresh manager drops it; ready it is sent.
    c.op.call(fresh);
    // Asserted, since an event from the unstarted manager would also spoil the count after the
    // second call.
    ASSERT_EQ(SentBefore(), before);
    // Removes the lines logged by the refused call, so the line count below covers only the call
    // on the started manager.
    ClearTrace();
    FirebaseManager& ready = manager();
    // Puts the level context back to its start values on every pass. The expected texts contain -1
    // and "Default", which hold only if an earlier level case has left nothing behind.
    ready.currentLevelNumber = -1;
    ready.currentLevelType = ready.currentLevelStatus = "Default";
    c.op.call(ready);
    ASSERT_EQ(SentBefore(), before + 1);
    EXPECT_EQ(Describe(firebase().analytics().events().back()), c.event);
    if (!c.line.empty()) {
      EXPECT_EQ(CountLine(c.line), 1u);
    }
  }
}

// The event has ten parameters with LevelNo among them twice, while a JSON object holds a key
// once. The trace must show nine keys, with LevelNo in the place of its first appearance.
TEST_F(FirebaseEventsTest, RepeatedLevelNoKeepsItsPlaceInTheTrace) {
  manager().logAdmobData(FM::AdStatus::AdClick, FM::AdFormats::Banner, Placeholders::Menu,
                         std::nullopt);
  const auto records = engine().trace().ofType("analytics");
  // Ensures that there is a record before the first one is read.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["service"], "firebase");
  EXPECT_EQ(records[0]["name"], "AdClick");
  std::vector<std::string> keys;
  for (const auto& [key, value] : records[0]["params"].items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Placeholder", "LevelNo", "AdSource", "AdPlatform",
                                      "AdUnitName", "Currency", "value", "LevelType", "AdFormat"}));
}

TEST_F(FirebaseEventsTest, LevelContextTravelsWithLaterAdAndPowerUpEvents) {
  // Sets the context that the next two calls are expected to pick up: neither is given a level,
  // yet both must report Puzzle and 12.
  manager().logLevelProgression(FM::LevelStatus::LevelStart, FM::LevelType::Puzzle, 12,
                                FM::LevelFailReason::NotApplicable);
  manager().logAdmobData(FM::AdStatus::AdClick, FM::AdFormats::OpenAd, Placeholders::Default,
                         std::nullopt);
  manager().logPowerUpUsage(FM::PowerUpNames::PowerUp1, "Magnet");
  EXPECT_EQ(manager().currentLevelStatus, "LevelStart");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1], AdData("AdClick", "Default", "12", "N.A", "Admob", "N.A", "N.A", "s:N.A",
                            "Puzzle", "OpenAd"));
  EXPECT_EQ(sent[2],
            "PowerUpUsed{LevelType=s:Puzzle, LevelNo=i:12, StandardPowerUpName=s:PowerUp1, "
            "GamePowerUpName=s:Magnet}");
}

// A failure after the event was sent (here the lifetime-value hand-off) is caught and logged;
// the AdMob line names the status as well.
TEST_F(FirebaseEventsTest, AFailingLifetimeValueHandOffIsCaughtAndLogged) {
  // Works on a copy of the links so that only the lifetime-value function is replaced and Firebase
  // stays connected. The changed set is then handed back to the manager.
  FirebaseManagerLinks links = manager().links();
  links.updateUserLevelLTV = [](double, const std::string&) {
    throw std::runtime_error("store failed");
  };
  manager().setLinks(std::move(links));
  manager().logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Interestitial, Placeholders::GamePlay,
                         AdmobPaidValue{333333, "EUR"});
  manager().logMaxAdData(FM::AdStatus::AdPaid, FM::AdFormats::RewardedVideo, Placeholders::Reward,
                         kMaxInfo);
  // The exception text and the status run together without a separator, giving "failedAdPaid". The
  // Max line ends with the exception text.
  EXPECT_EQ(
      CountLine("Quillora: Firebasebase Exception while logging AdmobData store failedAdPaid"), 1u);
  EXPECT_EQ(CountLine("Quillora: Firebasebase Exception while logging MaxData store failed"), 1u);
  // Both events were received although the hand-off threw, which shows that sending comes before
  // it.
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(FirebaseEventsTest, PaymentsReachLifetimeValueInSinglePrecision) {
  manager().logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Interestitial, Placeholders::GamePlay,
                         AdmobPaidValue{333333, "EUR"});
  manager().logMaxAdData(FM::AdStatus::AdPaid, FM::AdFormats::RewardedVideo, Placeholders::Reward,
                         kMaxInfo);
  // A click with the same info must not count as a payment, so two hand-offs are expected from the
  // three calls.
  manager().logMaxAdData(FM::AdStatus::AdClick, FM::AdFormats::RewardedVideo, Placeholders::Reward,
                         kMaxInfo);
  ASSERT_EQ(ltvPayments_.size(), 2u);
  // 333,333 micros / 1,000,000 is 0.333333, which a float cannot hold exactly. Widening the float
  // back to double gives a slightly different number from the double 0.333333, so comparing with
  // that literal would fail.
  EXPECT_EQ(ltvPayments_[0].value, static_cast<double>(0.333333f));
  EXPECT_EQ(ltvPayments_[0].format, "Interestitial");
  EXPECT_EQ(ltvPayments_[1].value, static_cast<double>(0.0125f));
  EXPECT_EQ(ltvPayments_[1].format, "RewardedVideo");
  // Index 6 is the value, after Placeholder, LevelNo, AdSource, AdPlatform, AdUnitName and
  // Currency. The event must carry the same rounded number as the lifetime-value hand-off.
  const auto& paid = firebase().analytics().events()[0].parameters[6];
  EXPECT_EQ(std::get<double>(paid.value), static_cast<double>(0.333333f));
}

TEST_F(FirebaseEventsTest, SwitchesAndBadCallsSendNothingAndSayWhy) {
  // The setup step is separate from the call so that it can change the facade or the manager after
  // the switches have been put back on.
  struct Case {
    const char* label;
    std::function<void(Quillora&, FM&)> configure;
    std::function<void(FM&)> call;
    std::string line;
  };
  auto maxBannerPaid = [](FM& m) {
    m.logMaxAdData(FM::AdStatus::AdPaid, FM::AdFormats::Banner, Placeholders::Menu, kMaxInfo);
  };
  const Case cases[] = {
      {"max request, requests off", [](Quillora&, FM& m) { m.logAdRequests = false; },
       [](FM& m) {
         m.logMaxAdData(FM::AdStatus::AdRequest, FM::AdFormats::Interestitial,
                        Placeholders::GamePlay, std::nullopt);
       },
       "Quillora: Not logging ADREQUESTS to FB"},
      {"max banner paid, banner data off", [](Quillora&, FM& m) { m.logBannerAdData = false; },
       maxBannerPaid, "Quillora: Not logging BannerAd Data to FB"},
      {"admob, firebase logs off", [](Quillora& q, FM&) { q.enableFirebaseLogs = false; },
       [](FM& m) {
         // A payment is used on purpose: with Firebase logs off, neither the event nor the
         // lifetime-value hand-off may happen.
         m.logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Banner, Placeholders::Menu,
                        AdmobPaidValue{1000, "USD"});
       },
       "Firebase Custom Logs are Disabled. No Custom event will be logged."},
      {"power-up, firebase logs off", [](Quillora& q, FM&) { q.enableFirebaseLogs = false; },
       [](FM& m) { m.logPowerUpUsage(FM::PowerUpNames::PowerUp2, "x"); },
       "Firebase Custom Logs are Disabled. No Custom event will be logged."},
      {"max click without info", [](Quillora&, FM&) {},
       [](FM& m) {
         // Requests may come without info, but a click may not, so the call is refused with a line
         // of its own.
         m.logMaxAdData(FM::AdStatus::AdClick, FM::AdFormats::MedRect, Placeholders::Menu,
                        std::nullopt);
       },
       "Quillora: Critical Issue Found, Max Data is Null and AdStatus is no Requesting. Check "
       "Integration."},
      {"empty event name", [](Quillora&, FM&) {}, [](FM& m) { m.logEvent(""); },
       "Quillora: Firebasebase Exception while logging Event the event name is empty"},
      {"empty int event name", [](Quillora&, FM&) {},
       [](FM& m) { m.logEventWithIntValueParameter("", "n", 1); },
       "Quillora: Firebasebase Exception while logging Event Int Param the event name is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Turns every switch back on before the case's own setup. Otherwise a switch turned off by one
    // case would still be off in the next, and the wrong line would be logged.
    facade().enableFirebaseLogs = true;
    manager().logAdRequests = manager().logBannerAdData = true;
    c.configure(facade(), manager());
    ClearTrace();
    const std::size_t before = SentBefore();
    // Counted separately from events, since a refused payment must not reach lifetime value
    // either.
    const std::size_t ltvBefore = ltvPayments_.size();
    c.call(manager());
    EXPECT_EQ(SentBefore(), before);
    EXPECT_EQ(ltvPayments_.size(), ltvBefore);
    EXPECT_EQ(CountLine(c.line), 1u);
  }
}

// Shows the limits of the switches. An AdMob banner request goes out with both manager switches
// off, a Max click on a MedRect is neither a request nor a banner, and a plain event ignores the
// facade's Firebase switch.
TEST_F(FirebaseEventsTest, SwitchesThatDoNotApply) {
  manager().logAdRequests = false;
  manager().logBannerAdData = false;
  facade().enableFirebaseLogs = true;
  manager().logAdmobData(FM::AdStatus::AdRequest, FM::AdFormats::Banner, Placeholders::Menu,
                         std::nullopt);
  manager().logMaxAdData(FM::AdStatus::AdClick, FM::AdFormats::MedRect, Placeholders::Menu,
                         kMaxInfo);
  facade().enableFirebaseLogs = false;
  manager().logEvent("BackToMenu");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  // Only the event name is compared here, as the parameters play no part in these switches.
  EXPECT_TRUE(sent[0].starts_with("AdRequest{"));
  EXPECT_TRUE(sent[1].starts_with("AdClick{"));
  EXPECT_EQ(sent[2], "BackToMenu{}");
}

// ---- Without Firebase every event is dropped with its not-ready line.

class FirebaseMissingTest : public FirebaseFixture {};

TEST_F(FirebaseMissingTest, EveryEventSkippedWithItsNotReadyLine) {
  Setup setup;
  // Makes the dependency check report Firebase as unusable, so the manager goes through its start
  // but never becomes ready.
  setup.firebase.dependencies = "UnavailableOther";
  LaunchAndStart(setup);
  // Both switches are on so that the banner request below is stopped by the missing Firebase and
  // not by a switch.
  manager().logAdRequests = manager().logBannerAdData = true;
  // The simple event calls use the first message; ad, level and power-up calls use the second.
  // Each case names the one it expects.
  const std::string notReady = "Quillora: Firebase is not Ready to use for Analytics.";
  const std::string issues = "Quillora: Firebase has issues cannot log Event.";
  const std::pair<Operation, std::string> cases[] = {
      {{"plain", [](FM& m) { m.logEvent("MainMenu"); }}, notReady},
      {{"string", [](FM& m) { m.logEventWithStringValueParameter("SDKInfo", "Version", "v"); }},
       notReady},
      {{"int", [](FM& m) { m.logEventWithIntValueParameter("SDKStartTime", "Seconds", 1); }},
       notReady},
      {{"admob",
        [](FM& m) {
          m.logAdmobData(FM::AdStatus::AdPaid, FM::AdFormats::Interestitial, Placeholders::GamePlay,
                         AdmobPaidValue{5, "USD"});
        }},
       issues},
      {{"max",
        [](FM& m) {
          m.logMaxAdData(FM::AdStatus::AdRequest, FM::AdFormats::Banner, Placeholders::Menu,
                         std::nullopt);
        }},
       issues},
      {{"level",
        [](FM& m) {
          m.logLevelProgression(FM::LevelStatus::LevelSkip, FM::LevelType::Mode3, 2,
                                FM::LevelFailReason::Collided);
        }},
       issues},
      {{"power-up", [](FM& m) { m.logPowerUpUsage(FM::PowerUpNames::PowerUp5, "Freeze"); }},
       issues},
  };
  for (const auto& [op, line] : cases) {
    SCOPED_TRACE(op.label);
    // The trace is cleared for each case because several cases share a message, and their counts
    // would add up otherwise.
    ClearTrace();
    op.call(manager());
    EXPECT_EQ(CountLine(line), 1u);
  }
  EXPECT_TRUE(firebase().analytics().events().empty());
  // One of the cases is a payment, so this also shows that lifetime value gets nothing while
  // Firebase is unavailable.
  EXPECT_TRUE(ltvPayments_.empty());
}

}  // namespace
