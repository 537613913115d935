/*
 * Connects the mixer to an SDL audio device that pulls samples through a callback on its own
 * thread. The game side turns clip names into cached samples and starts or stops voices under the
 * device lock, which guards the mixer. The clip cache is not covered by that lock, since the
 * callback never touches it.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/SoundSynth.h"

namespace sdl {

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  // The device goes first, because its callback uses the mixer until it is closed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(const std::vector<std::string>& clips, std::string& problem) {
  for (const auto& clip : clips) samplesFor(clip);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem = SDL_GetError();
    return false;
  }
  initialised_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The last 0 allows no changes to the format, so SDL converts if needed and the callback always
  // gets mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    problem = SDL_GetError();
    return false;
  }
  // SDL opens devices paused; without this the callback would never run.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioMixer::Samples SdlAudio::samplesFor(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second;
  auto samples =
      std::make_shared<const std::vector<float>>(SoundSynth::Synthesize(clip, kSampleRate));
  clips_.emplace(clip, samples);
  return samples;
}

void SdlAudio::play(const std::string& source, const std::string& clip, bool overlap) {
  if (device_ == 0) return;
  // Done before locking, so making a new clip does not hold up the audio thread.
  auto samples = samplesFor(clip);
  SDL_LockAudioDevice(device_);
  mixer_.play(source, std::move(samples), overlap);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(const std::string& source) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop(source);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  // Runs on SDL's audio thread with the device locked.
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.mix(reinterpret_cast<float*>(stream),
                    static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace sdl
