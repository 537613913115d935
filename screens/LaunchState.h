#pragma once

// Puts the process-wide state of the game and its screens back to how a launch finds it, so a
// second launch in the same process (tests, the window front end) starts like a fresh app.
void ResetLaunchState();
