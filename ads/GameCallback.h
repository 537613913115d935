#pragma once

#include <functional>
#include <string>

// Runs a callback of the game from inside a controller's event or frame step: a failure in the
// game's code is logged through the facade and goes no further.
void RunGameCallback(const std::function<void()>& callback, const std::string& failureLine);
