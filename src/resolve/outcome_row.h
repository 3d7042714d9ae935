// The outcome tables: one row type, one table per situation, and the small
// routine that runs a ball in play through a table.
#pragma once

#include <span>
#include <string_view>

namespace korvex {

struct Game;

// A blank cell: the row leaves that field as the ball step left it.
inline constexpr int kKeep = -1;
// Double plays whose result follows the path the double-play routine chose
// (ground ball for a hop, line drive for a creeper) ...
inline constexpr int kByPath = -2;
// ... and the one with runners on first and second that can become a triple play.
inline constexpr int kByPathOrTriple = -3;

// How the ball is shown.
enum class BallKind {
  Trajectory,     // the trajectory row of the play number (or of `roll`)
  FoulVariant,
  ErrorVariant,
  HomeRunVariant,
  DoublePlay,
  Bunt,           // bases empty: a bunt whatever the outs
  BuntOrSwingAway // a bunt with no outs; with one out the batter swings away (`roll`)
};

struct Ball {
  BallKind kind;
  int roll = 0;  // Trajectory: the row shown in place of the roll (0 = as rolled)
};

inline constexpr Ball kRow{BallKind::Trajectory};
inline constexpr Ball kFoulVariant{BallKind::FoulVariant};
inline constexpr Ball kErrorVariant{BallKind::ErrorVariant};
inline constexpr Ball kHomeRunVariant{BallKind::HomeRunVariant};
inline constexpr Ball kDoublePlay{BallKind::DoublePlay};
inline constexpr Ball kBunt{BallKind::Bunt};
constexpr Ball RowOf(int roll) { return {BallKind::Trajectory, roll}; }
constexpr Ball BuntOrSwingAway(int roll) { return {BallKind::BuntOrSwingAway, roll}; }

enum class Credit { None, Hit, Error };

// What else a row writes.
enum class Other {
  None,
  FoulGoesOn,       // foulFlag 1; the plate appearance goes on (no count reset)
  RunnerOutAtHome,  // runnerOutAtHome 1; with one out the bases are emptied
  GrandSlam,        // homeRunFlag 123, for the bases-loaded banner
  DeepError,        // with two outs: a deep misplay takes the runners one base further
};

// Where the runners end up when an error with two outs goes deep.
struct DeepErrorMove {
  int bases = 0;
  int runs = 0;
  int note = 0;
};

struct OutcomeRow {
  std::string_view rolls;  // play numbers: "2, 13, 79-81"
  Ball ball;
  int result;              // result code, kKeep, kByPath or kByPathOrTriple
  int bases;               // new baseState or kKeep
  int outs;                // added to outsCode
  int runs;                // added to playRuns and halfInningRuns
  Credit credit;
  int note;                // runnerNote or kKeep
  int mark;                // markKind or kKeep
  Other other = Other::None;
  DeepErrorMove deep = {};
};

struct OutcomeTable {
  int range;               // playRollRange: the rolls run from 1 to this
  bool clearsHomeRunFlag;  // the bases-loaded tables start with homeRunFlag 0
  std::span<const OutcomeRow> rows;
};

// Whether a list of play numbers ("2, 13, 79-81") holds the roll.
constexpr bool RollListHas(std::string_view list, int roll) {
  std::size_t i = 0;
  auto number = [&] {
    while (i < list.size() && (list[i] == ' ' || list[i] == ',')) ++i;
    int n = 0;
    while (i < list.size() && list[i] >= '0' && list[i] <= '9') n = n * 10 + (list[i++] - '0');
    return n;
  };
  while (i < list.size()) {
    const int first = number();
    int last = first;
    if (i < list.size() && list[i] == '-') {
      ++i;
      last = number();
    }
    if (roll >= first && roll <= last) return true;
  }
  return false;
}

// The whole of one outcome procedure: draw, row, ball step, the row's writes
// and the end of the plate appearance.
void RunOutcomeTable(Game& g, const OutcomeTable& table);

// Fewer than two outs.
extern const OutcomeTable kBases0Table, kBases1Table, kBases2Table, kBases3Table,
    kBases12Table, kBases13Table, kBases23Table, kBases123Table;
// Two outs.
extern const OutcomeTable kBases0TwoOutsTable, kBases1TwoOutsTable, kBases2TwoOutsTable,
    kBases3TwoOutsTable, kBases12TwoOutsTable, kBases13TwoOutsTable, kBases23TwoOutsTable,
    kBases123TwoOutsTable;

}  // namespace korvex
