// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "shell/cycle.h"
#include "shell/start_up.h"
#include "shell/game.h"

namespace korvex {

Next StartProgram(Game&) { return Next::Quit; }
void ChangeSpeedsDialog(Game&) {}
int ClockSeed(std::string_view) { return 0; }

}  // namespace korvex
