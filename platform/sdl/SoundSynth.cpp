/*
 * Computes mono sound clips from formulas instead of loading them. Synthesize picks a recipe by
 * clip name, lets one of the Make functions fill a buffer of seconds times rate samples, and
 * clamps the result. The noise is seeded with the clip name, which makes a clip repeatable and
 * normally gives two clips of the same recipe different noise.
 */
#include "platform/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sdl {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A small seeded noise source, so a clip is the same on every start.
class Noise {
 public:
  // The hash wraps at 32 bits, and the cast makes it independent of whether char is signed. A
  // state of zero has to be replaced, since the shifts and xors in next() would keep it at zero
  // for good.
  explicit Noise(const std::string& seed) {
    for (char c : seed) state_ = state_ * 131u + static_cast<unsigned char>(c);
    if (state_ == 0) state_ = 1;
  }
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The remainder runs from 0 to 20000, which maps to -1 to 1 in steps of 0.0001.
    return static_cast<float>(state_ % 20001u) / 10000.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 2463534242u;
};

// Synthesize fills this by position, so reordering the fields would silently swap values.
struct Shot {
  float seconds;  // length
  float decay;    // per second, of the crack
  float lowpass;  // 0..1, how much of the last sample stays (darker sound)
  float thumpHz;  // body of the shot
  float thumpGain;
};

std::vector<float> MakeShot(const std::string& name, const Shot& shot, int rate) {
  Noise noise(name);
  std::vector<float> out(static_cast<std::size_t>(shot.seconds * rate));
  float filtered = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // A one-pole low-pass filter. At 0.93 only 7 % of each new noise sample gets in, which makes
    // the sound duller and also quieter.
    filtered = filtered * shot.lowpass + noise.next() * (1 - shot.lowpass);
    const float crack = filtered * std::exp(-shot.decay * t);
    // The body fades at 0.6 of the crack's rate and so outlasts it. With a decay of 2.2, after one
    // second the crack is down to about 0.11 and the body to about 0.27 of its start.
    const float thump =
        shot.thumpGain * std::sin(kTwoPi * shot.thumpHz * t) * std::exp(-shot.decay * 0.6f * t);
    out[i] = crack * 1.6f + thump;
  }
  return out;
}

// Metallic clicks at the given times.
std::vector<float> MakeClicks(const std::string& name, std::initializer_list<float> at,
                              float seconds, float pitchHz, int rate) {
  Noise noise(name);
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (float start : at) {
    const auto first = static_cast<std::size_t>(start * rate);
    // A start time beyond the end of the clip adds nothing. Samples are added rather than
    // assigned, so overlapping clicks mix.
    for (std::size_t i = first; i < out.size(); ++i) {
      const float t = static_cast<float>(i - first) / rate;
      const float env = std::exp(-60 * t);
      // Reached about 0.115 s after the click starts, since exp(-60 * 0.115) is about 0.001.
      if (env < 0.001f) break;
      out[i] += env * (0.5f * noise.next() + 0.5f * std::sin(kTwoPi * pitchHz * t));
    }
  }
  return out;
}

// A falling casing: a few bright pings.
std::vector<float> MakeShell(float pitchHz, int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.5f * rate));
  const float starts[] = {0.0f, 0.14f, 0.24f};
  for (int k = 0; k < 3; ++k) {
    const auto first = static_cast<std::size_t>(starts[k] * rate);
    // Each bounce is weaker than the one before: 0.5, 0.25, then about 0.17.
    const float gain = 0.5f / static_cast<float>(k + 1);
    for (std::size_t i = first; i < out.size(); ++i) {
      const float t = static_cast<float>(i - first) / rate;
      // The overtone at 2.7 times the pitch is not a whole multiple, which sounds metallic. At
      // 4200 Hz it lies at 11340 Hz, so a sample rate below 22680 would fold it down to a wrong
      // pitch.
      out[i] += gain * std::exp(-30 * t) *
                (std::sin(kTwoPi * pitchHz * t) + 0.5f * std::sin(kTwoPi * pitchHz * 2.7f * t));
    }
  }
  return out;
}

std::vector<float> MakeTone(float hz, float seconds, int rate) {
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  const float fade = 0.01f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // Ramps over the first and last 10 ms, because a tone that starts or stops abruptly clicks
    // audibly.
    const float env = std::min({1.0f, t / fade, (seconds - t) / fade});
    out[i] = 0.5f * env * std::sin(kTwoPi * hz * t);
  }
  return out;
}

std::vector<float> MakeHiss(const std::string& name, float seconds, int rate) {
  Noise noise(name);
  std::vector<float> out(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    // Swells during the first 0.1 s while falling linearly to zero at the end of the clip.
    out[i] = 0.3f * noise.next() * std::min(1.0f, t * 10) * (1 - t / seconds);
  }
  return out;
}

bool StartsWith(const std::string& s, const char* prefix) {
  // Searching backwards from position 0 tests only the start of the string.
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

std::vector<float> SoundSynth::Synthesize(const std::string& clipName, int sampleRate) {
  std::vector<float> out;
  const int r = sampleRate;
  if (clipName == "fire_pistol") {
    out = MakeShot(clipName, {0.30f, 18, 0.35f, 140, 0.5f}, r);
  } else if (clipName == "fire_rifle") {
    out = MakeShot(clipName, {0.55f, 9, 0.25f, 90, 0.6f}, r);
  } else if (clipName == "fire_assault") {
    out = MakeShot(clipName, {0.22f, 22, 0.3f, 110, 0.5f}, r);
  } else if (clipName == "fire_smg") {
    out = MakeShot(clipName, {0.14f, 34, 0.2f, 160, 0.4f}, r);
  } else if (clipName == "fire_shotgun") {
    out = MakeShot(clipName, {0.65f, 7, 0.6f, 70, 0.8f}, r);
  } else if (clipName == "explosion") {
    out = MakeShot(clipName, {1.8f, 2.2f, 0.93f, 40, 0.9f}, r);
  } else if (clipName == "smoke_hiss") {
    out = MakeHiss(clipName, 2.0f, r);
  } else if (clipName == "bomb_beep") {
    out = MakeTone(1000, 0.15f, r);
  } else if (StartsWith(clipName, "shell_")) {
    // Shell names other than these two get the highest pitch.
    const float pitch =
        clipName == "shell_shotgun" ? 1800.0f : (clipName == "shell_rifle" ? 3200.0f : 4200.0f);
    out = MakeShell(pitch, r);
  } else if (StartsWith(clipName, "reload_")) {
    out = MakeClicks(clipName, {0.0f, 0.35f, 0.6f}, 0.8f, 900, r);
  } else {
    // The grenade's pin and lever, and any clip the front end does not know: one click.
    out = MakeClicks(clipName, {0.0f}, 0.15f, 1400, r);
  }
  // The recipes can exceed the range: a pistol's crack is scaled by 1.6 and its body adds up to
  // 0.5.
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return out;
}

}  // namespace sdl
