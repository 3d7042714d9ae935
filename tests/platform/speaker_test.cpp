#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "platform/machine.h"
#include "platform/speaker.h"

namespace korvex {
namespace {

// Frequencies of the notes the tunes use (A of octave 3 is 440 Hz).
constexpr double kB3 = 493.883, kB6 = 3951.066;
constexpr double kD3 = 293.665, kA2 = 220.0, kB2 = 246.942, kC3 = 261.626;
constexpr double kC4 = 523.251, kD4 = 587.330, kE4 = 659.255, kG4 = 783.991, kGs4 = 830.609;
constexpr double kA4 = 880.0, kBb4 = 932.328, kB4 = 987.767, kC5 = 1046.502, kC6 = 2093.005;

struct MusicRow {
  std::string_view music;
  std::vector<Note> notes;  // frequency, start, sounding length
};

void ExpectNotes(const std::vector<Note>& actual, const std::vector<Note>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].frequency, expected[i].frequency, 0.001);
    EXPECT_NEAR(actual[i].start, expected[i].start, 1e-6);
    EXPECT_NEAR(actual[i].length, expected[i].length, 1e-6);
  }
}

TEST(Speaker, MusicStringsGiveTheirNotes) {
  // At the start: tempo 120 (a quarter note lasts half a second), length 4,
  // octave 4; a note sounds 7/8 of its length.
  const MusicRow rows[] = {
      {"E...", {{kE4, 0, 1.4765625}}},  // three dots: 27/8 of a quarter
      {"A .....G+", {{kA4, 0, 3.322265625}, {kGs4, 3.796875, 0.4375}}},
      {"B-1", {{kBb4, 0, 1.75}}},
      {"T255 L4 O3 D D D. O2 B A O3 D D D..",
       {{kD3, 0, 0.205882}, {kD3, 0.235294, 0.205882}, {kD3, 0.470588, 0.308824},
        {kB2, 0.823529, 0.205882}, {kA2, 1.058824, 0.205882}, {kD3, 1.294118, 0.205882},
        {kD3, 1.529412, 0.205882}, {kD3, 1.764706, 0.463235}}},
      {"O4 l2 B B L8 G  L4 A G D2",
       {{kB4, 0, 0.875}, {kB4, 1, 0.875}, {kG4, 2, 0.21875}, {kA4, 2.25, 0.4375},
        {kG4, 2.75, 0.4375}, {kD4, 3.25, 0.875}}},
      // Pauses are silent notes of their whole length, dots included.
      {"L8 C P4. D", {{kC4, 0, 0.21875}, {0, 0.25, 0.75}, {kD4, 1, 0.21875}}},
      // A rest, the C of octave 3, and at most N84.
      {"N0 N37 N85", {{0, 0, 0.5}, {kC3, 0.5, 0.4375}, {kB6, 1, 0.4375}}},
      {"> C < < C", {{kC5, 0, 0.4375}, {kC3, 0.5, 0.4375}}},
      {"ML C MS C MN C", {{kC4, 0, 0.5}, {kC4, 0.5, 0.375}, {kC4, 1, 0.4375}}},
      {"c4 d8", {{kC4, 0, 0.4375}, {kD4, 0.5, 0.21875}}},
      {"C - 1 6", {{kB3, 0, 0.109375}}},  // blanks even inside a command; C flat is B
  };
  for (const MusicRow& row : rows) {
    SCOPED_TRACE(row.music);
    Speaker speaker;
    ExpectNotes(speaker.PlayMusic(row.music, 0).notes, row.notes);
  }
}

TEST(Speaker, OutOfRangeAndMalformedStringsPlayWhatTheyCan) {
  const MusicRow rows[] = {
      {"", {}},
      {"XYZ!?", {}},
      {"T O L MX N #-.", {}},              // commands without their numbers change nothing
      {"T999 C", {{kC4, 0, 0.205882}}},    // tempo at most 255
      {"T1 C", {{kC4, 0, 1.640625}}},      // at least 32
      {"O9 C", {{kC6, 0, 0.4375}}},        // octave at most 6
      {"L0 C", {{kC4, 0, 1.75}}},          // length at least 1
      {"C99999999999999999999", {{kC4, 0, 0.02734375}}},  // at most 64
      {"P", {{0, 0, 0.5}}},
      {"T32 L1 C..........................", {{kC4, 0, 26.25}}},  // no sound lasts beyond 30 s
  };
  for (const MusicRow& row : rows) {
    SCOPED_TRACE(row.music);
    Speaker speaker;
    ExpectNotes(speaker.PlayMusic(row.music, 0).notes, row.notes);
  }
}

TEST(Speaker, BackgroundPlayQueuesAfterWhatIsQueued) {
  Speaker speaker;
  EXPECT_TRUE(speaker.PlayMusic("MB", 0).background);
  const SoundRequest first = speaker.PlayMusic("C D", 10);
  EXPECT_TRUE(first.background);
  EXPECT_NEAR(first.end, 11, 1e-9);
  ExpectNotes(speaker.PlayMusic("E", 10.25).notes, {{kE4, 11, 0.4375}});
  // The settings carry over from string to string; MF plays in the foreground.
  const SoundRequest later = speaker.PlayMusic("T240 MF E", 20);
  EXPECT_FALSE(later.background);
  ExpectNotes(later.notes, {{kE4, 20, 0.21875}});
}

TEST(Speaker, TonesAndTheBeep) {
  struct Row {
    double frequency, ticks;
    std::vector<Note> notes;
  };
  const Row rows[] = {
      {1200, 2, {{1200, 0, 2 / 18.2}}},
      {150, 3, {{150, 0, 3 / 18.2}}},
      {0, 18.2, {{0, 0, 1}}},   // no frequency: a rest
      {440, 0, {}},             // no ticks: nothing
      {440, -3, {}},
  };
  for (const Row& row : rows) {
    Speaker speaker;
    ExpectNotes(speaker.Tone(row.frequency, row.ticks, 0).notes, row.notes);
  }
  Speaker speaker;
  ExpectNotes(speaker.Beep(2).notes, {{800, 2, 0.25}});
}

TEST(Speaker, MachineWaitsForForegroundMusicOnly) {
  VirtualHost host;
  Machine m(host);
  m.Advance(1);
  m.PlayMusic("L8 C D");
  EXPECT_NEAR(m.clock(), 1.5, 1e-9);
  m.PlayMusic("MB C D E");
  EXPECT_NEAR(m.clock(), 1.5, 1e-9);
  m.Tone(1200, 2);  // a tone in the background mode queues behind the tune
  EXPECT_NEAR(m.clock(), 1.5, 1e-9);
  ExpectNotes(host.notes(), {{kC4, 1, 0.21875}, {kD4, 1.25, 0.21875}, {kC4, 1.5, 0.21875},
                             {kD4, 1.75, 0.21875}, {kE4, 2, 0.21875}, {1200, 2.25, 2 / 18.2}});
}

}  // namespace
}  // namespace korvex
