// The pitcher throws over to the lead runner's base instead of pitching. The
// throw is a dot from the mound; the runner is caught off, gets back, or takes
// a base when the throw gets away.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "art/figures.h"
#include "platform/text_number.h"
#include "running/own.h"
#include "scoreboard/layout.h"
#include "scoreboard/marks.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

constexpr float kMoundX = 104, kMoundY = 168;
constexpr int kMarkColour = colour::kBlue;


// Per game speed 1 to 20; any other speed keeps the count the last throw used.
constexpr std::array<float, 20> kThrowDelays{25,  55,  85,  115, 145, 175, 205, 245, 275, 300,
                                             375, 450, 525, 600, 675, 750, 825, 900, 950, 1000};

struct Offset {
  float dx, dy;
};

// A base the pitcher throws to, and where each outcome is lettered from the
// point the throw ended at.
struct Bag {
  float x, y;
  float wideX, wideY;  // where a wild throw ends up
  float throwDX;       // the throw's x per step; y moves 2 per step towards the bag
  Offset caughtOff, gotBack, errorDot, errorScribble;
};

constexpr Bag kFirstBag{173, 190, 184, 190, 6, {4, -3}, {4, -3}, {4, -3}, {4, -3}};
constexpr Bag kSecondBag{200, 145, 224, 140, 6, {-6, -3}, {-6, -3}, {-6, -3}, {-6, -5}};
constexpr Bag kThirdBag{49, 145, 49, 145, -6, {-18, -5}, {-11, -5}, {-11, -5}, {-11, -5}};

// What each base state makes of a pick-off: the lead runner's bag, the bases
// left when he is caught off, and where everyone stands after a wild throw.
struct PickoffRow {
  int16_t baseState;
  const Bag* bag;
  int16_t afterCaughtOff;
  int16_t afterError;
  bool runScoresOnError;
  int16_t runnerNote;  // the runners the announcer moves after a wild throw
};

constexpr std::array<PickoffRow, 7> kPickoffRows{{
    {1, &kFirstBag, 0, 2, false, 56},
    {2, &kSecondBag, 0, 3, false, 57},
    {3, &kThirdBag, 0, 0, true, 16},
    {12, &kSecondBag, 1, 23, false, 27},
    {13, &kThirdBag, 1, 2, true, 36},
    {23, &kThirdBag, 2, 3, true, 46},
    {123, &kThirdBag, 12, 23, true, 55},
}};

const PickoffRow* FindPickoffRow(int16_t baseState) {
  for (const PickoffRow& row : kPickoffRows) {
    if (row.baseState == baseState) return &row;
  }
  return nullptr;
}

enum class Outcome { CaughtOff, GetsBack, ThrowingError };

// Of 25: five catch the runner off, three throw it away, the rest he gets back.
Outcome OutcomeOfRoll(int roll) {
  constexpr std::array kCaughtOff{1, 3, 5, 7, 9};
  constexpr std::array kThrownAway{11, 15, 17};
  if (std::find(kCaughtOff.begin(), kCaughtOff.end(), roll) != kCaughtOff.end()) return Outcome::CaughtOff;
  if (std::find(kThrownAway.begin(), kThrownAway.end(), roll) != kThrownAway.end()) return Outcome::ThrowingError;
  return Outcome::GetsBack;
}

// The ball from the mound until it has passed row ty, one dot per step, dx
// across each step. Returns the colour that was under its last dot.
int Throw(Game& g, float ty, float dx) {
  const ObservedPhase phase(g.obs, Phase::Pickoff);  // the throw itself, as it is timed
  GameState& s = g.s;
  Screen& screen = g.m.screen;
  const float dy = ty < s.throwStartY ? -2.0f : 2.0f;
  int under = 0;
  for (float y = s.throwStartY; dy < 0 ? y >= ty : y <= ty; y += dy) {
    under = screen.ColourAt(s.throwX, y);
    screen.Plot(s.throwX, y);
    Wait(g, s.throwDelay, LoopClass::Field);
    screen.Plot(s.throwX, y, under);
    s.throwX += dx;
  }
  return under;
}

// Letters drawn from an anchor, held two seconds, then drawn over in `erase`.
void ShowLetters(Game& g, float x, float y, std::string_view letters, int erase) {
  TurtleFigure(g.m.screen, g.markFigure, FigurePen::Draw, x, y, letters, kMarkColour);
  g.m.Sleep(2);
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The colour under the throw's last dot alone would leave grass on the
  // dirt by third base.
  TurtleFigure(g.m.screen, g.markFigure, FigurePen::Erase, x, y, letters, erase);
}

void RunnerCaughtOff(Game& g, const PickoffRow& row) {
  GameState& s = g.s;
  ShowMessage(g, "Runner caught off!       ");
  g.m.Sleep(3);
  s.outsCode += 1;
  if (ThirdOut(s)) {
    // The side is retired on the throw itself.
    s.baseState = 0;
    s.strikes = 0;
    s.balls = 0;
    ShowBaseState(g);
    if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::PickoffThirdOut);
    UpdateScoreboard(g);
    UpdateLineScore(g);
  } else {
    s.baseState = row.afterCaughtOff;
  }
}

void ThrowGetsAway(Game& g, const PickoffRow& row, float tx, float ty, int under) {
  GameState& s = g.s;
  Screen& screen = g.m.screen;
  const Bag& bag = *row.bag;
  const float dotX = tx + bag.errorDot.dx, dotY = ty + bag.errorDot.dy;
  screen.Plot(dotX, dotY, kMarkColour);
  s.markX = tx + bag.errorScribble.dx;
  s.markY = ty + bag.errorScribble.dy;
  DrawErrorScribbleLeft(g);
  screen.Plot(dotX, dotY, under);
  ShowMessage(g, "Error on throw!          ");
  g.m.Sleep(3);
  s.baseState = row.afterError;
  s.runnerNote = row.runnerNote;
  if (row.runScoresOnError) {
    s.halfInningRuns += 1;
    s.playRuns += 1;
  }
}

}  // namespace

void PickoffThrow(Game& g) {
  GameState& s = g.s;
  PlayBegins(g.obs, s, PlayKind::Pickoff);
  s.pickoffPlay = 1;
  layout::PrintBlanksAt(g.m.screen, layout::kMessageLine, layout::kMessageWidth);
  ShowMessage(g, "Pick-off throw!          ");
  s.throwX = kMoundX;
  s.throwStartY = kMoundY;
  if (const int speed = GameSpeedSetting(s); speed != 0) {
    s.throwDelay = kThrowDelays[speed - 1];
  }

  const PickoffRow* row = FindPickoffRow(s.baseState);
  if (row == nullptr) return;  // nobody on base to throw behind
  const Bag& bag = *row->bag;

  s.pickoffRoll = static_cast<float>(g.m.Decide(25));
  const Outcome outcome = OutcomeOfRoll(static_cast<int>(s.pickoffRoll));
  float tx = bag.x, ty = bag.y;
  if (outcome == Outcome::ThrowingError) {
    s.playErrors += 1;
    tx = bag.wideX;
    ty = bag.wideY;
  }
  const int under = Throw(g, ty, bag.throwDX);

  switch (outcome) {
    case Outcome::CaughtOff:
      ShowLetters(g, tx + bag.caughtOff.dx, ty + bag.caughtOff.dy, CAUGHT_OFF_LETTERS, under);
      RunnerCaughtOff(g, *row);
      break;
    case Outcome::GetsBack:
      ShowLetters(g, tx + bag.gotBack.dx, ty + bag.gotBack.dy, SAFE_LETTER, under);
      ShowMessage(g, "Runner gets back         ");
      g.m.Sleep(3);
      break;
    case Outcome::ThrowingError:
      ThrowGetsAway(g, *row, tx, ty, under);
      break;
  }
}

}  // namespace korvex
