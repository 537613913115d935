#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionPlayer.h"
#include "app/GunsimApp.h"
#include "app/ScenarioLoader.h"
#include "app/play/PointerRouter.h"
#include "app/play/ScreenLayout.h"
#include "app/play/TestAdLayout.h"
#include "app/play/WindowInput.h"
#include "platform/GameObject.h"
#include "platform/sim/SimEngine.h"
#include "screens/LayoutNames.h"

namespace {

using Kind = sdl::InputEvent::Kind;

sdl::InputEvent Pointer(Kind kind, float x, float y) {
  sdl::InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

sdl::InputEvent KeyEvent(sdl::Key key, bool down = true, bool repeat = false) {
  sdl::InputEvent e;
  e.kind = down ? Kind::KeyDown : Kind::KeyUp;
  e.key = key;
  e.repeat = repeat;
  return e;
}

// The window's input on the menu of a launch, as the session wires it: actions the input asks
// for run at the next frame's start.
class WindowInputTest : public ::testing::Test {
 protected:
  static constexpr float kW = 720, kH = 1280;

  WindowInputTest() {
    // The interstitial of the first gun choice stays up until the test closes it.
    auto loaded = app::ScenarioLoader::parse(R"({"runFor": 7, "ads": {"closeAfter": 1000}})", "t");
    app::GunsimApp::Setup setup;
    setup.assetsDir = GUNSIM_ASSETS_DIR;
    app_ = std::make_unique<app::GunsimApp>(*loaded.scenario, std::move(setup));
    app_->run();
    player_ = std::make_unique<app::ActionPlayer>(engine(), &app_->adUser());
    router_ = std::make_unique<app::PointerRouter>(engine(), layout_, &app_->adUser());
    const auto perform = [this](const app::ScenarioAction& a) {
      asked_.push_back(a.name);
      engine().schedule(engine().realTime(), [this, a] { player_->perform(a); });
    };
    input_ = std::make_unique<app::WindowInput>(
        *router_, app::WindowInput::Hooks{perform, [this] { ++turns_; }});
  }

  sim::SimEngine& engine() { return app_->engine(); }
  app::InputGate::Screen Screen() {
    return {engine().hasFocus(), app_->adUser().fullScreenAdOnScreen()};
  }
  // One event on the screens and ads as they are now.
  bool Handle(const sdl::InputEvent& e) {
    ads_.place(app_->adUser().fullScreenAd(), app_->adUser().visibleViews());
    return input_->handle(e, layout_.place(engine().objects()), ads_, Screen());
  }
  // Frames as the session runs them: each runs the actions asked before it, then the gate's
  // after-frame step.
  void Frames(double seconds) {
    const double end = engine().realTime() + seconds;
    while (engine().realTime() < end) {
      engine().runFrame();
      input_->afterFrame(Screen());
    }
  }
  void Click(float x, float y) {
    Handle(Pointer(Kind::PointerDown, x, y));
    Frames(0.1);
    Handle(Pointer(Kind::PointerUp, x, y));
    Frames(0.3);
  }
  const app::LayoutBox& Box(const std::string& name) {
    boxes_ = layout_.place(engine().objects());
    for (const auto& b : boxes_) {
      if (b.object->name() == name && b.object->activeInHierarchy()) return b;
    }
    ADD_FAILURE() << name << " is not on the canvas";
    static const app::LayoutBox none;
    return none;
  }
  bool Shown(const char* name) {
    const platform::GameObject* o = engine().findObject(name);
    return o != nullptr && o->activeInHierarchy();
  }

  std::unique_ptr<app::GunsimApp> app_;
  app::ScreenLayout layout_{kW, kH};
  app::TestAdLayout ads_{kW, kH};
  std::unique_ptr<app::PointerRouter> router_;
  std::unique_ptr<app::WindowInput> input_;
  std::unique_ptr<app::ActionPlayer> player_;
  std::vector<std::string> asked_;  // the runner's actions the input asked for
  std::vector<app::LayoutBox> boxes_;
  int turns_ = 0;
};

TEST_F(WindowInputTest, AClickReachesTheGameAndAnAdsPartActsOnlyWhenLetGoOnIt) {
  ASSERT_TRUE(Shown(layout::kMenuCanvas));
  const app::LayoutBox& gun = Box("GunButton_11");
  Click(gun.cx, gun.cy);
  EXPECT_TRUE(Shown(layout::kGunCanvas));
  // The gun choice's interstitial is up: it takes every press.
  Frames(0.5);
  ASSERT_TRUE(app_->adUser().fullScreenAdOnScreen());
  ads_.place(app_->adUser().fullScreenAd(), app_->adUser().visibleViews());
  ASSERT_TRUE(ads_.fullScreen());
  const auto close = ads_.fullScreen()->close;
  const float cx = close.x + close.w / 2, cy = close.y + close.h / 2;
  // Pressed on the close and let go on another part of the ad, or off it: nothing.
  const auto card = ads_.fullScreen()->card;
  ASSERT_FALSE(close.contains(card.x + card.w / 2, card.y + card.h / 2));
  Handle(Pointer(Kind::PointerDown, cx, cy));
  Handle(Pointer(Kind::PointerUp, card.x + card.w / 2, card.y + card.h / 2));
  Handle(Pointer(Kind::PointerDown, cx, cy));
  Handle(Pointer(Kind::PointerUp, 5, kH - 5));
  Frames(0.2);
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(app_->adUser().fullScreenAdOnScreen());
  // Pressed and let go on it: the ad closes.
  Handle(Pointer(Kind::PointerDown, cx, cy));
  Handle(Pointer(Kind::PointerUp, cx, cy));
  Frames(0.2);
  EXPECT_EQ(asked_, std::vector<std::string>{"adClose"});
  EXPECT_FALSE(app_->adUser().fullScreenAdOnScreen());
}

TEST_F(WindowInputTest, WhileAwayOnlyFAndClosingTheWindowAct) {
  EXPECT_TRUE(Handle(KeyEvent(sdl::Key::F)));
  EXPECT_TRUE(input_->away());
  Frames(0.1);
  EXPECT_FALSE(engine().hasFocus());
  const app::LayoutBox& gun = Box("GunButton_11");
  const float x = gun.cx, y = gun.cy;
  Click(x, y);
  Handle(KeyEvent(sdl::Key::H));
  Handle(KeyEvent(sdl::Key::L));
  EXPECT_FALSE(Shown(layout::kGunCanvas));
  EXPECT_FALSE(input_->helpShown());
  EXPECT_EQ(turns_, 0);

  Handle(KeyEvent(sdl::Key::F));
  Frames(0.1);
  EXPECT_FALSE(input_->away());
  EXPECT_TRUE(engine().hasFocus());
  Click(x, y);
  EXPECT_TRUE(Shown(layout::kGunCanvas));
  EXPECT_FALSE(Handle(sdl::InputEvent{}));  // the window closed
}

TEST_F(WindowInputTest, LeavingMidPressClicksNothing) {
  const app::LayoutBox& gun = Box("GunButton_11");
  const float x = gun.cx, y = gun.cy;
  Handle(Pointer(Kind::PointerDown, x, y));
  Frames(0.1);
  Handle(KeyEvent(sdl::Key::F));
  Handle(KeyEvent(sdl::Key::F));  // back within the frame
  Handle(Pointer(Kind::PointerUp, x, y));
  Frames(0.3);
  EXPECT_FALSE(Shown(layout::kGunCanvas));
}

TEST_F(WindowInputTest, HTogglesTheHelpAndLTurnsOncePerPressNotPerRepeat) {
  Handle(KeyEvent(sdl::Key::H));
  EXPECT_TRUE(input_->helpShown());
  Handle(KeyEvent(sdl::Key::H, false));
  Handle(KeyEvent(sdl::Key::H, true, true));
  EXPECT_TRUE(input_->helpShown()) << "neither a release nor a repeat toggles it";
  Handle(KeyEvent(sdl::Key::H));
  EXPECT_FALSE(input_->helpShown());
  Handle(KeyEvent(sdl::Key::L));
  Handle(KeyEvent(sdl::Key::L, true, true));
  Handle(KeyEvent(sdl::Key::L, false));
  EXPECT_EQ(turns_, 1);
  EXPECT_TRUE(asked_.empty()) << "H and L are the window's own";
}

}  // namespace
