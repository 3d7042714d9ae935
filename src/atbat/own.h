// The at-bat folder's own steps, for its files and its tests.
#pragma once

#include <string_view>

#include "atbat/atbat.h"

namespace korvex {

// Runs the pose's figure again in the dirt's colour, 6, which takes it away.
void EraseBatter(Game& g, BatterPose pose);
// The turtle captions under the field; colour 15 shows them, colour 2 paints them over.
void DrawPitchCaption(Game& g, int colour);
void DrawSwingCaption(Game& g, int colour);

// S before a pitch: both speeds asked again on the scoreboard, then the board redrawn.
void ChangeSpeedsDialog(Game& g);
Next DeliverPitch(Game& g);
void SwingHandler(Game& g, double x);
Next ResolveContact(Game& g);

// The swing traps (shell/swing_traps.h) swing at the ball where `x` says it
// is at the moment of the swing.
void BindSwingTraps(Game& g, const float& x);

// The umpire's calls, as pitchCall holds them.
inline constexpr std::string_view kStrikeCall = "STRIKE";
inline constexpr std::string_view kBallCall = "BALL  ";
// The call of a pitch at (x, y) on the screen, swung at or not.
std::string_view CurvedPitchCall(float x, float y, bool swung);
std::string_view StraightPitchCall(float x, float y, bool swung);

Next BookCalledPitch(Game& g);
Next BookRunningPlay(Game& g);
void PitchEvent(Game& g);
Next Walk(Game& g);
void AwardWalk(Game& g);
Next Strikeout(Game& g);

}  // namespace korvex
