// The scoreboard folder's own steps, for its files and its tests.
#pragma once

#include "scoreboard/marks.h"
#include "scoreboard/scoreboard.h"

namespace korvex {

// One team's row: its name and its totals (row 4 the visitors, 5 the home team).
void PrintTeamRow(Game& g, bool home);
// Both team rows and the count; holds ball four or strike three a second.
void PrintTeamRows(Game& g);
// Both team rows and the count, then a pause of a second.
void PrintTeamRowsAndWait(Game& g);
// The final score, the no-hitter bulletins and the offer of another game.
void FinishGame(Game& g);

// The banners of a home run and a grand slam, over the scoreboard; the home
// run's tune starts before its banner, the grand slam's with it.
void StartHomeRunTune(Game& g);
void ShowHomeRunBanner(Game& g);
void ShowGrandSlamBanner(Game& g);

}  // namespace korvex
