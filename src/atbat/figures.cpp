// The batter's three figures and the two captions under the field, as data.
#include <array>
#include <string_view>

#include "atbat/atbat.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct Figure {
  double x, y;  // the start point, plotted first so the figure takes its colour
  std::string_view turtle;
};

constexpr Figure stancePose{
    6, 188, "R2 BL2 U5 L4 U4 BD4 BR4 R2 U1 R2 D1 R2 D1 L6 D1 R4 F3 L1 H3 L2 D3"};
constexpr Figure missPose{
    6, 188, "R2 BL2 E3 U2 R2 U1 R2 D1 R2 D2 R4 H5 R1 F4 BL1 D1 L8 U1 R3 F4 L1 H3 L3 G3"};
constexpr Figure contactPose{
    6, 192, "R2 BL2 E3 U2 R2 U1 R2 D1 R2 D1 L5 D1 R4 F5 BH5 G3 L1 E2 L3 G2"};

// PRESS P TO PITCH, lettered in two runs from one start point.
constexpr std::array<std::string_view, 2> pitchCaption{
    "U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4 BR4 R4 U2 L4 U2 "
    "R4 BD4 BR4 R4 U2 L4 U2 R4 BD4 BR8 U4 R3 F1 G1 L3 BD2",
    "BR14 U4 L3 BR3 R3 BL3 BD4 BR7 H1 U2 E1 R2 F1 D2 G1 L2 BR10 U4 R3 F1 G1 L3 BD2 BR7 U4 BD4 BR5 "
    "U4 L3 BR3 R3 BL3 BD4 BR6 U4 R4 BL4 BD4 R4 BR4 U4 BD2 R4 U2 BD2 D2 BR10",
};

// PRESS SPACE BAR TO SWING, lettered in three runs.
constexpr std::array<std::string_view, 3> swingCaption{
    "S4 U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4 BR4 R4 U2 L4 "
    "U2 R4 BD4 BR4 R4 U2 L4 U2 R4 BD4 br9 r4 u2 l4 u2 r4 bd4 br4 u4 r3 f1 g1 l3 bd2",
    "br7 u3 e1 r3 f1 d3 bu2 l5 br5 bd2 br4 u4 r4 bl4 bd4 r4 br4 u4 r4 bl4 bd2 r3 bl3 bd2 r4 br8 "
    "u4 r3 f1 g1 l3 r3 f1 g1 l3 br7 u3 e1 r3 f1 d3 bu2 l5 br5 bd2 br4 u4 r3 f1 g1 l3 br2 f2",
    "BR12  U4 L3 BR3 R3 BL3 BD4 BR8 H1 U2 E1 R2 F1 D2 G1 L2 BR12 R4 U2 L4 U2 R4 BD4 BR5 U4 BD4 R3 "
    "U3 BD3 R3 U4 BD4 BR4 U4 BD4 BR4 U4 F4 U4 BD4 BR4 U4 R4 BL4 BD4 R4 U2 L2 BR2 BD2",
};

constexpr double kCaptionX = 75, kCaptionY = 198;
constexpr int kDirtColour = 6;

const Figure& FigureOf(BatterPose pose) {
  switch (pose) {
    case BatterPose::Miss: return missPose;
    case BatterPose::Contact: return contactPose;
    case BatterPose::Stance: break;
  }
  return stancePose;
}

template <std::size_t N>
void DrawCaption(Game& g, const std::array<std::string_view, N>& runs, int colour) {
  g.m.screen.Plot(kCaptionX, kCaptionY, colour);
  for (std::string_view run : runs) g.m.screen.Turtle(run);
}

}  // namespace

void DrawBatter(Game& g, BatterPose pose, int colour) {
  const Figure& f = FigureOf(pose);
  TurtleFigure(g.m.screen, g.batterFigure, FigurePen::Draw, f.x, f.y, f.turtle, colour);
}

void EraseBatter(Game& g, BatterPose pose) {
  const Figure& f = FigureOf(pose);
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The dirt's colour alone would cut brown into the plate and the foul line.
  TurtleFigure(g.m.screen, g.batterFigure, FigurePen::Erase, f.x, f.y, f.turtle, kDirtColour);
}

void DrawPitchCaption(Game& g, int colour) { DrawCaption(g, pitchCaption, colour); }
void DrawSwingCaption(Game& g, int colour) { DrawCaption(g, swingCaption, colour); }

}  // namespace korvex
