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
// is given), the app is in the background, or the no-internet dialog covers the game. The
// runner's taps and the window's clicks ask the same question.
bool FingerCovered(sim::SimEngine& engine, const sim::SimAdUser* adUser,
                   const platform::GameObject& object);

}  // namespace app
