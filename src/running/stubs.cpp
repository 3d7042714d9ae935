// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "running/running.h"
#include "shell/game.h"

namespace korvex {

void PitchTableA(Game&) {}
void PitchTableB(Game&) {}
void PitchTableC(Game&) {}
void PickoffThrow(Game&) {}
void AttemptSteal(Game&) {}
void StealHome(Game&) {}

}  // namespace korvex
