/*
 * Starts one routine that plays four presets, then three lengths in milliseconds, and finally a
 * vibration that is cancelled early. Each step waits before the next.
 */
#include "game/VibrationTest.h"

#include <fmt/format.h>

#include "game/Vibrator.h"
#include "platform/Android.h"
#include "platform/Engine.h"

void VibrationTest::start() {
  engine().startRoutine(*this, Sequence());
}

platform::Routine VibrationTest::Sequence() {
  platform::AndroidBridge& android = engine().android();
  constexpr double kPause = 5;
  // An Android failure must not escape the routine (it would end the app).
  try {
    for (Vibration preset :
         {Vibration::SHORT, Vibration::MEDIUM, Vibration::LONG, Vibration::VERY_LONG}) {
      Vibrator::Vibrate(android, preset);
      co_await platform::WaitForSeconds(kPause);
    }
    for (std::int64_t ms : {135, 650, 2000}) {
      Vibrator::Vibrate(android, ms);
      co_await platform::WaitForSeconds(kPause);
    }
    // Two seconds are requested but cancelled after half a second, so Cancel is tried on a
    // vibration still due to run.
    Vibrator::Vibrate(android, std::int64_t{2000});
    co_await platform::WaitForSeconds(0.5);
    Vibrator::Cancel(android);
  } catch (const platform::AndroidError& e) {
    // The first failure ends the sequence, and the remaining steps are skipped.
    engine().log().error(fmt::format("VibrationTest: {}", e.what()));
  }
}
