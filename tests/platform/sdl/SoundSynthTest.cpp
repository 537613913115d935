/*
 * Synthesizes clips by name and judges the raw samples by peak, energy and zero crossings, so a
 * change to a sound's recipe passes while its character holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/sdl/SoundSynth.h"

namespace {

constexpr int kRate = 44100;

// Sum of squared samples in [from, to), with the end clamped to the clip's length.
double Energy(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double e = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) e += s[i] * s[i];
  return e;
}

TEST(SoundSynthTest, EveryClipTheGameNamesIsAudibleAndInRange) {
  for (const char* clip :
       {"fire_pistol", "fire_rifle", "fire_assault", "fire_smg", "fire_shotgun", "explosion",
        "smoke_hiss", "bomb_beep", "shell_small", "shell_rifle", "shell_shotgun", "reload_pistol",
        "reload_rifle", "grenade_pin", "grenade_lever"}) {
    const auto s = sdl::SoundSynth::Synthesize(clip, kRate);
    ASSERT_FALSE(s.empty()) << clip;
    float peak = 0;
    for (float v : s) {
      // Must come before the peak: std::max keeps the old peak when compared with NaN, so a NaN
      // sample would slip through.
      ASSERT_TRUE(std::isfinite(v)) << clip;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, 1.0f) << clip;
    EXPECT_GT(peak, 0.05f) << clip;
  }
}

TEST(SoundSynthTest, EachGunTypeSoundsDifferentAndTheSameEachTime) {
  std::set<std::vector<float>> shots;
  for (const char* clip :
       {"fire_pistol", "fire_rifle", "fire_assault", "fire_smg", "fire_shotgun"}) {
    const auto s = sdl::SoundSynth::Synthesize(clip, kRate);
    // Any noise in a clip has to be repeatable, or two runs would differ.
    EXPECT_EQ(s, sdl::SoundSynth::Synthesize(clip, kRate)) << clip;
    shots.insert(s);
  }
  EXPECT_EQ(shots.size(), 5u);
}

TEST(SoundSynthTest, AShotIsLoudAtOnceAndDiesAway) {
  const auto s = sdl::SoundSynth::Synthesize("fire_pistol", kRate);
  const std::size_t tenth = s.size() / 10;
  EXPECT_GT(Energy(s, 0, tenth), 20 * Energy(s, s.size() - tenth, s.size()));
}

TEST(SoundSynthTest, TheCountdownBeepIsAToneOfAboutOneKilohertz) {
  const auto s = sdl::SoundSynth::Synthesize("bomb_beep", kRate);
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    // A tone changes sign twice per period, so half the crossings per second is its frequency:
    // about 2000 crossings a second for 1000 Hz.
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  const double seconds = static_cast<double>(s.size()) / kRate;
  EXPECT_NEAR(crossings / 2.0 / seconds, 1000, 30);
}

}  // namespace
