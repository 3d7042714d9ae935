// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "resolve/resolve.h"
#include "shell/game.h"

namespace korvex {

std::string_view ResultMessage(int) { return {}; }
void AnnouncePlay(Game&) {}
void DispatchPlay(Game&) {}
void RollPlayNumber(Game&) {}
void PlayBases0(Game&) {}
void PlayBases1(Game&) {}
void PlayBases2(Game&) {}
void PlayBases3(Game&) {}
void PlayBases12(Game&) {}
void PlayBases13(Game&) {}
void PlayBases23(Game&) {}
void PlayBases123(Game&) {}
void PlayBases0TwoOuts(Game&) {}
void PlayBases1TwoOuts(Game&) {}
void PlayBases2TwoOuts(Game&) {}
void PlayBases3TwoOuts(Game&) {}
void PlayBases12TwoOuts(Game&) {}
void PlayBases13TwoOuts(Game&) {}
void PlayBases23TwoOuts(Game&) {}
void PlayBases123TwoOuts(Game&) {}

}  // namespace korvex
