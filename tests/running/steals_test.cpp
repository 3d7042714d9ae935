#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/costs.h"
#include "platform/hosts/virtual_host.h"
#include "running/running.h"
#include "scoreboard/scoreboard.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::MessageText;
using test::ScriptedDraws;
using test::kGrass;

constexpr int kO = 12, kS = 11;  // the colours of the two letters

bool OnALight(int x, int y) {
  return (y >= 188 && y <= 190 && x >= 173 && x <= 176) ||
         (y >= 143 && y <= 145 && ((x >= 200 && x <= 203) || (x >= 52 && x <= 55)));
}

// The game page with a plain grass field and the bases lit for the runners on.
struct Field : test::GrassField {
  explicit Field(int16_t baseState, const char* speed = "1") {
    g.s.gameSpeedText = speed;
    g.s.baseState = baseState;
    ShowBaseState(g);
    g.m.Charge();  // the drawing of the field is paid for before the play starts
  }
  // Every pixel of the field but the base lights is grass again.
  bool FieldClear() const {
    for (int y = 50; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (!OnALight(x, y) && g.m.screen.PixelAt(x, y) != kGrass) return false;
      }
    }
    return true;
  }
  // The lights as the base state reads: 14 with a runner, 15 without.
  void ExpectLightsFor(int16_t baseState) const {
    const std::string bases = std::to_string(baseState);
    const auto lit = [&](char base) { return bases.find(base) != std::string::npos ? 14 : 15; };
    EXPECT_EQ(g.m.screen.PixelAt(173, 188), lit('1')) << "first";
    EXPECT_EQ(g.m.screen.PixelAt(200, 143), lit('2')) << "second";
    EXPECT_EQ(g.m.screen.PixelAt(52, 143), lit('3')) << "third";
  }
};

// A colour seen at a point while the play went on.
struct Seen {
  int x, y, colour;
};

constexpr int kBall = 15, kRunner = 14;

struct StealCase {
  int16_t before;
  int roll;
  int16_t after;
  float outs, runs, errors;
  std::vector<Seen> marks;
  std::vector<Seen> dots;  // the ball's and each runner's last dot, or one just before it
  const char* text;
  const char* caption;
};

const char* const kSingle = "Attempted steal           ";
const char* const kDouble = "Attempted double steal    ";

const StealCase kStealCases[] = {
    // caught
    {1, 1, 0, 1, 0, 0, {{190, 145, kO}}, {{202, 146, kBall}, {192, 157, kRunner}},
     "Out at 2nd                ", kSingle},
    {2, 3, 0, 1, 0, 0, {{59, 145, kO}}, {{50, 148, kBall}, {52, 145, kRunner}},
     "Out at 3rd                ", kSingle},
    {12, 5, 2, 1, 0, 0, {{59, 145, kO}, {190, 145, kS}},
     {{50, 148, kBall}, {198, 147, kRunner}, {68, 145, kRunner}}, "Out at 3rd, safe at 2nd   ",
     kDouble},
    {13, 7, 0, 1, 1, 0, {{190, 145, kO}, {22, 187, kS}},
     {{202, 146, kBall}, {198, 149, kRunner}, {22, 189, kRunner}}, "Out at 2nd, safe at home  ",
     kDouble},
    // safe
    {1, 2, 2, 0, 0, 0, {{190, 145, kS}}, {{189, 145, kBall}, {198, 145, kRunner}},
     "Safe at 2nd               ", kSingle},
    {2, 6, 3, 0, 0, 0, {{59, 145, kS}}, {{50, 148, kBall}, {42, 145, kRunner}},
     "Safe at 3rd               ", kSingle},
    {12, 4, 23, 0, 0, 0, {{59, 145, kS}, {190, 145, kS}},
     {{49, 148, kBall}, {198, 147, kRunner}, {56, 145, kRunner}}, "Both runners safe         ",
     kDouble},
    {13, 9, 2, 0, 1, 0, {{190, 145, kS}, {22, 187, kS}},
     {{192, 148, kBall}, {200, 147, kRunner}, {19, 193, kRunner}}, "Both runners safe         ",
     kDouble},
    // the throw gets away, and the runner takes one more base
    {1, 4, 3, 0, 0, 1, {{59, 150, kS}},
     {{189, 145, kBall}, {198, 145, kRunner}, {56, 145, kRunner}}, "Runner takes 3rd on error ",
     kSingle},
    {2, 4, 0, 0, 1, 1, {{22, 187, kS}},
     {{50, 148, kBall}, {58, 145, kRunner}, {24, 190, kRunner}}, "Runner scores on error    ",
     kSingle},
};

TEST(AttemptSteal, EveryPlayOfTheStealTable) {
  for (const StealCase& c : kStealCases) {
    SCOPED_TRACE("bases " + std::to_string(c.before) + " roll " + std::to_string(c.roll));
    Field f(c.before, "20");  // slow enough for every dot to be on the page for a while
    Game& g = f.g;
    g.s.outsCode = 4;
    g.s.balls = 1;
    g.s.strikes = 2;
    for (const Seen& m : c.marks) f.host.Watch(m.x, m.y);
    for (const Seen& d : c.dots) f.host.Watch(d.x, d.y);
    ScriptedDraws script(g, {{10, c.roll}});

    AttemptSteal(g);

    EXPECT_TRUE(script.allDrawn());
    EXPECT_EQ(g.s.skipScoreCheck, 1);
    EXPECT_EQ(g.s.baseState, c.after);
    EXPECT_EQ(g.s.outsCode, 4 + c.outs);
    EXPECT_EQ(g.s.playRuns, c.runs);
    EXPECT_EQ(g.s.halfInningRuns, c.runs);
    EXPECT_EQ(g.s.playErrors, c.errors);
    EXPECT_TRUE(f.host.ShowedMessage(c.caption));
    EXPECT_EQ(MessageText(g, 26), c.text);
    EXPECT_EQ(g.s.balls, 1);  // the count stays
    EXPECT_EQ(g.s.strikes, 2);
    for (const Seen& m : c.marks) EXPECT_TRUE(f.host.Saw(m.x, m.y, m.colour)) << m.x << "," << m.y;
    for (const Seen& d : c.dots) EXPECT_TRUE(f.host.Saw(d.x, d.y, d.colour)) << d.x << "," << d.y;
    f.ExpectLightsFor(c.after);
    EXPECT_TRUE(f.FieldClear());  // no dot and no letter left behind
  }
}

// In the double steal the runner from second stops short of third and
// waits there while the throw comes in.
TEST(AttemptSteal, TheRunnerFromSecondHoldsUpShortOfThirdOnADoubleSteal) {
  Field f(12, "20");
  f.host.Watch(56, 145);
  f.host.Watch(44, 145);  // one more stride
  ScriptedDraws script(f.g, {{10, 4}});
  AttemptSteal(f.g);
  EXPECT_TRUE(f.host.Saw(56, 145, kRunner));
  EXPECT_FALSE(f.host.Saw(44, 145, kRunner));
}

TEST(AttemptSteal, TheThrowThatGetsAwayIsScribbledFromTheBag) {
  struct Case {
    int16_t before;
    float markX, markY;
  };
  for (const Case& c : {Case{1, 192, 150}, Case{2, 46, 145}}) {
    SCOPED_TRACE(c.before);
    Field f(c.before);
    ScriptedDraws script(f.g, {{10, 4}});
    AttemptSteal(f.g);
    EXPECT_EQ(f.g.s.markX, c.markX);
    EXPECT_EQ(f.g.s.markY, c.markY);
  }
}

TEST(AttemptSteal, WithThirdTakenOrNobodyOnNoOneRunsAndTheGamePausesASecond) {
  for (int16_t bases : std::initializer_list<int16_t>{0, 3, 23, 123}) {
    SCOPED_TRACE(bases);
    Field f(bases);
    Game& g = f.g;
    const std::string message = MessageText(g, 26);
    const double start = g.m.clock();
    ScriptedDraws script(g, {{10, 2}});

    AttemptSteal(g);

    EXPECT_TRUE(script.allDrawn());
    EXPECT_DOUBLE_EQ(g.m.clock() - start, 1.0);
    EXPECT_EQ(MessageText(g, 26), message);
    EXPECT_EQ(g.s.baseState, bases);
    EXPECT_EQ(g.s.skipScoreCheck, 1);
    f.ExpectLightsFor(bases);
    EXPECT_TRUE(f.FieldClear());
  }
}

TEST(AttemptSteal, CaughtStealingForTheThirdOutClearsTheCount) {
  struct Case {
    float outsBefore;
    int16_t ballsAfter, strikesAfter;
  };
  for (const Case& c : {Case{2, 0, 0}, Case{6, 0, 0}, Case{1, 2, 1}, Case{5, 2, 1}}) {
    SCOPED_TRACE(c.outsBefore);
    Field f(1);
    Game& g = f.g;
    g.s.outsCode = c.outsBefore;
    g.s.balls = 2;
    g.s.strikes = 1;
    ScriptedDraws script(g, {{10, 1}});
    AttemptSteal(g);
    EXPECT_EQ(g.s.outsCode, c.outsBefore + 1);
    EXPECT_EQ(g.s.balls, c.ballsAfter);
    EXPECT_EQ(g.s.strikes, c.strikesAfter);
  }
}

TEST(StealHome, TheRunnerScoresOnASevenAndIsOutOtherwise) {
  struct Case {
    int roll;
    float outs, runs;
    int markColour;
    Seen runner;  // his last dot
    const char* text;
  };
  const Case cases[] = {
      {7, 0, 1, kS, {14, 189, kRunner}, "Runner Steals Home!!!!!  "},
      {1, 1, 0, kO, {20, 189, kRunner}, "Out at home               "},
      {10, 1, 0, kO, {20, 189, kRunner}, "Out at home               "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    Field f(3, "20");
    Game& g = f.g;
    g.s.outsCode = 1;
    g.s.balls = 2;
    g.s.strikes = 1;
    f.host.Watch(22, 187);
    f.host.Watch(20, 190);  // the pitch's last dot, on the plate
    f.host.Watch(c.runner.x, c.runner.y);
    ScriptedDraws script(g, {{10, c.roll}});

    StealHome(g);

    EXPECT_EQ(g.s.skipScoreCheck, 1);
    EXPECT_EQ(g.s.baseState, 0);
    EXPECT_EQ(g.s.outsCode, 1 + c.outs);
    EXPECT_EQ(g.s.playRuns, c.runs);
    EXPECT_EQ(g.s.halfInningRuns, c.runs);
    EXPECT_EQ(g.s.balls, 2);
    EXPECT_EQ(g.s.strikes, 1);
    EXPECT_EQ(MessageText(g, static_cast<int>(std::strlen(c.text))), c.text);
    EXPECT_TRUE(f.host.Saw(22, 187, c.markColour));
    EXPECT_TRUE(f.host.Saw(20, 190, kBall));
    EXPECT_TRUE(f.host.Saw(c.runner.x, c.runner.y, c.runner.colour));
    f.ExpectLightsFor(0);
    EXPECT_TRUE(f.FieldClear());
  }
}

// A play at a speed takes longer than at speed 0 by exactly the busy-waits
// that the speed sets; a speed that is not a whole number from 1 to 20 sets
// none. (The fixed waits of some plays are the same at every speed.)
TEST(Steals, TheWaitsComeFromAWholeGameSpeedFrom1To20) {
  struct Case {
    const char* name;
    void (*play)(Game&);
    int16_t bases;
    int roll;
    const char* speed;
    double iterations;  // the busy-wait of the whole play
  };
  const Case cases[] = {
      {"out at 2nd", AttemptSteal, 1, 1, "1", 12 * (50 + 150)},
      {"out at 2nd", AttemptSteal, 1, 1, "15", 12 * (750 + 2250)},
      {"out at 2nd", AttemptSteal, 1, 1, "20", 12 * (800 + 3000)},
      {"both safe", AttemptSteal, 12, 2, "3", 16 * 150},
      {"takes 3rd", AttemptSteal, 1, 4, "2", 16 * (100 + 300) + 17 * (100 + 300)},
      {"scores", AttemptSteal, 2, 4, "2", 16 * (100 + 300) + 300 + 16 * (300 + 100)},
      {"home", StealHome, 3, 3, "1", 12 * (5 + 150)},
      {"home", StealHome, 3, 3, "7", 12 * (200 + 1075)},
      {"home", StealHome, 3, 3, "20", 12 * (1100 + 2500)},
      {"out at 2nd", AttemptSteal, 1, 1, "21", 0},
      {"out at 2nd", AttemptSteal, 1, 1, "-1", 0},
      {"out at 2nd", AttemptSteal, 1, 1, "4.5", 0},
      {"home", StealHome, 3, 3, "25", 0},
  };
  const auto duration = [](const Case& c, const char* speed) {
    Field f(c.bases, speed);
    ScriptedDraws script(f.g, {{10, c.roll}});
    const double start = f.g.m.clock();
    c.play(f.g);
    return f.g.m.clock() - start;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at speed " + c.speed);
    const double waited = duration(c, c.speed) - duration(c, "0");
    EXPECT_NEAR(waited, c.iterations * SecondsPerIteration(LoopClass::Field), 1e-9);
  }
}

}  // namespace
}  // namespace korvex
