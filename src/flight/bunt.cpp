// The bunt: its caption, one of twenty-two little flights, and what it does
// to the runners. The first eleven fail, the rest get the bunt down.
#include <cstdint>
#include <string_view>

#include "flight/own.h"
#include "flight/trajectory_rows.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

// variant, angle, velocity, drift, stop x, stop row, mode, wait, result, mark
constexpr FreeFlightRow kBunts[] = {
    {1, "26", "200", kNo, 74, kNo, kNo, 14000, kNo, 2},
    {2, "23", "215", kNo, 78, kNo, kNo, 17000},
    {3, "19", "270", kNo, 112, kNo, kNo, 19000},
    {4, "25", "180", kNo, 80, kNo, kNo, 18000},
    {5, "35", "155", kNo, 35, kNo, kNo, 15000},
    {6, "55", "155", 10, 24, 185, 6, 15000},
    {7, "48", "130", 10, 24, 185, 6, 15000},
    {8, "30", "245", 10, 73, 180, 6, 17000},
    {9, "32", "150", 30, 40, 184, 6, 14000},
    {10, "29", "130", 30, 90, 185, 6, 12000},
    {11, "30", "210", 10, 65, 175, 6, 13000},
    {12, "25", "200", kNo, 140, kNo, kNo, 10000},
    {13, "21", "175", kNo, 164, kNo, kNo, 20000},
    {14, "25", "270", kNo, 65, kNo, kNo, 20000},
    {15, "29", "130", 30, 130, 180, 6, 20000},
    {16, "25", "155", kNo, 125, kNo, kNo, 20000},
    {17, "55", "155", 10, 24, 173, 6, 20000},
    {18, "52", "136", 10, 26, 175, 6, 20000},
    {19, "40", "130", 10, 70, 175, 6, 20000},
    {20, "29", "130", 30, 130, 180, 6, 20000},
    {21, "26", "138", 30, 137, 185, 6, 20000},
    {22, "30", "165", 10, 90, 165, 6, 20000},
};
// Compared with the drawn variant, so kBunts must keep its failures before this number and its
// successes from it on.
constexpr int kFirstGoodBunt = 12;

struct BuntOutcome {
  int16_t basesBefore;
  float failedResult;  // the bases stay as they were
  // A bunt that is down:
  float runnerNote;
  int16_t basesAfter;
  float runs;
};

// Base codes spell the occupied bases as digits: 13 is first and third, 0 is none. From empty
// bases the batter reaches first; in the other rows each runner moves up one base and the batter
// is not left on, so 123 becomes 23 with one run.
constexpr BuntOutcome kOutcomes[] = {
    {0, BUNT_OUT_AT_FIRST, 1, 1, 0},
    {1, BUNT_FORCE_SECOND, 56, 2, 0},
    {2, BUNT_NO_ADVANCE, 57, 3, 0},
    {3, BUNT_NO_ADVANCE, 16, 0, 1},
    {12, BUNT_FORCE_THIRD, 27, 23, 0},
    {13, BUNT_FORCE_SECOND, 36, 2, 1},
    {23, BUNT_NO_ADVANCE, 46, 3, 1},
    {123, BUNT_FORCE_HOME, 55, 23, 1},
};

// The captions are padded to one width, so a short one fully covers a longer one. Any runner on
// third makes it a squeeze.
std::string_view Caption(int16_t bases) {
  if (bases == 0) return "Bunt                     ";
  if (bases == 3 || bases == 13 || bases == 23 || bases == 123) return "Attempted squeeze bunt   ";
  return "Attempted sacrifice      ";
}

// The table holds all eight combinations of runners, so nullptr means a code that is none of them.
const BuntOutcome* OutcomeFor(int16_t bases) {
  for (const BuntOutcome& o : kOutcomes) {
    if (o.basesBefore == bases) return &o;
  }
  return nullptr;
}

}  // namespace

void BuntPlay(Game& g) {
  GameState& s = g.s;
  s.buntShown = 1;
  const int v = g.m.Decide(22);
  ShowMessage(g, Caption(s.baseState));
  ApplyTrajectory(s, kBunts[v - 1]);

  if (const BuntOutcome* o = OutcomeFor(s.baseState)) {
    if (v < kFirstGoodBunt) {
      s.playResult = o->failedResult;
    } else {
      s.playResult = BUNT_SUCCESS;
      s.runnerNote = o->runnerNote;
      if (s.baseState == 0) s.markKind = kMarkHit;  // the batter beat it out
      s.baseState = o->basesAfter;
      s.playRuns += o->runs;
      s.halfInningRuns += o->runs;
    }
  } else if (v >= kFirstGoodBunt) {
    s.playResult = BUNT_SUCCESS;
  }
  ScaleFlightPacing(g);
}

}  // namespace korvex
