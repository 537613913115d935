#pragma once

#include "platform/sim/SimAudio.h"

namespace sdl {
class SdlAudio;
}

namespace app {

// Plays through the speakers what the simulated sound output is asked to play, as it is asked.
class SoundBridge : public sim::SimAudio::Listener {
 public:
  SoundBridge(sim::SimAudio& from, sdl::SdlAudio& to);
  ~SoundBridge() override;
  SoundBridge(const SoundBridge&) = delete;
  SoundBridge& operator=(const SoundBridge&) = delete;

  void heard(const sim::SimAudio::Event& event) override;

 private:
  sim::SimAudio& from_;
  sdl::SdlAudio& to_;
};

}  // namespace app
