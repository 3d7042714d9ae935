// Play resolution: from a ball in play to a play, and the announcer. What
// the rest of the game calls; the folder's own steps are in resolve/own.h.
//
// Stays mutual, as the game's own flow: nothing; resolution calls down into
// the flight and the scoreboard only. The result codes are data of their own
// (shell/result_codes.h), read by the flight as well.
#pragma once

#include "shell/result_codes.h"

namespace korvex {

struct Game;

// The announcement of the play just settled: its message and the runners' moves.
void AnnouncePlay(Game& g);
// The play of a ball hit into play, by the outs and the occupied bases, then its flight.
void DispatchPlay(Game& g);

}  // namespace korvex
