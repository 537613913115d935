#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/ScenarioAction.h"

namespace platform {
class GameObject;
}
namespace sim {
class SimAdUser;
class SimEngine;
}  // namespace sim

namespace app {

// Does what one scenario action says, on the running app: taps the screen object of that name,
// moves the finger, shakes or tilts the device, changes focus or reachability. Every action is
// traced as an `input` record {do, target?, result}; result "done", or why nothing happened:
// "missing" (no such object), "hidden" (not shown or not interactable), "notAvailable" (the part
// of the app it steers does not exist yet).
class ActionPlayer {
 public:
  explicit ActionPlayer(sim::SimEngine& engine, sim::SimAdUser* adUser = nullptr)
      : engine_(engine), adUser_(adUser) {}

  void perform(const ScenarioAction& action);

  static constexpr std::string_view kDone = "done";
  static constexpr std::string_view kMissing = "missing";
  static constexpr std::string_view kHidden = "hidden";
  static constexpr std::string_view kNotAvailable = "notAvailable";

 private:
  // What an action will do, worked out before it is done so that its `input` record comes
  // before the records of what it causes.
  struct Plan {
    std::string target;
    std::string_view result;
    std::function<void()> run;  // set when result is kDone
  };

  struct Found {
    platform::GameObject* object = nullptr;  // shown
    bool hidden = false;                     // exists, but not shown
  };
  Found find(const std::string& name) const;
  // The component T of the shown object `name`; a plan with kDone when it can be reached.
  template <class T>
  Plan reach(const std::string& name, T*& component) const;
  // A finger on the screen cannot reach `object`: a full-screen ad covers the app, the app is
  // in the background, or the no-internet dialog covers the game.
  bool covered(const platform::GameObject& object) const;

  Plan clickButton(const std::string& name);
  Plan switchToggle(const std::string& name, bool on);
  Plan finger(bool down);
  Plan shake(double g);
  Plan callFacade(const ScenarioAction& action);
  // The user acts on the ad on screen; "missing" when there is none to act on.
  Plan actOnAd(const ScenarioAction& action);
  Plan plan(const ScenarioAction& action);

  sim::SimEngine& engine_;
  sim::SimAdUser* adUser_;
};

}  // namespace app
