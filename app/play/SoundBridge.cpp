/*
 * Listens to the simulated audio from construction to destruction and passes its play and stop
 * events to SDL, ignoring other kinds; both references must outlive it.
 */
#include "app/play/SoundBridge.h"

#include "platform/sdl/SdlAudio.h"

namespace app {

SoundBridge::SoundBridge(sim::SimAudio& from, sdl::SdlAudio& to) : from_(from), to_(to) {
  from_.setListener(this);
}

SoundBridge::~SoundBridge() {
  from_.setListener(nullptr);
}

void SoundBridge::heard(const sim::SimAudio::Event& event) {
  if (event.event == "play") {
    to_.play(event.source, event.clip, event.overlap);
  } else if (event.event == "stop") {
    to_.stop(event.source);
  }
}

}  // namespace app
