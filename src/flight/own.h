// The flight folder's own steps, for its files and its tests.
#pragma once

#include "flight/flight.h"

namespace korvex {

// A batted ball's own wait count scaled by the game speed, with the extra
// pause per step.
void ScaleFlightPacing(Game& g);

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

}  // namespace korvex
