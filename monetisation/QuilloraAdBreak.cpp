// The facade's repeating ad-break timer, offered to the game.
#include <exception>
#include <utility>

#include "monetisation/Quillora.h"
#include "platform/Engine.h"

void Quillora::setAdBreakCallBack(std::function<void()> YourAdBreakFuntion, bool runOnlyOnce) {
  if (!EnableAdBreak) {
    log("AdBreak is Disabled..Make sure it is enabled.");
    return;
  }
  adBreakCallBack = std::move(YourAdBreakFuntion);
  // An earlier timer keeps running; it calls the newest callback when its time comes.
  adBreakCoroutine = engine().startRoutine(*this, adBreakRoutine(runOnlyOnce));
  log("AdBreak Started");
}

platform::Routine Quillora::adBreakRoutine(bool runOnlyOnce) {
  co_await platform::WaitForSeconds(AdBreakTimer);
  if (adBreakCallBack) {
    // The game's callback runs inside a routine, where an escaping failure would end the app.
    try {
      adBreakCallBack();
    } catch (const std::exception& e) {
      LogException(&e, "AdBreak callback failed.");
    } catch (...) {
      LogException(nullptr, "AdBreak callback failed.");
    }
  }
  if (!runOnlyOnce) {
    adBreakCoroutine = engine().startRoutine(*this, adBreakRoutine(false));
    log("AdBreak Timer Restarted.");
  } else {
    log("AdBreak Set to Run Only Once.");
  }
}

void Quillora::stopAdBreakLogic() {
  if (adBreakCoroutine != 0) {
    // Remembered on purpose: a second stop logs the stop line again.
    engine().stopRoutine(adBreakCoroutine);
    log("AdBreak Coroutine Stopped.");
  } else {
    log("AdBreak Coroutine is Null so there is nothing to Stop.");
  }
}
