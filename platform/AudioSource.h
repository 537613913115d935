#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Media.h"

namespace platform {

// A sound player on an object. Sends its sounds to the engine's audio output.
class AudioSource : public Component {
 public:
  const std::optional<AudioClip>& clip() const { return clip_; }
  void setClip(std::optional<AudioClip> clip) { clip_ = std::move(clip); }
  // Plays the assigned clip from its start, replacing what this player played that way.
  void play();
  // Plays a clip once; several may sound at the same time.
  void playOneShot(const AudioClip& clip);
  // Stops the assigned clip.
  void stop();
  bool isPlaying() const { return playing_; }

 private:
  std::optional<AudioClip> clip_;
  bool playing_ = false;
};

}  // namespace platform
