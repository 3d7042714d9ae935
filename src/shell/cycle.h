// The endless cycle of pitches, and the program around it. What the program's
// main and the simulator call; the folder's own steps are in shell/own.h.
//
// Stays mutual, as the game's own flow: the cycle runs the at-bat, and the
// at-bat's bookings return where the cycle goes next (shell/next.h). The rest
// of shell/ (the game, its record, next.h, speeds.h, result_codes.h,
// swing_traps.h) lies below every game folder and calls none of them.
#pragma once

namespace korvex {

struct Game;

// The whole program: start-up, the cycle, restarts, until the player leaves.
void RunProgram(Game& g);

}  // namespace korvex
