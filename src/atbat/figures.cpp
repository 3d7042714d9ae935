// The batter's three figures and the two captions under the field, as data.
#include <array>
#include <string_view>

#include "art/figures.h"
#include "atbat/own.h"
#include "platform/palette.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct Figure {
  double x, y;  // the start point, plotted first so the figure takes its colour
  std::string_view turtle;
};

constexpr Figure kStancePose{6, 188, BATTER_STANCE};
constexpr Figure kMissPose{6, 188, BATTER_MISS};
constexpr Figure kContactPose{6, 192, BATTER_CONTACT};



constexpr double kCaptionX = 75, kCaptionY = 198;
constexpr int kDirtColour = colour::kBrown;

const Figure& FigureOf(BatterPose pose) {
  switch (pose) {
    case BatterPose::Miss: return kMissPose;
    case BatterPose::Contact: return kContactPose;
    case BatterPose::Stance: break;
  }
  return kStancePose;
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

void DrawPitchCaption(Game& g, int colour) { DrawCaption(g, PITCH_CAPTION, colour); }
void DrawSwingCaption(Game& g, int colour) { DrawCaption(g, SWING_CAPTION, colour); }

}  // namespace korvex
