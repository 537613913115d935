#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "platform/sdl/AudioMixer.h"

namespace sdl {

// Plays the synthesised sounds through SDL audio. Without an audio device it stays silent.
class SdlAudio {
 public:
  static constexpr int kSampleRate = 44100;

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device and makes the named clips now, so the first shot does not wait.
  bool open(const std::vector<std::string>& clips, std::string& problem);
  bool isOpen() const { return device_ != 0; }

  void play(const std::string& source, const std::string& clip, bool overlap);
  void stop(const std::string& source);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  AudioMixer::Samples samplesFor(const std::string& clip);

  SDL_AudioDeviceID device_ = 0;
  bool initialised_ = false;
  AudioMixer mixer_;
  std::map<std::string, AudioMixer::Samples> clips_;
};

}  // namespace sdl
