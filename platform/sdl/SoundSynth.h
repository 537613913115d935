#pragma once

#include <string>
#include <vector>

namespace sdl {

// Makes the game's sounds at start-up from their clip names (no recorded audio): gun shots by
// gun type, the explosion, shells, reloads, the grenade's pin and lever, the countdown beep.
// Mono samples in -1..1; the same name always gives the same samples.
class SoundSynth {
 public:
  static std::vector<float> Synthesize(const std::string& clipName, int sampleRate);
};

}  // namespace sdl
