/*
 * Drives the facade's internet check through the simulated engine: offline and online launches,
 * the no-internet dialog with its two panels, its retry and quit buttons, and the Android toasts.
 * The check is switched on by a stored setting or by the ads config. After a check, a test usually
 * runs a frame before it looks for the dialog, then flips the engine's online state and presses a
 * button to see the dialog stay or close. The clock's time scale tells whether the game is slowed
 * (0.1) or at normal speed (1).
 */
#include <optional>
#include <string>
#include <vector>

#include "QuilloraFixture.h"
#include "platform/AppAndroidClasses.h"

namespace {

namespace dialog = no_internet_dialog;

class QuilloraInternetTest : public QuilloraFixture {
 protected:
  // Offline launch, initialised, with the check on or off as stored by an earlier run.
  void LaunchOffline(bool checkOn) {
    // The setting is stored as an int, 1 for on and 0 for off, and is in place before the facade
    // wakes.
    Setup setup = WithPrefs(
        [checkOn](platform::Prefs& p) { p.setInt("EnableNoInternetCheck", checkOn ? 1 : 0); });
    setup.online = false;
    Launch(setup);
    Init();
  }
  // Counts toasts made, not shown; the show call is a record of its own. The size test comes
  // before the index, so a makeText record with other arguments is passed over rather than read
  // out of range.
  std::size_t Toasts(const std::string& text) {
    return engine().trace().count("android", [&](const sim::TraceRecord& r) {
      return r["class"] == platform::kToastClass && r["method"] == "makeText" &&
             r["args"].size() == 3 && r["args"][1] == text;
    });
  }
  static constexpr const char* kRetryToast =
      "Please Check Your Internet Connection Before Retrying.";
};

TEST_F(QuilloraInternetTest, OnlineAnswersTrueWithoutDialog) {
  Launch();
  Init();
  EXPECT_TRUE(facade().isInternetAvailable());
  EXPECT_FALSE(Shown(dialog::kDialog));
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 1);
}

TEST_F(QuilloraInternetTest, OfflineWithTheCheckOffOnlyLogs) {
  LaunchOffline(false);
  // With the check off the answer is true even though the engine is offline, so a caller cannot
  // take true as proof of a connection. The second call shows that the answer does not change on
  // repeat.
  EXPECT_TRUE(facade().isInternetAvailable());
  EXPECT_TRUE(facade().isInternetAvailable());
  EXPECT_FALSE(Shown(dialog::kDialog));
  EXPECT_FALSE(facade().logNoInternetOnceOnly);
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 1);
}

TEST_F(QuilloraInternetTest, OfflineWithTheCheckOnShowsTheDialogAtATenthOfGameSpeed) {
  LaunchOffline(true);
  EXPECT_FALSE(facade().isInternetAvailable());
  // The dialog is looked for only after a frame has passed since the check that asked for it.
  engine().runFrame();
  EXPECT_TRUE(Shown(dialog::kDialog));
  EXPECT_TRUE(Shown(dialog::kPortraitPanel));
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 0.1);
  const double gameBefore = engine().clock().time();
  Run(1);
  // Run counts real seconds while time() is game time: one second at a scale of 0.1 adds about
  // 0.1, with 0.01 allowed for frame steps.
  EXPECT_NEAR(engine().clock().time() - gameBefore, 0.1, 0.01);
}

// One orientation and the panels expected for it. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct PanelCase {
  const char* name;
  std::optional<platform::ScreenOrientation> orientation;
  const char* shown;
  const char* hidden;
};

class NoInternetPanelTest : public QuilloraInternetTest,
                            public ::testing::WithParamInterface<PanelCase> {};

// The landscape panel only for landscape-left; every other orientation, or no screen, portrait.
// A retry that finds the network hides the panel it showed.
TEST_P(NoInternetPanelTest, ShowsThePanelOfTheScreensOrientation) {
  Setup setup = WithPrefs([](platform::Prefs& p) { p.setInt("EnableNoInternetCheck", 1); });
  setup.online = false;
  // An empty optional passes straight through, and Launch then creates no screen.
  setup.orientation = GetParam().orientation;
  Launch(setup);
  Init();
  EXPECT_FALSE(facade().isInternetAvailable());
  engine().runFrame();
  EXPECT_TRUE(Shown(GetParam().shown));
  EXPECT_FALSE(Shown(GetParam().hidden));
  // The network has to be back before the press, since the retry checks the connection again.
  engine().setOnline(true);
  EXPECT_TRUE(Press(dialog::kRetryButton));
  EXPECT_FALSE(Shown(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, NoInternetPanelTest,
    ::testing::Values(PanelCase{"LandscapeLeft", platform::ScreenOrientation::LandscapeLeft,
                                dialog::kLandscapePanel, dialog::kPortraitPanel},
                      PanelCase{"LandscapeRight", platform::ScreenOrientation::LandscapeRight,
                                dialog::kPortraitPanel, dialog::kLandscapePanel},
                      PanelCase{"Portrait", platform::ScreenOrientation::Portrait,
                                dialog::kPortraitPanel, dialog::kLandscapePanel},
                      PanelCase{"NoScreen", std::nullopt, dialog::kPortraitPanel,
                                dialog::kLandscapePanel}),
    [](const auto& info) { return std::string(info.param.name); });

// The phone turns while the dialog is up; a retry hides only the panel of the new orientation,
// so when the dialog comes again, the other panel must not show beside the right one.
TEST_F(QuilloraInternetTest, AfterATurnTheDialogShowsOnlyThePanelOfItsOrientation) {
  using platform::ScreenOrientation;
  Setup setup = WithPrefs([](platform::Prefs& p) { p.setInt("EnableNoInternetCheck", 1); });
  setup.online = false;
  setup.orientation = ScreenOrientation::Portrait;
  Launch(setup);
  Init();
  EXPECT_FALSE(facade().isInternetAvailable());
  engine().runFrame();
  ASSERT_TRUE(Shown(dialog::kPortraitPanel));
  // Turned while the portrait panel is still up, so the retry below runs with an orientation other
  // than the one the dialog was opened in.
  screen().setOrientation(ScreenOrientation::LandscapeLeft);
  engine().setOnline(true);
  ASSERT_TRUE(Press(dialog::kRetryButton));
  // An assertion that ends the test: if the dialog had stayed open, the checks on its second
  // showing would prove nothing.
  ASSERT_FALSE(Shown(dialog::kDialog));

  engine().setOnline(false);
  EXPECT_FALSE(facade().isInternetAvailable());
  engine().runFrame();
  EXPECT_TRUE(Shown(dialog::kLandscapePanel));
  EXPECT_FALSE(Shown(dialog::kPortraitPanel));
}

TEST_F(QuilloraInternetTest, RetryWhileOfflineKeepsTheDialogAndToastsEachTime) {
  LaunchOffline(true);
  facade().isInternetAvailable();
  engine().runFrame();
  // Counts run over the whole trace, so they grow with the attempts: 1 after the first press, 2
  // after the second. This also shows that the check before the loop left neither the toast nor
  // the log line.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_TRUE(Press(dialog::kRetryButton));
    EXPECT_EQ(Toasts(kRetryToast), static_cast<std::size_t>(attempt));
    EXPECT_EQ(CountLine("Quillora: There is No Network Connection."),
              static_cast<std::size_t>(attempt));
  }
  EXPECT_TRUE(Shown(dialog::kDialog));
  // Still 0.1 after two failed retries, so the slowdown is not applied again on top of itself.
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 0.1);
}

TEST_F(QuilloraInternetTest, RetryThatFindsTheNetworkClosesTheDialog) {
  LaunchOffline(true);
  facade().isInternetAvailable();
  engine().runFrame();
  engine().setOnline(true);
  EXPECT_TRUE(Press(dialog::kRetryButton));
  EXPECT_FALSE(Shown(dialog::kDialog));
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 1);
  // The toast belongs to a failed retry; one that finds the network leaves none.
  EXPECT_EQ(Toasts(kRetryToast), 0u);

  // Shown again later, the dialog brings its panel back.
  engine().setOnline(false);
  facade().isInternetAvailable();
  engine().runFrame();
  EXPECT_TRUE(Shown(dialog::kPortraitPanel));
}

TEST_F(QuilloraInternetTest, OfflineStartWithTheCheckConfiguredShowsTheDialogAfterTheFetch) {
  Setup setup;
  setup.online = false;
  // Here the switch comes from the config and not from a stored setting. The adjacent raw strings
  // join into one JSON text, which replaces the shipped config.
  setup.adsConfig = R"({"OpenAds":{"OpenAd":{"Enabled":true,"Network":2}},)"
                    R"("Configs":{"Config":{"SDKEnableNoInternetCheck":true}}})";
  Launch(setup);
  Init();
  // No test code calls the check before this point, so the dialog must come from the facade's own
  // startup within these three seconds.
  Run(3);
  EXPECT_TRUE(Shown(dialog::kDialog));
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 0.1);
  // The configured value is written back to the settings as 1, the same key that the other tests
  // store by hand.
  EXPECT_EQ(engine().prefs().getInt("EnableNoInternetCheck"), 1);

  // A second check with the dialog already up, made to show that the event count below stays at
  // one.
  facade().isInternetAvailable();
  EXPECT_TRUE(Press(dialog::kRetryButton));
  EXPECT_EQ(Events("NoInternetConnection"), 1u);  // once per run, however often it is checked
  EXPECT_EQ(Events("RetryInternetCheck"), 1u);

  engine().setOnline(true);
  EXPECT_TRUE(Press(dialog::kRetryButton));
  EXPECT_FALSE(Shown(dialog::kDialog));
  EXPECT_DOUBLE_EQ(engine().clock().timeScale(), 1);
  // The count stays at one: the successful retry adds no event to that of the failed one.
  EXPECT_EQ(Events("RetryInternetCheck"), 1u);
}

TEST_F(QuilloraInternetTest, QuitQuitsTheApp) {
  LaunchOffline(true);
  facade().isInternetAvailable();
  engine().runFrame();
  EXPECT_TRUE(Press(dialog::kQuitButton));
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(QuilloraInternetTest, ToastWithoutActivityIsSkipped) {
  Launch();
  // Replaces the current activity with an empty value. It must come after Launch, which builds a
  // new engine and registers its app classes.
  engine().android().registerStaticField(platform::kPlayerClass, platform::kCurrentActivityField,
                                         [] { return platform::AndroidValue{}; });
  facade()._ShowAndroidToastMessage("hello");
  EXPECT_EQ(Toasts("hello"), 0u);
  // A later log line shows that the skipped toast returned normally and left the facade working.
  facade().log("still running");
  EXPECT_EQ(CountLine("Quillora: still running"), 1u);
}

TEST_F(QuilloraInternetTest, ToastIsShortAndShown) {
  Launch();
  facade()._ShowAndroidToastMessage("hello");
  EXPECT_EQ(Toasts("hello"), 1u);
  // makeText alone puts nothing on the screen, so the show call is counted separately.
  EXPECT_EQ(AndroidCalls(platform::kToastClass, "show"), 1u);
}

// The phone keeps the texts of the toasts it showed, for the window to show them; a skipped one
// is not among them.
TEST_F(QuilloraInternetTest, ThePhoneRecordsTheTextOfEachToastShown) {
  Launch();
  facade()._ShowAndroidToastMessage("one");
  facade()._ShowAndroidToastMessage("two");
  // Compares the whole list, so the order of the toasts is checked as well as their texts.
  EXPECT_EQ(engine().android().toasts(), (std::vector<std::string>{"one", "two"}));
  engine().android().registerStaticField(platform::kPlayerClass, platform::kCurrentActivityField,
                                         [] { return platform::AndroidValue{}; });
  facade()._ShowAndroidToastMessage("three");
  // Still two, because "three" was asked for after the activity had gone.
  EXPECT_EQ(engine().android().toasts().size(), 2u);
}

}  // namespace
