// The endless cycle of pitches, and the program around it.
#pragma once

namespace korvex {

struct Game;

// Where the cycle goes after a booking. The old program jumped from each
// booking straight into the next pitch start; here every booking returns
// its successor and one loop runs them, so the stack stays flat.
enum class Next { PitchStartChecked, PitchStart, PlayResetThenPitchStart, Restart, Quit };

// The whole program: start-up, the cycle, restarts, until the player leaves.
void RunProgram(Game& g);
// Runs the cycle from `next` until a restart or the end of the program;
// returns Restart or Quit.
Next RunCycle(Game& g, Next next);

Next PitchStartChecked(Game& g);  // pitch start with the end-of-game check
Next PitchStart(Game& g);         // pitch start without it
Next PlayReset(Game& g);          // play reset, then the end-of-pitch step
void Restart(Game& g);            // clears the screen before the start-up runs again
void EndProgram(Game& g);         // clears the screen; the caller returns Next::Quit

}  // namespace korvex
