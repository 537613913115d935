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

}  // namespace
