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

void PitcherWindup(Game& g);
void ScaleFlightPacing(Game& g);

void SelectTrajectory(Game& g);
void FoulBallVariant(Game& g);
void ErrorVariant(Game& g);
void HomeRunVariant(Game& g);
void BuntPlay(Game& g);
void GroundBallDoublePlay(Game& g);

void AnimateBallInPlay(Game& g);

}  // namespace korvex
