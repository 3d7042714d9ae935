// Stand-ins until the field marks are written; each procedure moves out of
// this file when it is written for real.
#include "scoreboard/marks.h"
#include "shell/game.h"

namespace korvex {

void MarkPlay(Game&) {}
void DrawErrorScribbleLeft(Game&) {}
void ShowHomeRunBanner(Game&) {}
void ShowGrandSlamBanner(Game&) {}

}  // namespace korvex
