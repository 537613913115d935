/*
 * Plays buffers of one constant value through AudioMixer, so each mixed sample is a sum that can
 * be worked out by hand. Successive mix calls continue where the last one stopped.
 */
#include <gtest/gtest.h>

#include "platform/sdl/AudioMixer.h"

namespace {

sdl::AudioMixer::Samples Constant(float value, std::size_t n) {
  return std::make_shared<const std::vector<float>>(n, value);
}

TEST(AudioMixerTest, OverlappingShotsAddUpAndClip) {
  sdl::AudioMixer mixer;
  mixer.play("Gun", Constant(0.25f, 4), true);
  mixer.play("Gun", Constant(0.25f, 4), true);
  float out[4];
  mixer.mix(out, 4);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  mixer.play("Gun", Constant(0.8f, 4), true);
  mixer.play("Gun", Constant(0.8f, 4), true);
  // The first two shots ended with the previous mix, so this sums 0.8 + 0.8 = 1.6, clipped to 1.
  mixer.mix(out, 4);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioMixerTest, APlainPlayReplacesWhatItsSourcePlays) {
  sdl::AudioMixer mixer;
  mixer.play("Beep", Constant(0.5f, 100), false);
  mixer.play("Other", Constant(0.1f, 100), false);
  mixer.play("Beep", Constant(0.2f, 100), false);
  float out[2];
  mixer.mix(out, 2);
  // 0.1 + 0.2; had the first Beep kept playing, this would be 0.8.
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  mixer.stop("Beep");
  mixer.mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
}

TEST(AudioMixerTest, AFinishedSoundLeavesSilenceAndNoVoice) {
  sdl::AudioMixer mixer;
  mixer.play("Gun", Constant(0.5f, 3), true);
  float out[5];
  mixer.mix(out, 5);
  EXPECT_FLOAT_EQ(out[2], 0.5f);
  EXPECT_FLOAT_EQ(out[3], 0.0f);
  EXPECT_EQ(mixer.voices(), 0u);
}

}  // namespace
