// Stand-ins until the real procedures of this folder are written; each
// procedure moves out of this file when it is written for real.
#include "atbat/atbat.h"
#include "shell/game.h"

namespace korvex {

void DrawBatter(Game&, BatterPose, int) {}
void DrawPitchCaption(Game&, int) {}
void DrawSwingCaption(Game&, int) {}
Next PrePitchWait(Game&) { return Next::Quit; }
Next DeliverPitch(Game&) { return Next::Quit; }
void SwingHandler(Game&, double) {}
Next ResolveContact(Game&) { return Next::Quit; }
Next BookCalledPitch(Game&) { return Next::Quit; }
Next BookRunningPlay(Game&) { return Next::Quit; }
void PitchEvent(Game&) {}
Next Walk(Game&) { return Next::Quit; }
void AwardWalk(Game&) {}
Next Strikeout(Game&) { return Next::Quit; }

}  // namespace korvex
