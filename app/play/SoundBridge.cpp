#include "app/play/SoundBridge.h"

#include "platform/sdl/SdlAudio.h"
#include "platform/sim/SimAudio.h"

namespace app {

void SoundBridge::pump() {
  const auto& events = from_.events();
  for (; next_ < events.size(); ++next_) {
    const auto& e = events[next_];
    if (e.event == "play") {
      to_.play(e.source, e.clip, e.overlap);
    } else if (e.event == "stop") {
      to_.stop(e.source);
    }
  }
}

}  // namespace app
