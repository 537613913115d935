#pragma once

#include <string>

#include "platform/Media.h"

namespace platform {

// Where sound players send their sounds.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `source` is the name of the object playing. `overlap` is true for one-shot plays that may
  // overlap earlier ones on the same source.
  virtual void play(const std::string& source, const AudioClip& clip, bool overlap) = 0;
  virtual void stop(const std::string& source, const AudioClip& clip) = 0;
};

}  // namespace platform
