/*
 * Crosses eight base states with four kinds of pitch event, lets PitchEvent play each one on a
 * fresh page, and compares the resulting bases, runs, runner note and message with a table. The
 * kind is forced from outside, by the pitch call, a flag or a scripted draw, so a row can be
 * foretold exactly. A snapshot of the lower screen, taken before the call, shows whether the
 * drawing is undone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atbat/own.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::Draw;
using test::ScriptedDraws;

enum class Kind { PassedBall, WildPitch, HitByPitch, Balk };

struct Outcome {
  // Bases are written as digits: 0 is empty, 13 is first and third, 123 is loaded.
  int16_t after;
  float runs;
  float runnerNote;  // 0: nobody moves
};

struct BaseRow {
  int16_t before;
  // From 13, moving everyone scores one and leaves 2; a hit batter loads the bases without a run;
  // moving only the lead runner scores one and leaves 1.
  Outcome everyRunnerUp, batterToFirst, leadRunnerUp;
};

constexpr BaseRow kRows[] = {
    {0, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}},
    {1, {2, 0, 56}, {12, 0, 5}, {2, 0, 56}},
    {2, {3, 0, 57}, {12, 0, 1}, {3, 0, 57}},
    {3, {0, 1, 16}, {13, 0, 1}, {0, 1, 16}},
    {12, {23, 0, 27}, {123, 0, 21}, {13, 0, 28}},
    {13, {2, 1, 36}, {123, 0, 5}, {1, 1, 37}},
    {23, {3, 1, 46}, {123, 0, 1}, {2, 1, 45}},
    {123, {23, 1, 55}, {123, 1, 47}, {12, 1, 54}},
};

struct KindCase {
  Kind kind;
  // Needs at least 24 characters, because the test reads exactly that many from the pointer; later
  // ones are not compared.
  const char* message;
};
constexpr KindCase kKinds[] = {
    {Kind::PassedBall, "Passed ball             "},
    {Kind::WildPitch, "Wild pitch               "},
    {Kind::HitByPitch, "Batter hit by pitch      "},
    {Kind::Balk, "Lead runner moves up    "},
};

// The ground around home plate, so that the lettering has a colour to give back.
void DrawDirt(Game& g) { g.m.screen.Line(0, 150, 120, 199, 6, LineKind::FilledBox); }

std::vector<std::uint8_t> Field(const Game& g) {
  const auto& p = g.m.screen.pixels();
  // Skips the first 100 rows of 640 pixels, so changes higher up the page don't count.
  return {p.begin() + 100 * 640, p.end()};
}

TEST(PitchEvent, MovesTheRunnersByKindForEveryBaseState) {
  for (const BaseRow& row : kRows) {
    for (const KindCase& k : kKinds) {
      SCOPED_TRACE(std::to_string(row.before) + " " + k.message);
      test::GamePage page;
      Game& g = page.g;
      DrawDirt(g);
      const auto fieldBefore = Field(g);
      g.s.baseState = row.before;
      std::vector<Draw> draws;
      g.s.pitchCall = "BALL  ";
      switch (k.kind) {
        case Kind::PassedBall: g.s.pitchCall = "STRIKE"; break;  // on a strike it is always the catcher's
        case Kind::WildPitch: g.s.wildPitchFlag = 1; break;
        case Kind::HitByPitch: draws.push_back({3, 2}); break;
        case Kind::Balk: draws.push_back({3, 3}); break;
      }
      ScriptedDraws script(g, draws);
      PitchEvent(g);
      EXPECT_TRUE(script.allDrawn());

      // Passed ball and wild pitch share one column, since both move every runner.
      const Outcome& want = k.kind == Kind::HitByPitch ? row.batterToFirst
                            : k.kind == Kind::Balk     ? row.leadRunnerUp
                                                       : row.everyRunnerUp;
      EXPECT_EQ(g.s.baseState, want.after);
      EXPECT_EQ(g.s.playRuns, want.runs);
      EXPECT_EQ(g.s.halfInningRuns, want.runs);
      EXPECT_EQ(g.s.runnerNote, want.runnerNote);
      // With nobody on there is no lead runner, so the message must stay 24 blanks.
      const bool noBalk = k.kind == Kind::Balk && row.before == 0;
      const std::string message = test::MessageText(g, 24);
      EXPECT_EQ(message, noBalk ? std::string(24, ' ') : std::string(k.message, 24));
      // The lettering by the plate is rubbed out again.
      EXPECT_TRUE(Field(g) == fieldBefore);
    }
  }
}

// The table reaches a passed ball through a strike; here the draw alone picks it, and the runner
// on second goes to third.
TEST(PitchEvent, OnABallTheEventIsDrawnAmongPassedBallHitBatterAndBalk) {
  test::GamePage page;
  Game& g = page.g;
  g.s.baseState = 2;
  g.s.pitchCall = "BALL  ";
  ScriptedDraws script(g, {{3, 1}});
  PitchEvent(g);
  EXPECT_EQ(g.s.baseState, 3);
  EXPECT_EQ(test::MessageText(g, 24), "Passed ball             ");
}

}  // namespace
}  // namespace korvex
