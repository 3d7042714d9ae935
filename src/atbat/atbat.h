// The at-bat: the pre-pitch keys, the delivery, the swing, the calls and the count.
#pragma once

#include <optional>
#include <string_view>

#include "shell/cycle.h"

namespace korvex {

struct Game;

enum class BatterPose { Stance, Miss, Contact };
// Plots the pose's start point in `colour` and runs its figure.
void DrawBatter(Game& g, BatterPose pose, int colour);
// Runs the pose's figure again in the dirt's colour, 6, which takes it away.
void EraseBatter(Game& g, BatterPose pose);
// The turtle captions under the field; colour 15 shows them, colour 2 paints them over.
void DrawPitchCaption(Game& g, int colour);
void DrawSwingCaption(Game& g, int colour);

Next PrePitchWait(Game& g);
Next DeliverPitch(Game& g);
// Where every pitch that was not hit ends: the swing traps off, the batter
// back in his stance, the call booked. A contact that came too late for the
// flight's own check is played out here as a batted ball.
Next EndOfPitch(Game& g);
void SwingHandler(Game& g, double x);
Next ResolveContact(Game& g);

// The space bar swings through traps 15 to 18, one for each state of the
// Num Lock and Caps Lock keys.
void DefineSwingTraps(Game& g);
// The traps swing at the ball where `x` says it is at the moment of the swing.
void BindSwingTraps(Game& g, const float& x);
void SwingTrapsOn(Game& g);
void HoldSwingTraps(Game& g);
void SwingTrapsOff(Game& g);

// The umpire's calls, as pitchCall holds them.
inline constexpr std::string_view kStrikeCall = "STRIKE";
inline constexpr std::string_view kBallCall = "BALL  ";
// The call of a pitch at (x, y) on the screen, swung at or not.
std::string_view CurvedPitchCall(float x, float y, bool swung);
std::string_view StraightPitchCall(float x, float y, bool swung);

// After every booking: the end of the program or a new game when the end of
// the game asked for one; nothing when the game goes on.
std::optional<Next> LeaveOrRestart(Game& g);

Next BookCalledPitch(Game& g);
Next BookRunningPlay(Game& g);
void PitchEvent(Game& g);
Next Walk(Game& g);
void AwardWalk(Game& g);
Next Strikeout(Game& g);

}  // namespace korvex
