/*
 * Keeps a list of playing voices, each a shared sample buffer with a read position, and adds them
 * into the output block by block. There is no locking here: play(), stop() and mix() change the
 * same list.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>

namespace sdl {

void AudioMixer::play(const std::string& source, Samples samples, bool overlap) {
  if (!samples || samples->empty()) return;
  if (!overlap) stop(source);
  voices_.push_back({source, std::move(samples), 0});
}

void AudioMixer::stop(const std::string& source) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void AudioMixer::mix(float* out, std::size_t count) {
  std::fill(out, out + count, 0.0f);
  for (Voice& v : voices_) {
    // Cannot wrap below zero: empty buffers are refused by play(), and finished voices are erased
    // at the end of each mix.
    const std::size_t n = std::min(count, v.samples->size() - v.at);
    for (std::size_t i = 0; i < n; ++i) out[i] += (*v.samples)[v.at + i];
    v.at += n;
  }
  // Clamping waits for the full sum, so 0.8 + 0.7 - 0.6 gives 0.9 rather than 0.4.
  for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
}

}  // namespace sdl
