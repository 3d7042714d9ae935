// The turtle figures of the game, as data: the players, the captions under
// the field and the letters shown on it, the title page's words and the
// banners' letter parts. Each is drawn after plotting its start point in the
// wanted colour; a figure of the field is taken away by drawing it again in
// the colour under it.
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

// --- the title page's KORVEX and BASEBALL, in hollow block letters, 58 pixels
// from serif to serif
//
// Each letter starts and ends at the foot of its left edge; the blank moves
// between them leave the gaps.

inline constexpr std::string_view TITLE_K =
    "U8 R4 U50 L4 U8 R20 D8 L4 D20 E20 L4 U8 R22 D8 L4 G22 F28 D8 L22 U8 R4 H16 L6 D16 R4 D8 L20";
inline constexpr std::string_view TITLE_O =
    "BU8 U50 E8 R34 F8 D50 G8 L34 H8 BR16 BU10 U34 E4 R10 F4 D34 G4 L10 H4 BD18 BL16";
inline constexpr std::string_view TITLE_R =
    "U8 R4 U50 L4 U8 R35 F11 D12 G11 F8 D16 R4 D8 L20 U8 R4 U14 H6 L9 D20 R4 D8 L20 "
    "BU58 BR16 R16 F6 D6 G6 L16 U18 BD58 BL16";
inline constexpr std::string_view TITLE_V =
    "BU66 R22 D8 L4 D30 F10 E10 U30 L4 U8 R22 D8 L4 D34 G24 H24 U34 L4 U8 BD66";
inline constexpr std::string_view TITLE_E =
    "U8 R4 U50 L4 U8 R48 D16 L8 U8 L26 D24 R14 U4 R8 D17 L8 U4 L14 D18 R26 U8 R8 D15 L48";
inline constexpr std::string_view TITLE_X =
    "BU66 R22 D8 L4 F18 E18 L4 U8 R22 D8 L4 G25 F25 R4 D8 L22 U8 R4 H18 G18 R4 D8 L22 U8 R4 "
    "E25 H25 L4 U8 BD66";

// KORVEX. Its E is the E of BASEBALL with the foot closed.
inline constexpr std::array<std::string_view, 11> TITLE_WORD = {
    TITLE_K, "BR66", TITLE_O, "BR60", TITLE_R, "BR57", TITLE_V, "BR66", TITLE_E, "BR58",
    TITLE_X,
};

// BASEBALL, letter by letter with the gaps between.
inline constexpr std::string_view BASEBALL_B =
    "U8 R4 U50 L4 U8 R35 F11 D12 G11 F11 D12 G10 L35 BU58 BR14 R16 f7 d4 g7 l16 u17 bd 30 r16 f7 "
    "d4 g7 l16 u17 bd26";
inline constexpr std::string_view BASEBALL_A =
    "u8 r4 u49 e8 r30 f8 d49 r4 d8 l18 u8 r4 u17 l25 d17 r4 d8 l17 bu8 br4 bu28 br10 r22 u15 h4 "
    "l14 g4 d15 bd36";
inline constexpr std::string_view BASEBALL_S =
    "u16 R8 D8 R17 E3 U10 H3 L17 H8 U24 E8 R30 D17 L8 U6 L15 G4 D10 F4 R18 F4 D25 G7 L29";
inline constexpr std::string_view BASEBALL_E =
    "U8 R4 U50 L4 U8 R48 D16 L8 U8 L26 D24 R14 U4 R8 D17 L8 U4 L14 D18 R26 U8 R8 D16 L48";
inline constexpr std::string_view BASEBALL_L = "U55 L4 U9 R18 D9 L4 D48 R18 U8 L4 U8 R16 D8 L4 D16 L35";

inline constexpr std::array<std::string_view, 15> BASEBALL_WORD = {
    BASEBALL_B, "br40", BASEBALL_A, "br50", BASEBALL_S, "BR48", BASEBALL_E, "BR57",
    BASEBALL_B, "br38", BASEBALL_A, "BR48", BASEBALL_L, "BR48", BASEBALL_L,
};

// --- the banners' shared letter parts (the rest of each letter is drawn with
// its place in the banner)

inline constexpr std::string_view BANG_DOT = "U5 R16 D5 L16";
inline constexpr std::string_view BANG_DIAMOND = "E3 F3 G3 H3";
inline constexpr std::string_view BANG_BAR = "U21 R16 D21 L16";
inline constexpr std::string_view BANNER_M = "U30 R16 F13 E13 R16 D30 L16 U13 G13 H13 D13 L16";
inline constexpr std::string_view BANNER_N = "U30 R16 F13 U13 R16 D30 L16 H13 D13 L16";
inline constexpr std::string_view BANNER_R = "U30 R48 D18 L13 F12 L17 H12 L2 D12 L16";
inline constexpr std::string_view BANNER_A = "U30 R48 D30 L16 U13 L16 D13 L16";
inline constexpr std::string_view BANNER_HOLE = "U6 R15 D6 L15";  // inside R and A

}  // namespace korvex
