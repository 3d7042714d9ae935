// The nine fielders, drawn back in place in the colour of the fielding side.
#include <string_view>

#include "art/figures.h"
#include "art/pose.h"
#include "platform/palette.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct Fielder {
  int x, y;
  std::string_view figure;
  bool pitcher = false;  // he has poses of his own on the mound
};

constexpr Fielder kFielders[] = {
    {225, 78, FIELDER_POSE_1},        // left field
    {445, 85, FIELDER_POSE_1},        // centre field
    {495, 158, FIELDER_POSE_2},       // right field
    {104, 169, PITCHER_READY, true},  // pitcher
    {-3, 192, CATCHER_POSE},          // catcher, partly off the left edge
    {204, 177, FIELDER_POSE_2},       // first base
    {223, 155, FIELDER_POSE_2},       // second base
    {163, 137, FIELDER_POSE_1},       // shortstop
    {85, 140, FIELDER_POSE_1},        // third base
};

const Pose& PoseOf(PitcherPose pose) {
  static constexpr Pose kReady{104, 169, PITCHER_READY};
  static constexpr Pose kWindup{104, 169, PITCHER_WINDUP};
  static constexpr Pose kRelease{104, 170, PITCHER_RELEASE};
  switch (pose) {
    case PitcherPose::Windup: return kWindup;
    case PitcherPose::Release: return kRelease;
    case PitcherPose::Ready: break;
  }
  return kReady;
}

constexpr int kMoundColour = colour::kBrown;

bool VisitorsHaveWon(const GameState& s) {
  return s.outsCode > 6 && s.inning > 8 && s.visitorRuns > s.homeRuns;
}

}  // namespace

void DrawPitcher(Game& g, PitcherPose pose, int colour) {
  DrawPose(g.m.screen, g.pitcherFigure, PoseOf(pose), colour);
}

void ErasePitcher(Game& g, PitcherPose pose) {
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The mound's colour alone would leave brown on the grass beside the mound.
  ErasePose(g.m.screen, g.pitcherFigure, PoseOf(pose), kMoundColour);
}

void RedrawFielders(Game& g) {
  GameState& s = g.s;
  if (VisitorsHaveWon(s)) return;

  if (TopHalfInProgress(s) || ThirdOut(s)) {
    // the visitors bat: white fielders, a light cyan batter
    s.fielderColor = colour::kWhite;
    s.batterColor = colour::kLightCyan;
  } else if (BottomHalfInProgress(s)) {
    s.fielderColor = colour::kLightCyan;
    s.batterColor = colour::kWhite;
  }

  Screen& screen = g.m.screen;
  const int colour = static_cast<int>(s.fielderColor);
  for (const Fielder& f : kFielders) {
    if (f.pitcher) {
      // He may still stand in his release pose.
      ErasePitcher(g, PitcherPose::Release);
      DrawPitcher(g, PitcherPose::Ready, colour);
      continue;
    }
    screen.Plot(f.x, f.y, colour);
    screen.Turtle(f.figure);
  }
  screen.SetForeground(colour::kWhite);
}

}  // namespace korvex
