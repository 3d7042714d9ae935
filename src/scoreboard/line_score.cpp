// The line score: the runs of each half-inning in its cell, the cell being
// played in yellow, the earlier ones in white.
#include <algorithm>
#include <cmath>
#include <vector>

#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

constexpr int kVisitors = 0, kHome = 1;
constexpr int kExtraInningsCell = 10;  // every inning after the ninth shares it
constexpr int kEarlierCellColour = colour::kWhite;
constexpr int kHiddenColour = colour::kBlack;

void PrintCell(Game& g, int team, int cell, int colour) {
  Screen& screen = g.m.screen;
  layout::SetTextColours(screen, colour);
  layout::PrintUsingAt(screen, {layout::TeamRow(team == kHome), layout::LineScoreColumn(cell)},
                       layout::kLineScoreTemplate, {g.s.lineScore[team][cell]});
}

// Whether a cell's number fills at most its two columns.
bool FitsCell(float runs) {
  const float shown = std::round(runs);
  return shown >= -9 && shown <= 99;
}

// Cells 1 to last of a team's row, in one colour. They lie side by side, so
// while every number fits its cell one print of the template, repeated for
// each value, prints them all just as cell after cell would.
void PrintCells(Game& g, int team, int last, int colour) {
  const auto& runs = g.s.lineScore[team];
  if (last < 1) return;
  if (!std::all_of(runs.begin() + 1, runs.begin() + last + 1, FitsCell)) {
    for (int cell = 1; cell <= last; ++cell) PrintCell(g, team, cell, colour);
    return;
  }
  std::vector<PrintValue> values(runs.begin() + 1, runs.begin() + last + 1);
  Screen& screen = g.m.screen;
  layout::SetTextColours(screen, colour);
  layout::PrintUsingAt(screen, {layout::TeamRow(team == kHome), layout::LineScoreColumn(1)},
                       layout::kLineScoreTemplate, values);
}

}  // namespace

void UpdateLineScore(Game& g) {
  GameState& s = g.s;
  const int cell = s.inning <= 9 ? static_cast<int>(s.inning) : kExtraInningsCell;
  const bool validCell = cell >= 0 && cell <= kExtraInningsCell;

  if (validCell) {
    if (VisitorsBatting(s)) {
      s.lineScore[kVisitors][cell] = s.halfInningRuns;
    } else if (s.outsCode <= 7) {
      s.lineScore[kHome][cell] = s.halfInningRuns;
    }
  }

  const bool topHalf = TopHalfInProgress(s) || (s.outsCode == 3 && cell <= 9);
  if (validCell && topHalf) {
    PrintCells(g, kVisitors, cell - 1, kEarlierCellColour);
    PrintCell(g, kVisitors, cell, layout::kCurrentCellColour);
    PrintCells(g, kHome, cell - 1, kEarlierCellColour);
    // The home team's cell of an inning it has not batted in stays dark.
    if (cell == 1) PrintCell(g, kHome, 1, kHiddenColour);
    if (cell == kExtraInningsCell) {
      layout::PrintBlanksAt(g.m.screen, {layout::kHomeRow, layout::LineScoreColumn(cell)}, 2);
    }
  } else if (validCell && !VisitorsBatting(s)) {
    PrintCells(g, kVisitors, cell, kEarlierCellColour);
    PrintCells(g, kHome, cell - 1, kEarlierCellColour);
    PrintCell(g, kHome, cell, layout::kCurrentCellColour);
  }
  layout::SetTextColours(g.m.screen, layout::kTextColour);

  if (s.outsCode == 7 && s.visitorRuns > s.homeRuns) g.m.Sleep(1);
}

}  // namespace korvex
