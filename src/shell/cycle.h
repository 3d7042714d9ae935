// The endless cycle of pitches, and the program around it.
#pragma once

#include <functional>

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

// The procedures the program loop runs. The game runs its own; a test can
// put stand-ins in their place to watch the loop itself.
struct CycleSteps {
  std::function<Next(Game&)> startProgram;
  std::function<Next(Game&)> pitchStartChecked;
  std::function<Next(Game&)> pitchStart;
  std::function<Next(Game&)> playReset;
  std::function<void(Game&)> restart;
};
void RunProgram(Game& g, const CycleSteps& steps);
Next RunCycle(Game& g, Next next, const CycleSteps& steps);

}  // namespace korvex
