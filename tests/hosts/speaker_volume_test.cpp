// The gain the host sets from the player's volume scales every sample of the
// synthesised speaker, from silence to full and never past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/hosts/sdl_speaker_sound.h"

namespace korvex {
namespace {

// The loudest sample of a note of 440 Hz at the given gain.
float Peak(double gain) {
  SpeakerSound sound(SDL_GetPerformanceCounter(), static_cast<double>(SDL_GetPerformanceFrequency()));
  sound.Configure(44100, 512);
  sound.SetGain(gain);
  sound.Add(440, 0, 0.2);
  std::vector<float> out(8192);
  sound.Fill(out.data(), static_cast<int>(out.size()));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(SpeakerVolume, ScalesEverySample) {
  const float full = Peak(1.0);
  ASSERT_GT(full, 0.1f);
  EXPECT_NEAR(Peak(0.25) / full, 0.25, 1e-4);
  EXPECT_EQ(Peak(0.0), 0.0f);
  EXPECT_EQ(Peak(7.0), full);  // no louder than full
}

}  // namespace
}  // namespace korvex
