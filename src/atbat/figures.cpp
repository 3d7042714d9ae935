// The batter's three figures and the two captions under the field, as data.
#include <array>
#include <string_view>

#include "art/figures.h"
#include "art/pose.h"
#include "atbat/own.h"
#include "platform/palette.h"
#include "shell/game.h"

namespace korvex {
namespace {

constexpr Pose kStancePose{6, 188, BATTER_STANCE};
constexpr Pose kMissPose{6, 188, BATTER_MISS};
constexpr Pose kContactPose{6, 192, BATTER_CONTACT};

constexpr double kCaptionX = 75, kCaptionY = 198;
constexpr int kDirtColour = colour::kBrown;

const Pose& PoseOf(BatterPose pose) {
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
  DrawPose(g.m.screen, g.batterFigure, PoseOf(pose), colour);
}

void EraseBatter(Game& g, BatterPose pose) {
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The dirt's colour alone would cut brown into the plate and the foul line.
  ErasePose(g.m.screen, g.batterFigure, PoseOf(pose), kDirtColour);
}

void DrawPitchCaption(Game& g, int colour) { DrawCaption(g, PITCH_CAPTION, colour); }
void DrawSwingCaption(Game& g, int colour) { DrawCaption(g, SWING_CAPTION, colour); }

}  // namespace korvex
