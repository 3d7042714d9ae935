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

// The last sample with sound in it, after `count` samples of the sound as
// the host hands it notes and cuts up front.
template <typename Script>
int LastSounding(int latency, int count, Script script) {
  SpeakerSound sound(SDL_GetPerformanceCounter(), static_cast<double>(SDL_GetPerformanceFrequency()));
  sound.Configure(44100, latency);
  script(sound);
  std::vector<float> out(static_cast<std::size_t>(count));
  sound.Fill(out.data(), count);
  int last = -1;
  for (int i = 0; i < count; ++i) {
    if (std::abs(out[static_cast<std::size_t>(i)]) > 1e-3f) last = i;
  }
  return last;
}

// A cut at a time still to come (a tune begun while a tone sounds, replacing
// the tune that waited for it) leaves the tone whole; a cut at once still
// stops what sounds. A long buffer makes the difference plain: 4096 samples.
TEST(SpeakerSound, ACutAtTheEndOfAToneLeavesItWhole) {
  constexpr int kLatency = 4096, kToneEnd = kLatency + 4410;  // 0.1 s, one buffer late
  const int whole = LastSounding(kLatency, 16384, [](SpeakerSound& s) {
    s.Add(1200, 0, 0.1);
    s.Add(440, 0.1, 0.2);  // the tune that waited for the tone
    s.Cut(0.1);            // the tune begun since replaces it
    s.Add(0, 0.1, 0.2);
  });
  EXPECT_GT(whole, kToneEnd - 10) << "the tone was cut short";
  EXPECT_LT(whole, kToneEnd + 200) << "the tune that waited was heard";
  const int cut = LastSounding(kLatency, 16384, [](SpeakerSound& s) {
    s.Add(1200, 0, 0.1);
    s.Cut(0.02);
  });
  EXPECT_LT(cut, kToneEnd - 2000) << "a cut at once did not stop the tone";
}

}  // namespace
}  // namespace korvex
