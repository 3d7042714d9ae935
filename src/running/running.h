// The running game: the pitch tables, pick-off throws and steals. What the
// rest of the game calls; the folder's own steps are in running/own.h.
//
// Stays mutual, as the game's own flow: nothing; the running game calls down
// into the scoreboard and its marks only.
#pragma once

namespace korvex {

struct Game;

// The pitch tables: the pitch of this pitch kind, or a pick-off throw in its place.
void PitchTableA(Game& g);
void PitchTableB(Game& g);
void PitchTableC(Game& g);

// A steal of second or third on a pitch not hit, and a steal of home before the pitch.
void AttemptSteal(Game& g);
void StealHome(Game& g);

}  // namespace korvex
