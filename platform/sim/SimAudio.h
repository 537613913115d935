#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/AudioOutput.h"

namespace sim {

class Trace;

// Sound output: every play/stop becomes a `sound` record {clip, source, event}. What tests ask
// of it afterwards is kept as counts and the last call, not a list, so a long run's memory stays
// flat.
class SimAudio : public platform::AudioOutput {
 public:
  struct Event {
    std::string clip;
    std::string source;
    std::string event;  // "play", "stop"
    bool overlap = false;
  };
  // Told of every play and stop as it happens (the window's speakers).
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void heard(const Event& event) = 0;
  };
  explicit SimAudio(Trace& trace) : trace_(trace) {}

  // One listener at a time; nullptr removes it.
  void setListener(Listener* listener) { listener_ = listener; }

  void play(const std::string& source, const platform::AudioClip& clip, bool overlap) override;
  void stop(const std::string& source, const platform::AudioClip& clip) override;

  // The last play or stop; empty members before the first.
  const Event& last() const { return last_; }
  // Plays and stops so far.
  std::size_t eventCount() const { return eventCount_; }
  int plays(const std::string& clip) const;

 private:
  void record(const std::string& source, const std::string& clip, const char* event, bool overlap);

  Trace& trace_;
  Listener* listener_ = nullptr;
  Event last_;
  std::size_t eventCount_ = 0;
  std::map<std::string, int, std::less<>> playsByClip_;
};

}  // namespace sim
