// The ground ball turned into a double play, now and then a triple play:
// its play number by the runners on, the runners left and the outs added.
#include <array>
#include <cstdint>

#include "flight/flight.h"
#include "flight/trajectory_rows.h"
#include "shell/game.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

// What is left after a double play with no one out: the bases, the runs
// scored and the runner note, if the cell writes one.
struct RunnersLeft {
  int16_t bases;
  float runs = 0;
  Maybe note = kNo;
};

struct DoublePlayRow {
  int16_t bases;
  int n;                     // the variants drawn from
  std::array<int, 8> rolls;  // the play number for v = 1, 2, 3, ...
  // Without these cells the bases are cleared whatever the outs.
  bool runnersLeft;
  std::array<RunnersLeft, 8> left;  // one cell per v
};

constexpr std::array<int, 8> kHopsAndCreepers = {59, 58, 57, 3, 86, 74, 73, 72};

constexpr DoublePlayRow kDoublePlays[] = {
    {1, 8, kHopsAndCreepers, false, {}},
    {2, 3, {74, 72, 73}, false, {}},
    {3, 3, {74, 73, 74}, false, {}},
    {12, 8, kHopsAndCreepers, true,
     {{{1}, {3, 0, 57}, {3, 0, 57}, {3, 0, 57}, {1}, {1}, {1}, {1}}}},
    {13, 8, kHopsAndCreepers, true, {{{3}, {3}, {0, 1, 16}, {0, 1, 16}, {3}, {1}, {3}, {3}}}},
    {23, 3, {74, 73, 72}, true, {{{2}, {3}, {3}}}},
    {123, 8, kHopsAndCreepers, true,
     {{{23}, {3, 1, 46}, {3, 1, 46}, {3, 1, 46}, {23}, {12}, {23}, {13}}}},
};

const DoublePlayRow* RowFor(int16_t bases) {
  for (const DoublePlayRow& row : kDoublePlays) {
    if (row.bases == bases) return &row;
  }
  return nullptr;
}

constexpr int kTriplePlayV = 6;
constexpr int kTriplePlayW = 4;
constexpr float kCreeperToThird = 74;  // the play number of every triple play


void SetPathKind(GameState& s) {
  const float r = s.playRoll;
  if (r == 3 || r == 57 || r == 58 || r == 59 || r == 86) s.dpPathKind = 1;  // a hop
  if (r == 61 || r == 71 || r == 72 || r == 73 || r == 74) s.dpPathKind = 2;  // a creeper
}

}  // namespace

void GroundBallDoublePlay(Game& g) {
  GameState& s = g.s;
  s.triplePlayFlag = 0;
  const DoublePlayRow* row = RowFor(s.baseState);
  if (row == nullptr) {
    // No runner to double up: only the ball's path, the rest is the caller's.
    s.playRoll = kCreeperToThird;
    SelectTrajectory(g);
    return;
  }

  const int v = g.m.Decide(row->n);
  if (s.baseState == 12 && v == kTriplePlayV && NoOuts(s) &&
      g.m.Decide(10) == kTriplePlayW) {
    s.triplePlayFlag = 1;
    s.playRoll = kCreeperToThird;
    SelectTrajectory(g);
    s.outsCode += 3;
    s.baseState = 0;
    s.nextBatter = 1;
    s.markKind = kMarkTriplePlay;
    s.playResult = TRIPLE_PLAY;
    return;
  }
  s.playRoll = static_cast<float>(row->rolls[static_cast<std::size_t>(v - 1)]);
  SelectTrajectory(g);

  if (!row->runnersLeft || OneOut(s)) {
    s.baseState = 0;  // the half-inning is over or no one is left on
  } else {
    const RunnersLeft& left = row->left[static_cast<std::size_t>(v - 1)];
    s.baseState = left.bases;
    s.playRuns += left.runs;
    s.halfInningRuns += left.runs;
    if (left.note) s.runnerNote = *left.note;
  }
  s.outsCode += 2;
  s.nextBatter = 1;
  s.markKind = kMarkDoublePlay;
  SetPathKind(s);
}

}  // namespace korvex
