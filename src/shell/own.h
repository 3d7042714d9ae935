// The shell folder's own steps, for its files and its tests: the start-up,
// the pitch starts and the loop that runs them.
#pragma once

#include <functional>
#include <string_view>

#include "shell/cycle.h"
#include "shell/next.h"

namespace korvex {

// Clears the record, shows the title and intro pages, takes the settings,
// draws the game page, seeds chance from the clock; returns the first pitch's
// booking's successor.
Next StartProgram(Game& g);
// The seed a clock text "hh:mm:ss" gives: the character codes of its last
// two characters added ("37" gives 55 + 51 = 106).
int ClockSeed(std::string_view clockText);

// Runs the cycle from `next` until a restart or the end of the program;
// returns Restart or Quit.
Next RunCycle(Game& g, Next next);

Next PitchStartChecked(Game& g);  // pitch start with the end-of-game check
Next PitchStart(Game& g);         // pitch start without it
Next PlayReset(Game& g);          // play reset, then the end-of-pitch step
void Restart(Game& g);            // clears the screen before the start-up runs again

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
