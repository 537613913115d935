/*
 * Passes sounds to the engine's audio output, keyed by the owning object's name.
 */
#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace platform {

void AudioSource::play() {
  if (!clip_) return;
  playing_ = true;
  engine().audio().play(gameObject().name(), *clip_, false);
}

// Leaves playing_ untouched, so isPlaying() does not reflect one-shots.
void AudioSource::playOneShot(const AudioClip& clip) {
  engine().audio().play(gameObject().name(), clip, true);
}

void AudioSource::stop() {
  if (!clip_) return;
  playing_ = false;
  engine().audio().stop(gameObject().name(), *clip_);
}

}  // namespace platform
