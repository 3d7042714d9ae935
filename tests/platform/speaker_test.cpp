#include <gtest/gtest.h>

#include <string>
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

// One voice: a new string starts when it is played and cuts what is still
// queued from before; the settings carry over from string to string.
TEST(Speaker, EverySoundStartsWhenItIsMade) {
  Speaker speaker;
  EXPECT_TRUE(speaker.PlayMusic("MB", 0).background);
  const SoundRequest first = speaker.PlayMusic("C D", 10);
  EXPECT_TRUE(first.background);
  EXPECT_FALSE(first.cutsQueued);
  EXPECT_NEAR(first.end, 11, 1e-9);
  EXPECT_NEAR(first.goOnAt, 10, 1e-9) << "background play goes on at once";
  const SoundRequest second = speaker.PlayMusic("E", 10.25);
  ExpectNotes(second.notes, {{kE4, 10.25, 0.4375}});
  EXPECT_TRUE(second.cutsQueued);
  EXPECT_FALSE(speaker.PlayMusic("T200 O2", 10.3).cutsQueued) << "a string without notes cuts nothing";
  EXPECT_FALSE(speaker.PlayMusic("E", 20).cutsQueued) << "nothing is left to cut";
  const SoundRequest later = speaker.PlayMusic("T240 MF O4 E", 30);
  EXPECT_FALSE(later.background);
  ExpectNotes(later.notes, {{kE4, 30, 0.21875}});
  EXPECT_NEAR(later.goOnAt, 30.25, 1e-9) << "foreground play is waited for";
  const SoundRequest beep = speaker.Beep(30.1);
  EXPECT_TRUE(beep.cutsQueued);
  ExpectNotes(beep.notes, {{800, 30.1, 0.25}});
}

// The speaker's buffer holds 32 notes: a longer background string keeps the
// program until the rest of it fits.
TEST(Speaker, ABackgroundStringLongerThanTheBufferWaitsForRoom) {
  Speaker speaker;
  speaker.PlayMusic("MB L4", 0);
  std::string music;
  for (int i = 0; i < 40; ++i) music += "C ";
  const SoundRequest request = speaker.PlayMusic(music, 0);
  ASSERT_EQ(request.notes.size(), 40u);
  EXPECT_NEAR(request.goOnAt, 8 * 0.5, 1e-9) << "eight notes have to begin first";
  const std::string thirtyTwoNotes(music, 0, 2 * Speaker::kQueueNotes);
  EXPECT_NEAR(speaker.PlayMusic(thirtyTwoNotes, 20).goOnAt, 20, 1e-9) << "32 notes fit";
}

TEST(Speaker, RestoreDefaultsGivesTheSettingsOfAFreshMachine) {
  Speaker used;
  used.PlayMusic("T255 L16 O1 MS MB C", 0);
  used.RestoreDefaults();
  const SoundRequest again = used.PlayMusic("C D", 5);
  EXPECT_FALSE(again.background);
  ExpectNotes(again.notes, Speaker().PlayMusic("C D", 5).notes);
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
  m.Advance(0.3);
  // A tone in the background mode: heard at once, the rest of the tune cut.
  m.Tone(1200, 2);
  EXPECT_NEAR(m.clock(), 1.8, 1e-9);
  ExpectNotes(host.notes(), {{kC4, 1, 0.21875}, {kD4, 1.25, 0.21875}, {kC4, 1.5, 0.21875},
                             {kD4, 1.75, 0.05}, {1200, 1.8, 2 / 18.2}});
}

// A tone is heard whole: background play begun while it sounds, a tune or
// the next swing's tone, starts when it ends, and a tune waiting there is
// replaced by the next; a tone still cuts a tune at once, foreground play
// still cuts the tone, and the program goes on when it did without a tone.
TEST(Speaker, AToneIsHeardWholeAndBackgroundPlayBeginsWhenItEnds) {
  constexpr double kMiss = 3 / 18.2, kHit = 2 / 18.2;
  VirtualHost host;
  Machine m(host);
  m.PlayMusic("MB L8");
  m.Advance(1);
  m.Tone(150, 3);
  m.Advance(0.05);
  m.PlayMusic("C D");  // the next pitch start's tune: waits for the tone
  EXPECT_NEAR(m.clock(), 1.05, 1e-9);
  m.Advance(0.05);
  m.PlayMusic("E");  // replaces the tune still waiting, never the tone
  m.Advance(0.2);
  m.Tone(1200, 2);   // cuts the tune at once
  m.Advance(0.05);
  m.Tone(150, 3);    // the next swing's tone: after the one sounding
  EXPECT_NEAR(m.clock(), 1.35, 1e-9);
  m.Advance(0.1);
  m.PlayMusic("MF G");  // foreground: cuts the tone at once and is waited for
  EXPECT_NEAR(m.clock(), 1.7, 1e-9);
  ExpectNotes(host.notes(), {{150, 1, kMiss},
                             {kE4, 1 + kMiss, 1.3 - (1 + kMiss)},
                             {1200, 1.3, kHit},
                             {150, 1.3 + kHit, 1.45 - (1.3 + kHit)},
                             {kG4, 1.45, 0.21875}});

  // A string longer than the buffer holds the program as long as it would
  // have without the tone before it.
  Speaker speaker;
  speaker.PlayMusic("MB L4", 0);
  speaker.Tone(150, 3, 10);
  std::string music;
  for (int i = 0; i < 40; ++i) music += "C ";
  const SoundRequest request = speaker.PlayMusic(music, 10.1);
  EXPECT_FALSE(request.cutsQueued) << "nothing is queued after the tone";
  EXPECT_NEAR(request.notes.front().start, 10 + kMiss, 1e-9);
  EXPECT_NEAR(request.goOnAt, 10.1 + 8 * 0.5, 1e-9);
}

}  // namespace
}  // namespace korvex
