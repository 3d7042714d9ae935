// A player's pose on the game page: one of the figures (art/figures.h) and
// its start point, drawn and taken away through the figure's own memory so
// that what was under it comes back.
#pragma once

#include <string_view>

#include "platform/figure.h"
#include "platform/screen.h"

namespace korvex {

struct Pose {
  double x, y;  // the start point, plotted first so the figure takes its colour
  std::string_view turtle;
};

inline void DrawPose(Screen& screen, FigureMemory& memory, const Pose& pose, int colour) {
  TurtleFigure(screen, memory, FigurePen::Draw, pose.x, pose.y, pose.turtle, colour);
}

// `ground`, the colour the pose stands on, is the pen it is taken away with.
inline void ErasePose(Screen& screen, FigureMemory& memory, const Pose& pose, int ground) {
  TurtleFigure(screen, memory, FigurePen::Erase, pose.x, pose.y, pose.turtle, ground);
}

}  // namespace korvex
