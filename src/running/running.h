// The running game: the pitch tables, pick-off throws and steals.
#pragma once

namespace korvex {

struct Game;

void PitchTableA(Game& g);
void PitchTableB(Game& g);
void PitchTableC(Game& g);

void PickoffThrow(Game& g);
void AttemptSteal(Game& g);
void StealHome(Game& g);

}  // namespace korvex
