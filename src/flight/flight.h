// Ball flight: pacing, the trajectory table and its variants, the flight itself.
#pragma once

#include <string_view>

namespace korvex {

struct Game;

// The pitcher's poses on the mound, drawn from (104, 169), the release from (104, 170).
inline constexpr std::string_view PITCHER_READY =
    " u4 r1 d3 BU2 R2 D2 U2 L1 U1 L5 D2 L1 BR1 BU2 R4 BL2 U1 L1";
inline constexpr std::string_view PITCHER_WINDUP =
    "  U3 R1 D2 BU2 BL1 L2 G2 E2 U2 L1 G2 L1 BR1 BE2 R2 U1 R1 BD1 R4 E2 BG2 BL3 D1 L2";
inline constexpr std::string_view PITCHER_RELEASE =
    " U3 R1 D2 BU2 H1 L3 G2 BE2 BR1 U1 R1 BD1 R5 D1 R1 BL1 BU1 BL3 F4 ";

// The pitcher on the mound: a pose plotted from its start point in `colour`,
// and a pose taken away again by running it in the mound's colour, 6.
enum class PitcherPose { Ready, Windup, Release };
void DrawPitcher(Game& g, PitcherPose pose, int colour);
void ErasePitcher(Game& g, PitcherPose pose);

// The game speed as a setting 1 to 20 when `k` is exactly one of those whole
// numbers; 0 for any other value, which leaves the counts it would set alone.
int GameSpeedSetting(double k);

void PitcherWindup(Game& g);
void ScaleFlightPacing(Game& g);

void SelectTrajectory(Game& g);
void FoulBallVariant(Game& g);
void ErrorVariant(Game& g);
void HomeRunVariant(Game& g);
void BuntPlay(Game& g);
void GroundBallDoublePlay(Game& g);

void AnimateBallInPlay(Game& g);

// The scripted paths; each ends the animation of its ball.
void HopPath(Game& g);            // mode 3, variant 1
void DribblePath(Game& g);        // mode 3, variant 2, the first two dots
void BouncePath(Game& g);         // mode 3, variant 2, the bounces after them
void RollerPath(Game& g);         // mode 4
void CreeperPath(Game& g);        // mode 5
void PopBackPath(Game& g);        // mode 7
void GroundThroughPath(Game& g);  // mode 8
void ArcPath(Game& g);            // mode 9
void HalfArcPath(Game& g);        // mode 10
void LinerPath(Game& g);          // mode 11
void DrivePath(Game& g);          // mode 12
void SkipPath(Game& g);           // mode 13
void HopperPath(Game& g);         // mode 14
void ZigzagPath(Game& g);         // mode 15

// The last point an arc path (modes 9 and 10) drew, where its mark goes.
struct FieldPoint {
  float x, y;
};
FieldPoint LastArcPoint(const Game& g);

}  // namespace korvex
