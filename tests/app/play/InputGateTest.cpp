#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/play/InputGate.h"

namespace {

using app::ActionKind;
using app::InputGate;
using app::ScenarioAction;
using Screen = InputGate::Screen;

// The focus the actions ask for, if one of them is a focus action.
std::optional<bool> FocusOf(const std::vector<ScenarioAction>& actions) {
  std::optional<bool> focus;
  for (const ScenarioAction& a : actions) {
    if (a.kind == ActionKind::Focus) {
      EXPECT_FALSE(focus) << "two focus actions";
      EXPECT_EQ(a.name, "focus");
      focus = a.value;
    }
  }
  return focus;
}

constexpr Screen kPlaying{true, false};
constexpr Screen kAdUp{false, true};
constexpr Screen kInBackground{false, false};

// F twice, leaving in one situation and coming back in another.
TEST(InputGateTest, FLeavesAndComesBackWithoutTakingTheFocusFromAnAd) {
  struct Case {
    const char* name;
    Screen leaving;
    std::optional<bool> leaveFocus;
    Screen comingBack;
    std::optional<bool> backFocus;
  };
  const Case cases[] = {
      {"from the game, back to the game", kPlaying, false, kInBackground, true},
      // The ad took the focus: leaving has nothing to take, coming back leaves it to the ad.
      {"under an ad, back while it is up", kAdUp, std::nullopt, kAdUp, std::nullopt},
      {"from the game, back while an ad is up", kPlaying, false, kAdUp, std::nullopt},
      {"under an ad, back after it closed", kAdUp, std::nullopt, kInBackground, true},
  };
  for (const Case& c : cases) {
    InputGate gate;
    EXPECT_FALSE(gate.away()) << c.name;
    EXPECT_EQ(FocusOf(gate.toggleAway(c.leaving)), c.leaveFocus) << c.name;
    EXPECT_TRUE(gate.away()) << c.name;
    EXPECT_EQ(FocusOf(gate.toggleAway(c.comingBack)), c.backFocus) << c.name;
    EXPECT_FALSE(gate.away()) << c.name;
  }
}

// An ad's close gives the app the focus back; while the player is away it goes back again.
TEST(InputGateTest, KeepsTheAppInTheBackgroundOnlyWhileAway) {
  InputGate gate;
  EXPECT_EQ(FocusOf(gate.keepAway(kPlaying)), std::nullopt) << "not away";
  gate.toggleAway(kAdUp);
  EXPECT_EQ(FocusOf(gate.keepAway(kAdUp)), std::nullopt) << "the ad still up";
  EXPECT_EQ(FocusOf(gate.keepAway(kPlaying)), false) << "the ad closed";
  EXPECT_EQ(FocusOf(gate.toggleAway(kInBackground)), true);
  EXPECT_EQ(FocusOf(gate.keepAway(kPlaying)), std::nullopt) << "back";
}

// Several F presses in one frame: the screen still shows the focus from before the first, as the
// frame has not run the focus actions yet. After the frame the app is in the background exactly
// when the player is away.
TEST(InputGateTest, PressesInOneFrameEndWithTheFocusTheLastOneAskedFor) {
  struct Case {
    const char* name;
    bool startAway;
    int presses;
  };
  const Case cases[] = {
      {"leave and come back", false, 2},
      {"leave, come back, leave", false, 3},
      {"leave, come back, leave, come back", false, 4},
      {"come back and leave", true, 2},
      {"come back, leave, come back", true, 3},
  };
  for (const Case& c : cases) {
    InputGate gate;
    bool focus = true;
    auto run = [&focus](const std::vector<ScenarioAction>& actions) {
      for (const ScenarioAction& a : actions) {
        if (a.kind == ActionKind::Focus) focus = a.value;
      }
    };
    if (c.startAway) {
      run(gate.toggleAway({focus, false}));
      run(gate.keepAway({focus, false}));
      ASSERT_FALSE(focus) << c.name;
    }
    const Screen frameStart{focus, false};
    std::vector<ScenarioAction> queued;
    for (int i = 0; i < c.presses; ++i) {
      for (const ScenarioAction& a : gate.toggleAway(frameStart)) queued.push_back(a);
    }
    run(queued);
    EXPECT_EQ(gate.away(), c.startAway == (c.presses % 2 == 0)) << c.name;
    EXPECT_EQ(focus, !gate.away()) << c.name << ": right after the frame";
    run(gate.keepAway({focus, false}));
    EXPECT_EQ(focus, !gate.away()) << c.name << ": a frame later";
  }
}

sdl::InputEvent Event(sdl::InputEvent::Kind kind, sdl::Key key = sdl::Key::Other) {
  sdl::InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

// While away, only F (coming back) and closing the window act.
TEST(InputGateTest, WhileAwayAdmitsOnlyFAndClosingTheWindow) {
  using Kind = sdl::InputEvent::Kind;
  using sdl::Key;
  struct Case {
    const char* name;
    sdl::InputEvent event;
    bool whileAway;
  };
  const Case cases[] = {
      {"closing the window", Event(Kind::Quit), true},
      {"F down", Event(Kind::KeyDown, Key::F), true},
      {"F up", Event(Kind::KeyUp, Key::F), true},
      {"mouse down", Event(Kind::PointerDown), false},
      {"mouse move", Event(Kind::PointerMove), false},
      {"mouse up", Event(Kind::PointerUp), false},
      {"wheel", Event(Kind::Wheel), false},
      {"Space down", Event(Kind::KeyDown, Key::Space), false},
      {"Space up", Event(Kind::KeyUp, Key::Space), false},
      {"Esc", Event(Kind::KeyDown, Key::Escape), false},
      {"2", Event(Kind::KeyDown, Key::Two), false},
      {"S", Event(Kind::KeyDown, Key::S), false},
      {"H", Event(Kind::KeyDown, Key::H), false},
      {"L", Event(Kind::KeyDown, Key::L), false},
  };
  InputGate gate;
  for (const Case& c : cases) EXPECT_TRUE(gate.admits(c.event)) << c.name << " while there";
  gate.toggleAway(kPlaying);
  for (const Case& c : cases) EXPECT_EQ(gate.admits(c.event), c.whileAway) << c.name;
  gate.toggleAway(kInBackground);
  for (const Case& c : cases) EXPECT_TRUE(gate.admits(c.event)) << c.name << " after coming back";
}

TEST(InputGateTest, GameKeysReachTheGameOnlyWhileThePlayerIsThere) {
  using sdl::Key;
  InputGate gate;
  ASSERT_TRUE(gate.gameKey(Key::Escape, true, kPlaying));
  EXPECT_EQ(gate.gameKey(Key::Escape, true, kPlaying)->kind, ActionKind::Back);
  gate.toggleAway(kPlaying);
  for (Key key : {Key::Space, Key::One, Key::Two, Key::Three, Key::Escape, Key::S}) {
    EXPECT_FALSE(gate.gameKey(key, true, kInBackground)) << static_cast<int>(key);
  }
  gate.toggleAway(kInBackground);
  ASSERT_TRUE(gate.gameKey(Key::One, true, kPlaying));
  EXPECT_EQ(gate.gameKey(Key::One, true, kPlaying)->mode, "single");
}

// Leaving with the trigger held lets go of it, or automatic fire would run on in the background.
TEST(InputGateTest, LeavingLetsGoOfAHeldTrigger) {
  InputGate gate;
  ASSERT_TRUE(gate.gameKey(sdl::Key::Space, true, kPlaying));
  const std::vector<ScenarioAction> leave = gate.toggleAway(kPlaying);
  ASSERT_EQ(leave.size(), 2u);
  EXPECT_EQ(leave[0].kind, ActionKind::PointerUp);
  EXPECT_EQ(FocusOf(leave), false);

  InputGate released;
  released.gameKey(sdl::Key::Space, true, kPlaying);
  released.gameKey(sdl::Key::Space, false, kPlaying);
  EXPECT_EQ(released.toggleAway(kPlaying).size(), 1u) << "only the focus";
}

// A full-screen ad takes every press, the keyboard's as well as the mouse's.
TEST(InputGateTest, AFullScreenAdTakesTheGameKeys) {
  using sdl::Key;
  InputGate gate;
  for (Key key : {Key::Space, Key::One, Key::Two, Key::Three, Key::Escape, Key::S}) {
    EXPECT_FALSE(gate.gameKey(key, true, kAdUp)) << static_cast<int>(key);
  }
  EXPECT_FALSE(gate.gameKey(Key::Space, false, kAdUp)) << "a release of a press the ad took";
  for (Key key : {Key::Space, Key::Three, Key::Escape, Key::S}) {
    EXPECT_TRUE(gate.gameKey(key, true, kPlaying)) << static_cast<int>(key) << " after the ad";
  }
}

// The trigger held when the ad came up is let go when the key is: it must not stay down.
TEST(InputGateTest, ATriggerHeldBeforeTheAdIsReleasedUnderIt) {
  InputGate gate;
  ASSERT_TRUE(gate.gameKey(sdl::Key::Space, true, kPlaying));
  const auto release = gate.gameKey(sdl::Key::Space, false, kAdUp);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->kind, ActionKind::PointerUp);
  EXPECT_FALSE(gate.gameKey(sdl::Key::Space, false, kAdUp)) << "released once";
}

}  // namespace
