#include "platform/sim/SimAudio.h"

#include "platform/sim/Trace.h"

namespace sim {

namespace {

void traceSound(Trace& trace, const std::string& clip, const std::string& source,
                const char* event) {
  if (!trace.enabled()) return;
  Json members = Json::object();
  members["clip"] = clip;
  members["source"] = source;
  members["event"] = event;
  trace.add("sound", std::move(members));
}

}  // namespace

void SimAudio::play(const std::string& source, const platform::AudioClip& clip, bool overlap) {
  events_.push_back({clip.name, source, "play", overlap});
  traceSound(trace_, clip.name, source, "play");
}

void SimAudio::stop(const std::string& source, const platform::AudioClip& clip) {
  events_.push_back({clip.name, source, "stop", false});
  traceSound(trace_, clip.name, source, "stop");
}

int SimAudio::plays(const std::string& clip) const {
  int n = 0;
  for (const auto& e : events_) n += (e.event == "play" && e.clip == clip) ? 1 : 0;
  return n;
}

}  // namespace sim
