#pragma once

#include <cstddef>

namespace sim {
class SimAudio;
}
namespace sdl {
class SdlAudio;
}

namespace app {

// Plays through the speakers what the simulated sound output was asked to play.
class SoundBridge {
 public:
  SoundBridge(const sim::SimAudio& from, sdl::SdlAudio& to) : from_(from), to_(to) {}
  // Passes on the plays and stops since the last call.
  void pump();

 private:
  const sim::SimAudio& from_;
  sdl::SdlAudio& to_;
  std::size_t next_ = 0;
};

}  // namespace app
