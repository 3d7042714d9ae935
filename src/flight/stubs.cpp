// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "flight/flight.h"
#include "shell/game.h"

namespace korvex {

void FoulBallVariant(Game&) {}
void ErrorVariant(Game&) {}
void HomeRunVariant(Game&) {}
void BuntPlay(Game&) {}
void GroundBallDoublePlay(Game&) {}
void AnimateBallInPlay(Game&) {}

}  // namespace korvex
