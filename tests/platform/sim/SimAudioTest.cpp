// The simulated sound output keeps counts and the last call (not a growing list), and tells
// its listener of every call as it happens, several in one frame included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Media.h"
#include "platform/sim/SimAudio.h"
#include "platform/sim/Trace.h"

namespace {

struct HeardSounds : sim::SimAudio::Listener {
  void heard(const sim::SimAudio::Event& e) override {
    calls.push_back(e.event + " " + e.clip + " " + e.source + (e.overlap ? " overlap" : ""));
  }
  std::vector<std::string> calls;
};

TEST(SimAudio, CountsPlaysPerClipAndTellsTheListenerInOrder) {
  sim::Trace trace;
  sim::SimAudio audio(trace);
  const platform::AudioClip shot{"shot"};
  const platform::AudioClip shell{"shell"};
  EXPECT_EQ(audio.plays("shot"), 0);
  EXPECT_EQ(audio.eventCount(), 0u);

  HeardSounds journal;
  audio.setListener(&journal);
  audio.play("Gun", shot, true);
  audio.play("Gun", shot, true);
  audio.play("Shell", shell, false);
  audio.stop("Gun", shot);
  audio.setListener(nullptr);
  audio.play("Gun", shot, false);

  EXPECT_EQ(journal.calls,
            (std::vector<std::string>{"play shot Gun overlap", "play shot Gun overlap",
                                      "play shell Shell", "stop shot Gun"}));
  EXPECT_EQ(audio.plays("shot"), 3);
  EXPECT_EQ(audio.plays("shell"), 1);
  EXPECT_EQ(audio.plays("beep"), 0);
  EXPECT_EQ(audio.eventCount(), 5u);
  EXPECT_EQ(audio.last().event, "play");
  EXPECT_EQ(audio.last().source, "Gun");
  EXPECT_FALSE(audio.last().overlap);
}

}  // namespace
