#pragma once

namespace platform {
class GameObject;
}
namespace sim {
class SimAdUser;
class SimEngine;
}  // namespace sim

namespace app {

// A finger on the screen cannot reach `object`: a full-screen ad covers the app (when `adUser`
// is given), the app is in the background, the no-internet or the rating dialog covers the game
// and `object` is not in it, or an add-on's full-screen colour is up and `object` is not kept
// above it. The runner's taps and
// the window's clicks ask the same question.
bool FingerCovered(sim::SimEngine& engine, const sim::SimAdUser* adUser,
                   const platform::GameObject& object);

// What stays in sight and reach over an add-on's colour: the way back, the add-on switch, the
// switch that brings hidden buttons back and the light screen's own buttons.
bool KeptAboveAddon(const platform::GameObject& object);

}  // namespace app
