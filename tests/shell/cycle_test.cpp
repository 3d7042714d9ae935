#include "shell/own.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "atbat/own.h"
#include "platform/hosts/virtual_host.h"
#include "shell/game.h"

namespace korvex {
namespace {

std::uintptr_t StackDepthHere() {
  return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

// Many games of many pitches through the program loop, with stand-in
// bookings that take every road the cycle knows: the stack must not grow.
TEST(Cycle, StackStaysFlatOverManyPitchesAndGames) {
  constexpr int kGames = 100;
  constexpr int kPitchesPerGame = 1000;
  VirtualHost host;
  Game g(host);

  int games = 0, restarts = 0, pitches = 0, total = 0;
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  // Each booking sends the cycle on to the next road in turn; the last
  // pitch of a game asks for another game, the last of all ends the program.
  const Next roads[] = {Next::PitchStart, Next::PlayResetThenPitchStart, Next::PitchStartChecked};
  auto booking = [&](Game&) {
    const std::uintptr_t depth = StackDepthHere();
    lowest = std::min(lowest, depth);
    highest = std::max(highest, depth);
    ++total;
    if (++pitches < kPitchesPerGame) return roads[total % 3];
    return games < kGames ? Next::Restart : Next::Quit;
  };
  CycleSteps steps{
      [&](Game&) {
        ++games;
        pitches = 0;
        return Next::PlayResetThenPitchStart;
      },
      booking, booking, booking, [&](Game&) { ++restarts; }};

  RunProgram(g, steps);

  EXPECT_EQ(total, kGames * kPitchesPerGame);
  EXPECT_EQ(games, kGames);
  EXPECT_EQ(restarts, kGames - 1);
  EXPECT_LE(highest - lowest, 256u) << "the stack grew from one booking to the next";
}

TEST(Cycle, EachRoadRunsItsStep) {
  struct Case {
    Next start;
    std::string firstStep;  // empty: the cycle returns at once
  };
  const Case cases[] = {
      {Next::PitchStartChecked, "checked"},
      {Next::PitchStart, "start"},
      {Next::PlayResetThenPitchStart, "reset"},
      {Next::Restart, ""},
      {Next::Quit, ""},
  };
  VirtualHost host;
  Game g(host);
  for (const Case& c : cases) {
    std::vector<std::string> ran;
    auto step = [&ran](const char* name) {
      return [&ran, name](Game&) {
        ran.push_back(name);
        return Next::Quit;
      };
    };
    CycleSteps steps{step("program"), step("checked"), step("start"), step("reset"),
                     [](Game&) {}};
    const Next end = RunCycle(g, c.start, steps);
    if (c.firstStep.empty()) {
      EXPECT_TRUE(ran.empty());
      EXPECT_EQ(end, c.start);
    } else {
      EXPECT_EQ(ran, std::vector<std::string>{c.firstStep});
      EXPECT_EQ(end, Next::Quit);
    }
  }
}

// Semitones above or below A of octave 3 (440 Hz).
double Pitch(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

TEST(Cycle, BasesLoadedTunesPlayInTheBackgroundAtThePitchStart) {
  const std::vector<int> visitorsTune = {2, -3, -1, 1, 2, -3, -1, 1};      // B F# G# A# twice
  const std::vector<int> homeTune = {-7, -7, -7, -10, -12, -7, -7, -7};   // D D D, B A, D D D
  struct Case {
    int baseState;
    float outsCode;
    std::vector<int> tune;  // empty: no tune
  };
  const Case cases[] = {
      {123, 0, visitorsTune}, {123, 2, visitorsTune}, {123, 4, homeTune},
      {123, 6, homeTune},     {23, 1, {}},            {12, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bases " << c.baseState << ", outs code " << c.outsCode);
    VirtualHost host;
    Game g(host);
    g.s.baseState = static_cast<int16_t>(c.baseState);
    g.s.outsCode = c.outsCode;
    host.TypeText("Q");  // the player leaves at the pre-pitch wait

    EXPECT_EQ(PitchStart(g), Next::Quit);

    std::vector<double> heard;
    for (const Note& n : host.notes())
      if (n.frequency > 0) heard.push_back(n.frequency);
    ASSERT_EQ(heard.size(), c.tune.size());
    for (std::size_t i = 0; i < heard.size(); ++i)
      EXPECT_NEAR(heard[i], Pitch(c.tune[i]), 0.5) << "note " << i;
    // Played in the background: the game went on to the pre-pitch wait at
    // once instead of sitting through a tune of several seconds.
    EXPECT_LT(g.m.clock(), 1.0);
  }
}

// Quick pitches with the bases loaded: every pitch start plays the tune anew
// over what is left of the last one, the pitch start is never held up, and
// a swing is heard the moment it is made, cutting the tune.
TEST(Cycle, ASwingIsHeardAtOnceAfterQuickPitchesWithTheBasesLoaded) {
  VirtualHost host;
  Game g(host);
  g.s.baseState = 123;
  std::vector<double> pitchStarts;
  for (int pitch = 0; pitch < 8; ++pitch) {
    host.TypeText("Q");
    pitchStarts.push_back(g.m.clock());
    EXPECT_EQ(PitchStart(g), Next::Quit);
    EXPECT_LT(g.m.clock() - pitchStarts.back(), 0.1) << "pitch " << pitch << " was held up";
    g.m.Advance(1.2);
  }
  const double swingAt = g.m.clock();
  SwingHandler(g, 60);

  const std::vector<Note>& heard = host.notes();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().frequency, 150);
  EXPECT_NEAR(heard.back().start, swingAt, 1e-9) << "the swing tone waits for nothing";
  for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
    SCOPED_TRACE(i);
    // Each tune note belongs to the latest pitch start before it and ends by the next.
    const auto next = std::upper_bound(pitchStarts.begin(), pitchStarts.end(), heard[i].start + 1e-9);
    const double cutAt = next == pitchStarts.end() ? swingAt : *next;
    EXPECT_LE(heard[i].start + heard[i].length, cutAt + 1e-9);
  }
}

TEST(Cycle, PitchStartClearsTheLastPlay) {
  VirtualHost host;
  Game g(host);
  g.s.playResult = 8;
  g.s.playRuns = 1;
  g.s.runnerNote = 5;
  g.s.flightMode = 3;
  g.s.flightMinX = 5;
  g.s.nextBatter = 1;
  host.TypeText("Q");
  PitchStart(g);
  EXPECT_EQ(g.s.playResult, 0.0f);
  EXPECT_EQ(g.s.playRuns, 0.0f);
  EXPECT_EQ(g.s.runnerNote, 0.0f);
  EXPECT_EQ(g.s.flightMode, 0.0f);
  EXPECT_EQ(g.s.flightMinX, 1.0f);
  EXPECT_EQ(g.s.nextBatter, 0.0f);
}

TEST(Cycle, PlayResetAfterABattedBallGoesToTheNextPitch) {
  VirtualHost host;
  Game g(host);
  for (int trap = 15; trap <= 18; ++trap) {
    g.m.keyboard.DefineTrap(trap, 0, kSpaceScanCode);
    g.m.keyboard.TrapOn(trap);
  }
  g.s.swingFlag = 1;
  g.s.contactFlag = 1;
  g.s.playOver = 1;
  g.s.foulFlag = 1;
  g.s.nextBatter = 1;
  g.s.surfaceHeight[300] = 9;

  EXPECT_EQ(PlayReset(g), Next::PitchStart);
  EXPECT_EQ(g.s.foulFlag, 0.0f);
  EXPECT_EQ(g.s.nextBatter, 0.0f);
  EXPECT_EQ(g.s.surfaceHeight[300], 15.0f);
  EXPECT_EQ(g.s.releaseX[1], 104.0f);
  for (int trap = 15; trap <= 18; ++trap)
    EXPECT_EQ(g.m.keyboard.trapState(trap), TrapState::Held) << trap;
}

TEST(Cycle, RestartLeavesAClearedTextPage) {
  VirtualHost host;
  Game g(host);
  g.m.screen.SetMode(Mode::Graphics200);
  g.s.swingFlag = 1;
  g.s.contactFlag = 1;
  g.s.balls = 3;
  g.s.strikes = 2;
  g.s.pitchCall = "STRIKE";

  Restart(g);

  EXPECT_EQ(g.m.screen.mode(), Mode::Text80);
  EXPECT_EQ(g.m.screen.foreground(), 14);
  EXPECT_EQ(g.m.screen.background(), 2);
  EXPECT_EQ(g.m.screen.border(), 2);
  EXPECT_EQ(g.s.swingFlag, 0);
  EXPECT_EQ(g.s.contactFlag, 0.0f);
  EXPECT_EQ(g.s.balls, 0);
  EXPECT_EQ(g.s.strikes, 0);
  EXPECT_EQ(g.s.pitchCall, "");
}

// The refresh at a checked pitch start can finish the game (the ninth
// inning's last out booked by a pick-off or a steal); the answer to the
// question is honoured there, and no pitch is thrown in the finished game.
TEST(Cycle, APitchStartThatFinishesTheGameGoesByTheAnswer) {
  VirtualHost host;
  Game g{host};
  ResetNewGame(g.s);
  g.m.screen.SetMode(Mode::Graphics200);
  g.s.inning = 9;
  g.s.outsCode = 7;
  g.s.visitorRuns = 3;
  g.s.homeRuns = 2;
  int waits = 0;
  host.onWaitForKey = [&waits](VirtualHost& h, double) {
    // Y answers the question; a pitch start would read the Q after it and quit.
    h.PressKey(KeyForChar(++waits == 1 ? 'Y' : 'q'));
  };
  EXPECT_EQ(PitchStartChecked(g), Next::Restart);
  EXPECT_EQ(waits, 1);
}

}  // namespace
}  // namespace korvex
