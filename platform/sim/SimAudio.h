#pragma once

#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace sim {

class Trace;

// Sound output: every play/stop becomes a `sound` record {clip, source, event}.
class SimAudio : public platform::AudioOutput {
 public:
  struct Event {
    std::string clip;
    std::string source;
    std::string event;  // "play", "stop"
    bool overlap = false;
  };
  explicit SimAudio(Trace& trace) : trace_(trace) {}

  void play(const std::string& source, const platform::AudioClip& clip, bool overlap) override;
  void stop(const std::string& source, const platform::AudioClip& clip) override;

  const std::vector<Event>& events() const { return events_; }
  int plays(const std::string& clip) const;

 private:
  Trace& trace_;
  std::vector<Event> events_;
};

}  // namespace sim
