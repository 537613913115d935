/*
 * Funnels plays and stops through one record step that overwrites the last event, bumps the total,
 * writes the trace and then tells the listener; plays also feed a per-clip tally.
 */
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

void SimAudio::record(const std::string& source, const std::string& clip, const char* event,
                      bool overlap) {
  // Assigned in place: the strings keep their buffers from one call to the next.
  last_.clip = clip;
  last_.source = source;
  last_.event = event;
  last_.overlap = overlap;
  ++eventCount_;
  traceSound(trace_, clip, source, event);
  // Told last, so a listener that asks for the counts finds this event included. The reference it
  // gets is overwritten by the next record.
  if (listener_) listener_->heard(last_);
}

void SimAudio::play(const std::string& source, const platform::AudioClip& clip, bool overlap) {
  auto it = playsByClip_.find(clip.name);
  if (it == playsByClip_.end()) it = playsByClip_.emplace(clip.name, 0).first;
  ++it->second;
  record(source, clip.name, "play", overlap);
}

void SimAudio::stop(const std::string& source, const platform::AudioClip& clip) {
  record(source, clip.name, "stop", false);
}

// Stops don't count: play, stop, play of one clip gives 2. The lookup adds no entry for a clip
// never played.
int SimAudio::plays(const std::string& clip) const {
  const auto it = playsByClip_.find(clip);
  return it == playsByClip_.end() ? 0 : it->second;
}

}  // namespace sim
