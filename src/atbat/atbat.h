// The at-bat: the pre-pitch keys, the delivery, the swing, the calls and the
// count. What the rest of the game calls; the folder's own steps are in
// atbat/own.h.
//
// Stays mutual, as the game's own flow: the bookings return where the pitch
// cycle goes next (shell/next.h) and the cycle comes back here for the next
// pitch; nothing here calls up into the cycle.
#pragma once

#include <cmath>
#include <optional>

#include "shell/next.h"

namespace korvex {

struct Game;

// The bat meets the ball while its x, cut to a whole pixel, is from 5 to 20:
// a little in front of the plate to just inside it.
inline bool InHittingWindow(double x) {
  const double column = std::floor(x);
  return column >= 5 && column <= 20;
}

enum class BatterPose { Stance, Miss, Contact };
// Plots the pose's start point in `colour` and runs its figure.
void DrawBatter(Game& g, BatterPose pose, int colour);

// The wait for P before a pitch, and all that follows the key until the pitch is booked.
Next PrePitchWait(Game& g);
// Where every pitch that was not hit ends: the swing traps off, the batter
// back in his stance, the call booked. A contact that came too late for the
// flight's own check is played out here as a batted ball.
Next EndOfPitch(Game& g);

// After every booking: the end of the program or a new game when the end of
// the game asked for one; nothing when the game goes on.
std::optional<Next> LeaveOrRestart(Game& g);

}  // namespace korvex
