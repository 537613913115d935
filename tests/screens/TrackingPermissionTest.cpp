/*
 * Builds the two tracking-permission screens under the facade and checks which layout each one
 * shows, what the OK button logs and how a tracking status affects the start of Firebase.
 * LaunchScreens makes a new launch for each orientation or status, so flags and log lines start
 * afresh. Each case then looks up objects by name, taps a button or hands a status directly to the
 * dialog.
 */
#include <string>

#include "../monetisation/ReviewFixture.h"
#include "platform/Ui.h"
#include "screens/ATTDialog.h"
#include "screens/TrackingPermissionNames.h"
#include "screens/TrackingPermissionScreensBuilder.h"

namespace {

namespace permission = tracking_permission;
using platform::ScreenOrientation;

class TrackingPermissionTest : public ReviewFixture {
 protected:
  void LaunchScreens(ScreenOrientation orientation) {
    Setup setup;
    setup.screen.orientation = orientation;
    // Kept with the facade: the splash scene's own objects go when the main menu comes.
    setup.extras = [](platform::Engine& e, Quillora& facade, const platform::Screen& screen) {
      TrackingPermissionScreensBuilder::buildATTDialog(e, &facade.gameObject(), &screen);
      TrackingPermissionScreensBuilder::buildCustomATT(e, &facade.gameObject(), &screen);
    };
    Launch(setup);
  }
  bool Shown(const std::string& name) { return engine().findObject(name) != nullptr; }
  ATTDialog& dialog() {
    // Dereferences without a check, so the dialog must be shown.
    return *engine().findObject(permission::kDialog)->getComponent<ATTDialog>();
  }
};

TEST_F(TrackingPermissionTest, EachScreenPicksItsLayoutBeforeItsFirstFrame) {
  struct Case {
    const char* name;
    ScreenOrientation orientation;
    const char* dialogShown;
    const char* dialogHidden;
    const char* customShown;
    const char* customHidden;
  };
  // The two screens follow different rules. The dialog uses its portrait layout only for upright
  // portrait, while the custom screen uses its landscape layout only for LandscapeLeft. Upside
  // down and right side down therefore pair a landscape dialog with a portrait custom screen.
  const Case cases[] = {
      {"portrait", ScreenOrientation::Portrait, permission::kDialogPortrait,
       permission::kDialogLandscape, permission::kCustomPortrait, permission::kCustomLandscape},
      {"upside down", ScreenOrientation::PortraitUpsideDown, permission::kDialogLandscape,
       permission::kDialogPortrait, permission::kCustomPortrait, permission::kCustomLandscape},
      {"left side down", ScreenOrientation::LandscapeLeft, permission::kDialogLandscape,
       permission::kDialogPortrait, permission::kCustomLandscape, permission::kCustomPortrait},
      {"right side down", ScreenOrientation::LandscapeRight, permission::kDialogLandscape,
       permission::kDialogPortrait, permission::kCustomPortrait, permission::kCustomLandscape},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchScreens(c.orientation);
    EXPECT_TRUE(Shown(c.dialogShown));
    EXPECT_FALSE(Shown(c.dialogHidden));
    EXPECT_TRUE(Shown(c.customShown));
    EXPECT_FALSE(Shown(c.customHidden));
  }
}

TEST_F(TrackingPermissionTest, OkWritesToTheLayerLog) {
  for (const auto orientation : {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}) {
    LaunchScreens(orientation);
    auto* ok = engine().findObject(permission::kOkButton);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->getComponent<platform::Button>()->click());
    // Compares the whole list, so the tap must write this line once and nothing else may be logged
    // in the launch.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Showing ATT Dialog."});
  }
}

TEST_F(TrackingPermissionTest, TheStatusReachesTheFacade) {
  struct Case {
    int status;
    bool startsFirebase;
  };
  // Of these four statuses only 100 holds Firebase back; 3, 0 and -1 start it.
  for (const Case& c : {Case{3, true}, Case{0, true}, Case{100, false}, Case{-1, true}}) {
    SCOPED_TRACE(c.status);
    LaunchScreens(ScreenOrientation::Portrait);
    // Makes sure the flag is still down, so that a true value afterwards comes from the status.
    ASSERT_FALSE(facade().StartFirebaseInitialization);
    dialog().AuthorizationTrackingReceived(c.status);
    EXPECT_EQ(facade().StartFirebaseInitialization, c.startsFirebase);
    // Logged once whatever the status, including the one that does not start Firebase.
    EXPECT_EQ(CountLine("ByeBrew Initiated..."), 1u);
  }
}

}  // namespace
