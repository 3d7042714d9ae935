// The scoreboard above the field, the fielders and base lights, the line
// score and the end of the game. What the rest of the game calls; the
// folder's own steps are in scoreboard/own.h, the field marks in
// scoreboard/marks.h.
//
// Stays mutual, as the game's own flow: a flight ends by drawing its mark
// here, and the mark of an arc path asks the flight where the arc ended
// (flight/flight.h). Otherwise the scoreboard calls no other game folder.
#pragma once

#include <string_view>

namespace korvex {

struct Game;

// The pitcher on the mound: a pose plotted from its start point in `colour`,
// and a pose taken away again by running it in the mound's colour, 6.
enum class PitcherPose { Ready, Windup, Release };
void DrawPitcher(Game& g, PitcherPose pose, int colour);
void ErasePitcher(Game& g, PitcherPose pose);

// The base lights and the base state in words.
void ShowBaseState(Game& g);
// The nine fielders in the colour of the fielding side.
void RedrawFielders(Game& g);

// Books the play into the totals, moves the batting order, shows the count
// and the outs, and changes sides or ends the game.
void UpdateScoreboard(Game& g);
// The board's header again: the inning numbers, the column heads, the
// labels, the balls and the strikes.
void RedrawBoardHeader(Game& g);
// Files the half-inning's runs into its cell and redraws the line score.
void UpdateLineScore(Game& g);
// A message on the message line, told to the play under way.
void ShowMessage(Game& g, std::string_view text);
// A foul is a strike until the second.
void CountFoulStrike(Game& g);

}  // namespace korvex
