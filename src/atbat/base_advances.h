// How the runners move when the batter is put on first or a pitch gets
// away: the base state before, after, the runs that score and the note the
// announcer moves the runners' dots by.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/game_state.h"

namespace korvex {

struct BaseAdvance {
  std::int16_t before, after;
  int runs;
  int runnerNote;  // 0: nobody moves, the note is left alone
};

// The batter takes first and the runners he forces move up (a walk, a hit batter).
inline constexpr std::array<BaseAdvance, 8> kForcedAdvance{{
    {0, 1, 0, 1},      {1, 12, 0, 5},     {2, 12, 0, 1},    {3, 13, 0, 1},
    {12, 123, 0, 21},  {13, 123, 0, 5},   {23, 123, 0, 1},  {123, 123, 1, 47},
}};

// Every runner moves up one base (a wild pitch, a passed ball).
inline constexpr std::array<BaseAdvance, 8> kEveryRunnerUp{{
    {0, 0, 0, 0},      {1, 2, 0, 56},     {2, 3, 0, 57},    {3, 0, 1, 16},
    {12, 23, 0, 27},   {13, 2, 1, 36},    {23, 3, 1, 46},   {123, 23, 1, 55},
}};

// The lead runner moves up one base (a balk); with nobody on there is no balk.
inline constexpr std::array<BaseAdvance, 7> kLeadRunnerUp{{
    {1, 2, 0, 56},     {2, 3, 0, 57},     {3, 0, 1, 16},    {12, 13, 0, 28},
    {13, 1, 1, 37},    {23, 2, 1, 45},    {123, 12, 1, 54},
}};

// Moves the runners as the table's row for the current base state says; a
// base state the table has no row for changes nothing.
inline void AdvanceRunners(GameState& s, std::span<const BaseAdvance> table) {
  for (const BaseAdvance& row : table) {
    if (row.before != s.baseState) continue;
    s.baseState = row.after;
    s.playRuns += static_cast<float>(row.runs);
    s.halfInningRuns += static_cast<float>(row.runs);
    if (row.runnerNote != 0) s.runnerNote = static_cast<float>(row.runnerNote);
    return;
  }
}

}  // namespace korvex
