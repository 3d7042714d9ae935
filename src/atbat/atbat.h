// The at-bat: the pre-pitch keys, the delivery, the swing, the calls and the count.
#pragma once

#include "shell/cycle.h"

namespace korvex {

struct Game;

enum class BatterPose { Stance, Miss, Contact };
// Plots the pose's start point in `colour` and runs its figure (colour 6 erases).
void DrawBatter(Game& g, BatterPose pose, int colour);
// The turtle captions under the field; colour 15 shows them, colour 2 paints them over.
void DrawPitchCaption(Game& g, int colour);
void DrawSwingCaption(Game& g, int colour);

Next PrePitchWait(Game& g);
Next DeliverPitch(Game& g);
void SwingHandler(Game& g, double x);
Next ResolveContact(Game& g);

Next BookCalledPitch(Game& g);
Next BookRunningPlay(Game& g);
void PitchEvent(Game& g);
Next Walk(Game& g);
void AwardWalk(Game& g);
Next Strikeout(Game& g);

}  // namespace korvex
