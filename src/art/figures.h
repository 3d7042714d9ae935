// The turtle figures of the game page, as data: the players, the captions
// under the field and the letters shown on the field. Each is drawn after
// plotting its start point in the wanted colour, and taken away by drawing
// it again in the colour under it.
#pragma once

#include <array>
#include <string_view>

namespace korvex {

// The pitcher's poses on the mound, drawn from (104, 169), the release from (104, 170).
inline constexpr std::string_view PITCHER_READY =
    " u4 r1 d3 BU2 R2 D2 U2 L1 U1 L5 D2 L1 BR1 BU2 R4 BL2 U1 L1";
inline constexpr std::string_view PITCHER_WINDUP =
    "  U3 R1 D2 BU2 BL1 L2 G2 E2 U2 L1 G2 L1 BR1 BE2 R2 U1 R1 BD1 R4 E2 BG2 BL3 D1 L2";
inline constexpr std::string_view PITCHER_RELEASE =
    " U3 R1 D2 BU2 H1 L3 G2 BE2 BR1 U1 R1 BD1 R5 D1 R1 BL1 BU1 BL3 F4 ";

// The fielders' figures, drawn from their start point in `fielderColor`.
inline constexpr std::string_view FIELDER_POSE_1 =
    "E1 R1 G2 BE3 L1 U1 L2 G2 BE2 R2 U1 R1 D1 R3 F2 R1 BL1 BH2 L2 D2 F2 BH1 L1 H2";
inline constexpr std::string_view FIELDER_POSE_2 =
    "E1 H2 R1 F2 H2 E1 L1 G1 E1 H2 L1 R1 D1 G2 L1 R1 E2 R1 F2 R1 H2 R1 F2 BH2 F1 L2";
inline constexpr std::string_view CATCHER_POSE =
    "R2 U1 R1 BD1 R3 BL1 D1 L4 D1 R4 D1 L4 BR4 R2 G2 BE 2 L2 G2";

// The batter's poses at the plate, drawn from (6, 188), the contact from (6, 192).
inline constexpr std::string_view BATTER_STANCE =
    "R2 BL2 U5 L4 U4 BD4 BR4 R2 U1 R2 D1 R2 D1 L6 D1 R4 F3 L1 H3 L2 D3";
inline constexpr std::string_view BATTER_MISS =
    "R2 BL2 E3 U2 R2 U1 R2 D1 R2 D2 R4 H5 R1 F4 BL1 D1 L8 U1 R3 F4 L1 H3 L3 G3";
inline constexpr std::string_view BATTER_CONTACT =
    "R2 BL2 E3 U2 R2 U1 R2 D1 R2 D1 L5 D1 R4 F5 BH5 G3 L1 E2 L3 G2";

// PRESS P TO PITCH, lettered in two runs from one start point.
inline constexpr std::array<std::string_view, 2> PITCH_CAPTION{
    "U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4 BR4 R4 U2 L4 U2 "
    "R4 BD4 BR4 R4 U2 L4 U2 R4 BD4 BR8 U4 R3 F1 G1 L3 BD2",
    "BR14 U4 L3 BR3 R3 BL3 BD4 BR7 H1 U2 E1 R2 F1 D2 G1 L2 BR10 U4 R3 F1 G1 L3 BD2 BR7 U4 BD4 BR5 "
    "U4 L3 BR3 R3 BL3 BD4 BR6 U4 R4 BL4 BD4 R4 BR4 U4 BD2 R4 U2 BD2 D2 BR10",
};
// PRESS SPACE BAR TO SWING, lettered in three runs.
inline constexpr std::array<std::string_view, 3> SWING_CAPTION{
    "S4 U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4 BR4 R4 U2 L4 "
    "U2 R4 BD4 BR4 R4 U2 L4 U2 R4 BD4 br9 r4 u2 l4 u2 r4 bd4 br4 u4 r3 f1 g1 l3 bd2",
    "br7 u3 e1 r3 f1 d3 bu2 l5 br5 bd2 br4 u4 r4 bl4 bd4 r4 br4 u4 r4 bl4 bd2 r3 bl3 bd2 r4 br8 "
    "u4 r3 f1 g1 l3 r3 f1 g1 l3 br7 u3 e1 r3 f1 d3 bu2 l5 br5 bd2 br4 u4 r3 f1 g1 l3 br2 f2",
    "BR12  U4 L3 BR3 R3 BL3 BD4 BR8 H1 U2 E1 R2 F1 D2 G1 L2 BR12 R4 U2 L4 U2 R4 BD4 BR5 U4 BD4 R3 "
    "U3 BD3 R3 U4 BD4 BR4 U4 BD4 BR4 U4 F4 U4 BD4 BR4 U4 R4 BL4 BD4 R4 U2 L2 BR2 BD2",
};

// The letter marks of plays: H, O, F, E, DP, HR and TP.
inline constexpr std::string_view HIT_LETTER = "U6 BD3 R6 U3 BD3 D3";
// The O of an out, also the O of a runner out stealing or out at the plate.
inline constexpr std::string_view OUT_LETTER = "U4 E1 R5 F1 D4 G1 L5";
inline constexpr std::string_view FOUL_LETTER = "U6 R6 BL6 BD3 R3 BL3 BD3";
inline constexpr std::string_view ERROR_LETTER = "U6 R6 BL6 BD3 R6 BL6 BD3 R6";
inline constexpr std::string_view DOUBLE_PLAY_LETTERS = "U6 R5 F2 D2 G2 L5 BR11 U6 R5 F1 D1 G1 L5";
inline constexpr std::string_view HOME_RUN_LETTERS = "U6 BD3 R5 U3 BD3 D3 BR5 U6 R5 F1 D1 G1 L5 BR2 F3";
inline constexpr std::string_view TRIPLE_PLAY_LETTERS = "U6 l3 br4 r3 bl4 bd6 BR11 U6 R5 F1 D1 G1 L5";
// The S of a runner safe, after a steal or a pick-off throw.
inline constexpr std::string_view SAFE_LETTER = "R5 E1 U1 H1 L4 H1 U1 E1 R5 BD6";
// The letters of a runner caught off base.
inline constexpr std::string_view CAUGHT_OFF_LETTERS =
    "BU1 U4 E1 R5 BL5 BG1 BD4 F1 R5 BR4 BU1 U4 E1 R4 F1 D4 G1 L4 H1";

// The pitch events, lettered near home plate.
inline constexpr std::string_view PASSED_BALL_LETTERS = "U6 R5 F1 D1 G1 L5 BD3 BR11 U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5";
inline constexpr std::string_view WILD_PITCH_LETTERS =
    "BU1 U5 BD5 F1 R2 E1 U5 BD5 F1 R2 E1 U5 BD6 BR5 U6 R5 F1 D1 G1 L5";
inline constexpr std::string_view HIT_BY_PITCH_LETTERS =
    "U6 BD3 R5 U3 BD3 D3 BR5 U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5 BR11 U6 R5 F1 D1 G1 L5 BD3";
inline constexpr std::string_view BALK_LETTERS = " U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5";

}  // namespace korvex
