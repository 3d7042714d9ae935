// The outcome procedures: a play number, its row, and what the row does to
// the runners, the outs, the runs and the count.
#include "flight/flight.h"
#include "resolve/outcome_row.h"
#include "resolve/own.h"
#include "shell/game.h"

namespace korvex {
namespace {


// The sacrifice situation asks for one out in the half being played.
bool OneOutForSacrifice(const GameState& s) {
  return (s.halfMark == 1 && s.outsCode > 0) || (s.halfMark == 2 && s.outsCode > 4);
}

void ShowBall(Game& g, const Ball& ball) {
  switch (ball.kind) {
    case BallKind::Trajectory:
      if (ball.roll != 0) g.s.playRoll = static_cast<float>(ball.roll);
      SelectTrajectory(g);
      break;
    case BallKind::FoulVariant: FoulBallVariant(g); break;
    case BallKind::ErrorVariant: ErrorVariant(g); break;
    case BallKind::HomeRunVariant: HomeRunVariant(g); break;
    case BallKind::DoublePlay: GroundBallDoublePlay(g); break;
    case BallKind::Bunt: BuntPlay(g); break;
    case BallKind::BuntOrSwingAway:
      if (OneOutForSacrifice(g.s)) {
        g.s.playRoll = static_cast<float>(ball.roll);  // a pop-up or a pop foul
        SelectTrajectory(g);
      } else {
        BuntPlay(g);
      }
      break;
  }
}

void WriteResult(GameState& s, int result) {
  switch (result) {
    case kKeep: return;
    case kByPathOrTriple:
      if (s.triplePlayFlag == 1) {
        s.playResult = TRIPLE_PLAY;
        return;
      }
      [[fallthrough]];
    case kByPath:
      if (s.dpPathKind == 1) s.playResult = GROUND_DOUBLE_PLAY;
      if (s.dpPathKind == 2) s.playResult = LINE_DOUBLE_PLAY;
      return;
    default: s.playResult = static_cast<float>(result);
  }
}

void AddRuns(GameState& s, int runs) {
  s.playRuns += static_cast<float>(runs);
  s.halfInningRuns += static_cast<float>(runs);
}

// The bunt with the bases empty: a hit if it went for one, else the batter is out.
void SettleBuntWithBasesEmpty(GameState& s) {
  if (s.markKind == kMarkHit) {
    s.playHits += 1;
  } else {
    s.baseState = 0;
    s.outsCode += 1;
    s.markKind = kMarkOut;
  }
}

void WriteRow(GameState& s, const OutcomeRow& row) {
  if (row.ball.kind == BallKind::Bunt) {
    SettleBuntWithBasesEmpty(s);
    return;
  }
  int bases = row.bases, runs = row.runs, note = row.note;
  if (row.other == Other::DeepError && s.errorDeepFlag == 1) {
    bases = row.deep.bases;
    runs = row.deep.runs;
    note = row.deep.note;
  }
  // With one out the batter and the runner make three, and nobody stays on.
  if (row.other == Other::RunnerOutAtHome && !NoOuts(s)) bases = 0;

  WriteResult(s, row.result);
  if (bases != kKeep) s.baseState = static_cast<int16_t>(bases);
  s.outsCode += static_cast<float>(row.outs);
  AddRuns(s, runs);
  if (row.credit == Credit::Hit) s.playHits += 1;
  if (row.credit == Credit::Error) s.playErrors += 1;
  if (note != kKeep) s.runnerNote = static_cast<float>(note);
  if (row.mark != kKeep) s.markKind = static_cast<float>(row.mark);
  switch (row.other) {
    case Other::FoulGoesOn: s.foulFlag = 1; break;
    case Other::RunnerOutAtHome: s.runnerOutAtHome = 1; break;
    case Other::GrandSlam: s.homeRunFlag = kGrandSlamFlag; break;
    case Other::None:
    case Other::DeepError: break;
  }
}

const OutcomeRow* FindRow(const OutcomeTable& table, int roll) {
  for (const OutcomeRow& row : table.rows) {
    if (RollListHas(row.rolls, roll)) return &row;
  }
  return nullptr;
}

}  // namespace

void RollPlayNumber(Game& g) {
  g.s.playRoll = static_cast<float>(g.m.Decide(static_cast<int>(g.s.playRollRange)));
}

void RunOutcomeTable(Game& g, const OutcomeTable& table) {
  GameState& s = g.s;
  if (table.clearsHomeRunFlag) s.homeRunFlag = 0;
  s.playRollRange = static_cast<float>(table.range);
  RollPlayNumber(g);
  const OutcomeRow* row = FindRow(table, static_cast<int>(s.playRoll));
  if (row == nullptr) return;  // every table covers its whole range
  ShowBall(g, row->ball);
  WriteRow(s, *row);
  // A foul leaves the plate appearance going; the count takes the foul later.
  if (row->other == Other::FoulGoesOn) return;
  s.nextBatter = 1;
  s.balls = 0;
  s.strikes = 0;
}

void PlayBases0(Game& g) { RunOutcomeTable(g, kBases0Table); }
void PlayBases1(Game& g) { RunOutcomeTable(g, kBases1Table); }
void PlayBases2(Game& g) { RunOutcomeTable(g, kBases2Table); }
void PlayBases3(Game& g) { RunOutcomeTable(g, kBases3Table); }
void PlayBases12(Game& g) { RunOutcomeTable(g, kBases12Table); }
void PlayBases13(Game& g) { RunOutcomeTable(g, kBases13Table); }
void PlayBases23(Game& g) { RunOutcomeTable(g, kBases23Table); }
void PlayBases123(Game& g) { RunOutcomeTable(g, kBases123Table); }

void PlayBases0TwoOuts(Game& g) { RunOutcomeTable(g, kBases0TwoOutsTable); }
void PlayBases1TwoOuts(Game& g) { RunOutcomeTable(g, kBases1TwoOutsTable); }
void PlayBases2TwoOuts(Game& g) { RunOutcomeTable(g, kBases2TwoOutsTable); }
void PlayBases3TwoOuts(Game& g) { RunOutcomeTable(g, kBases3TwoOutsTable); }
void PlayBases12TwoOuts(Game& g) { RunOutcomeTable(g, kBases12TwoOutsTable); }
void PlayBases13TwoOuts(Game& g) { RunOutcomeTable(g, kBases13TwoOutsTable); }
void PlayBases23TwoOuts(Game& g) { RunOutcomeTable(g, kBases23TwoOutsTable); }
void PlayBases123TwoOuts(Game& g) { RunOutcomeTable(g, kBases123TwoOutsTable); }

}  // namespace korvex
