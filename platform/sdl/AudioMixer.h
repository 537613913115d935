#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sdl {

// Sums the sounds that are playing into one output. A source's plain play replaces what that
// source plays; an overlapping play (one-shots such as shots) is added beside it.
class AudioMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;

  void play(const std::string& source, Samples samples, bool overlap);
  void stop(const std::string& source);
  // Writes `count` mono samples (silence when nothing plays) and moves the voices on.
  void mix(float* out, std::size_t count);
  std::size_t voices() const { return voices_.size(); }

 private:
  struct Voice {
    std::string source;
    Samples samples;
    std::size_t at = 0;
  };
  std::vector<Voice> voices_;
};

}  // namespace sdl
