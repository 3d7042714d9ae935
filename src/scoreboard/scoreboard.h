// The scoreboard above the field, the fielders and base lights, the line
// score and the end of the game.
#pragma once

namespace korvex {

struct Game;

void ShowBaseState(Game& g);
void RedrawFielders(Game& g);

void UpdateScoreboard(Game& g);
void UpdateLineScore(Game& g);
void CountFoulStrike(Game& g);
void FinishGame(Game& g);

}  // namespace korvex
