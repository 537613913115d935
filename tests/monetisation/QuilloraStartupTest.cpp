/*
 * Checks what the facade does from launch through SDK initialisation. A launch runs the start
 * step, which resets the public switches, so a test that needs another value sets it on the facade
 * after Launch and before Init. Results are read back from the facade's fields, the stored
 * preferences, the log lines and the simulator's trace. Tests that loop over cases launch anew for
 * each one, because initialisation takes effect once per launch.
 */
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

#include "QuilloraFixture.h"
#include "platform/AppAndroidClasses.h"

namespace {

class QuilloraStartupTest : public QuilloraFixture {
 protected:
  static sim::SimConsentOptions Denied() {
    sim::SimConsentOptions o;
    o.canRequestAds = false;
    return o;
  }
};

// Uses plain TEST because it needs an engine without a facade. The instance pointer is shared by
// the whole test program, so the first check also needs earlier tests to have left it null.
TEST(QuilloraInstanceTest, IsNoneBeforeAnyFacadeExists) {
  EXPECT_EQ(Quillora::Instance(), nullptr);
  sim::SimEngine engine;
  engine.createObject("Empty");
  EXPECT_EQ(Quillora::Instance(), nullptr);
}

TEST_F(QuilloraStartupTest, FacadeIsRememberedAndSurvivesSceneLoads) {
  Launch();
  ASSERT_NE(Quillora::Instance(), nullptr);
  EXPECT_TRUE(facade().gameObject().survivesSceneLoad());
  EXPECT_EQ(facade().currentActiveSceneName, kSplash);
}

TEST_F(QuilloraStartupTest, SessionNumberCountsLaunchesOfOneInstallation) {
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("quillora-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The directory outlives each Launch, so the second launch finds the number stored by the first.
  // Clearing it beforehand matters too: leftovers of an aborted run with the same seed would make
  // the first number higher than 1.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (int launch = 1; launch <= 2; ++launch) {
    Setup setup;
    setup.dataDir = dir;
    Launch(setup);
    EXPECT_EQ(facade().getSessionNumber(), launch);
    EXPECT_EQ(engine().prefs().getInt("SDKsessionNumber"), launch);
    EXPECT_EQ(CountLine("Quillora: User Session No is " + std::to_string(launch)), 1u);
  }
  // The engine goes first, so that it cannot write to the directory after its removal.
  Shutdown();
  std::filesystem::remove_all(dir);
}

// A count at the top of the range (a damaged or edited settings file) does not wrap round.
TEST_F(QuilloraStartupTest, SessionNumberAtTheTopOfTheRangeStaysThere) {
  // With a 32-bit int this is 2147483647. Adding one would be signed overflow, which is undefined
  // behaviour in C++, so the count has to stop here.
  constexpr int kTop = std::numeric_limits<int>::max();
  Launch(WithPrefs([](platform::Prefs& p) { p.setInt("SDKsessionNumber", kTop); }));
  EXPECT_EQ(facade().getSessionNumber(), kTop);
  EXPECT_EQ(engine().prefs().getInt("SDKsessionNumber"), kTop);
  EXPECT_EQ(CountLine("Quillora: User Session No is " + std::to_string(kTop)), 1u);
}

TEST_F(QuilloraStartupTest, StartValuesReplaceTheLocalConfiguration) {
  // The local Configs record says the opposite of every start value; the start step resets them.
  Setup setup;
  setup.adsConfig =
      R"({"OpenAds":{"OpenAd":{"Enabled":true,"Network":2}},"Configs":{"Config":{)"
      R"("SDKDoubleBannerAds":true,"SDKEnableNoInternetCheck":true,"SDKEnableQualityControl":false,)"
      R"("SDK_adTimerInter":44,"SDKEnableFirebaseLogs":false,"UserReviewLevelNo":9,)"
      R"("SDKmaxWaitToShowOpenAd":5,"SDKTestMode":true,"SDKEnableForceUpdate":false}}})";
  Launch(setup);
  EXPECT_FALSE(facade().DoubleBannerAds);
  EXPECT_FALSE(facade().EnableNoInternetCheck);
  EXPECT_TRUE(facade().EnableQualityControl);
  EXPECT_EQ(facade().adTimerInter, 0);
  EXPECT_TRUE(facade().enableFirebaseLogs);
  EXPECT_EQ(facade().UserReviewLevelNo, 3);
  EXPECT_FLOAT_EQ(facade().maxWaitToShowOpenAd, 10);
  EXPECT_FALSE(facade().isTestModeEnabled);
  EXPECT_TRUE(facade().EnableForceUpdate);
  EXPECT_FALSE(facade().AdsSDKInitialized);
  EXPECT_FALSE(facade().SDKInitCallSent);
  EXPECT_FALSE(facade().AdShowingAtTheMoment);
  ASSERT_TRUE(facade().SDKStartTime.has_value());
  // The start time is taken from the simulated clock and not from the machine's, which is why an
  // exact comparison in milliseconds works.
  EXPECT_EQ(facade().SDKStartTime->time_since_epoch().count(), engine().options().utcStartMillis);
}

TEST_F(QuilloraStartupTest, LogSwitchPrintsTheDisabledLineOnceEver) {
  Launch();
  // Drops the launch's own lines, since the list at the end is compared as a whole.
  engine().trace().clear();
  facade().EnableLogs = false;
  facade().log("first");
  facade().log("second");
  facade().EnableLogs = true;
  facade().log("third");
  facade().EnableLogs = false;
  facade().log("fourth");
  // Four messages give two lines. "first" is replaced by the disabled line, "second" is dropped,
  // "third" passes, and "fourth" is dropped without a new disabled line although logging was on in
  // between.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Quillora: All Logs are Disabled", "Quillora: third"}));
}

TEST_F(QuilloraStartupTest, InitialisationRunsOnceAndBypassesTheLogSwitch) {
  Launch();
  facade().EnableLogs = false;
  Init();
  // Not zero even with the switch off, as the version line checked below shows.
  const auto linesAfterFirst = LogLines().size();
  Init();
  EXPECT_EQ(LogLines().size(), linesAfterFirst);  // the second call logs nothing
  EXPECT_EQ(CountLine("SDK VERSION: Quilloras_4.3"), 1u);
  EXPECT_EQ(AndroidCalls("QualityControl", "create"), 1u);
  EXPECT_EQ(AndroidCalls("QualityControl", "start"), 1u);
  EXPECT_TRUE(facade().AdsSDKInitialized);
  EXPECT_TRUE(facade().SDKInitCallSent);
}

// With Firebase ready by then, the initialisation reports the layer's version.
TEST_F(QuilloraStartupTest, InitialisationSendsTheLayersVersionOnceFirebaseIsReady) {
  Launch();
  manager().InitializeFirebase();
  engine().runFor(2);
  // Stops here if Firebase is not ready, because a missing event below would then say nothing
  // about Init.
  ASSERT_TRUE(manager().isFirebaseOkToUse());
  Init();
  // The parameters are compared as one whole object, so an extra or a missing parameter makes the
  // count 0.
  const auto sent = engine().trace().count("analytics", [](const sim::TraceRecord& r) {
    return r["service"] == "firebase" && r["name"] == "SDKInfo" &&
           r["params"] == nlohmann::json{{"Version", "Quilloras_4.3"}};
  });
  EXPECT_EQ(sent, 1u);
}

TEST_F(QuilloraStartupTest, QualityControlOffLeavesTheClassAlone) {
  Launch();
  // Set after Launch, since the start step has just turned this switch on.
  facade().EnableQualityControl = false;
  Init();
  EXPECT_EQ(AndroidCalls(platform::kQualityControlClass, "create"), 0u);
  EXPECT_EQ(CountLine("Quillora: QC Started"), 0u);
}

TEST_F(QuilloraStartupTest, MissingQualityControlClassIsLoggedNotThrown) {
  Launch();
  // A throwing create stands for an absent class. The started line must then be missing, while the
  // initialisation still reaches the point where AdsSDKInitialized is set.
  engine().android().registerStatic(platform::kQualityControlClass, "create",
                                    [](const platform::AndroidArgs&) -> platform::AndroidValue {
                                      throw platform::AndroidError("no such class");
                                    });
  EXPECT_NO_THROW(Init());
  EXPECT_EQ(CountLine("Quillora: QC Started"), 0u);
  EXPECT_TRUE(facade().AdsSDKInitialized);
}

TEST_F(QuilloraStartupTest, InitialisationCallbackRunsOnlyWithABannerRequest) {
  struct Case {
    bool bannerOnInit;
    bool bannerBeforeInit;
    int callbacks;
  };
  // Either flag alone is enough for one callback. After Init bannerCalledBeforeInit is false in
  // all three cases, so an early banner request is used up by the first initialisation.
  for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
    SCOPED_TRACE(testing::Message() << c.bannerOnInit << c.bannerBeforeInit);
    Launch();
    int calls = 0;
    facade().setSDKInitCallback([&calls] { ++calls; });
    facade().EnableBannerOnInit = c.bannerOnInit;
    facade().bannerCalledBeforeInit = c.bannerBeforeInit;
    Init();
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_FALSE(facade().bannerCalledBeforeInit);
  }
}

// The game's initialisation code throws: logged, and the initialisation goes on to its end.
TEST_F(QuilloraStartupTest, AFailingInitialisationCallbackIsCaughtAndLogged) {
  Launch();
  facade().setSDKInitCallback([] { throw std::runtime_error("game not ready"); });
  facade().EnableBannerOnInit = true;
  EXPECT_NO_THROW(Init());
  EXPECT_EQ(CountLine("Quillora: Exception Helper Message: SDK initialisation callback failed."),
            1u);
  // This line comes from a later step than the callback, so finding it shows that the exception
  // did not cut the rest short.
  EXPECT_EQ(CountLine("Quillora: Internet Check Value is False"), 1u);
}

TEST_F(QuilloraStartupTest, NoInternetCheckFollowsTheStoredValueAtInitialisation) {
  struct Case {
    int stored;  // -1: absent
    bool expected;
  };
  // Only a stored 1 switches the check on. A stored 2 gives false, just like 0 and an absent key,
  // so the number is not read as a general truth value.
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    Launch(WithPrefs([&c](platform::Prefs& p) {
      if (c.stored >= 0) p.setInt("EnableNoInternetCheck", c.stored);
    }));
    EXPECT_FALSE(facade().EnableNoInternetCheck);  // reset by the start step
    Init();
    EXPECT_EQ(facade().EnableNoInternetCheck, c.expected);
    EXPECT_EQ(CountLine(std::string("Quillora: Internet Check Value is ") +
                        (c.expected ? "True" : "False")),
              1u);
  }
}

TEST_F(QuilloraStartupTest, TrackingStatusStartsFirebaseUnlessItIs100) {
  // Of these, 100 leaves Firebase unstarted, while 0 and 3 both start it.
  for (const int status : {100, 0, 3}) {
    SCOPED_TRACE(status);
    Launch(WithConsent(Denied()));
    Run(1);
    facade().ATTStatusRecieved(status);
    engine().runFrame();
    Run(1);
    EXPECT_EQ(manager().isFirebaseOkToUse(), status != 100);
    // Expected for all three statuses, so 100 skips Firebase and not the rest of the handling.
    EXPECT_EQ(CountLine("Quillora: ByeBrew Initiated..."), 1u);
  }
}

}  // namespace
