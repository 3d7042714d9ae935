// The scoreboard above the field, the fielders and base lights, the line
// score and the end of the game.
#pragma once

#include <string_view>

namespace korvex {

struct Game;

// The fielders' figures, drawn from their start point in `fielderColor`.
inline constexpr std::string_view FIELDER_POSE_1 =
    "E1 R1 G2 BE3 L1 U1 L2 G2 BE2 R2 U1 R1 D1 R3 F2 R1 BL1 BH2 L2 D2 F2 BH1 L1 H2";
inline constexpr std::string_view FIELDER_POSE_2 =
    "E1 H2 R1 F2 H2 E1 L1 G1 E1 H2 L1 R1 D1 G2 L1 R1 E2 R1 F2 R1 H2 R1 F2 BH2 F1 L2";
inline constexpr std::string_view CATCHER_POSE =
    "R2 U1 R1 BD1 R3 BL1 D1 L4 D1 R4 D1 L4 BR4 R2 G2 BE 2 L2 G2";

// The base lights and the base state in words.
void ShowBaseState(Game& g);
// The nine fielders in the colour of the fielding side.
void RedrawFielders(Game& g);

// Books the play into the totals, moves the batting order, shows the count
// and the outs, and changes sides or ends the game.
void UpdateScoreboard(Game& g);
// One team's row: its name and its totals (row 4 the visitors, 5 the home team).
void PrintTeamRow(Game& g, bool home);
// Both team rows and the count; holds ball four or strike three a second.
void PrintTeamRows(Game& g);
// Both team rows and the count, then a pause of a second.
void PrintTeamRowsAndWait(Game& g);
// Files the half-inning's runs into its cell and redraws the line score.
void UpdateLineScore(Game& g);
// A foul is a strike until the second.
void CountFoulStrike(Game& g);
// The final score, the no-hitter bulletins and the offer of another game.
void FinishGame(Game& g);

}  // namespace korvex
