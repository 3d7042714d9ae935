// Ball flight: pacing, the trajectory table and its variants, the flight
// itself. What the rest of the game calls; the folder's own steps are in
// flight/own.h.
//
// Stays mutual, as the game's own flow: a flight ends by marking its play on
// the field (scoreboard/marks.h), and the mark of an arc path asks here
// where the arc ended (LastArcPoint).
#pragma once

namespace korvex {

struct Game;

// The pitcher's wind-up, paced by the game speed.
void PitcherWindup(Game& g);

// The trajectory of the play number just drawn, and its variants.
void SelectTrajectory(Game& g);
void FoulBallVariant(Game& g);
void ErrorVariant(Game& g);
void HomeRunVariant(Game& g);
void BuntPlay(Game& g);
void GroundBallDoublePlay(Game& g);

// The ball in play, from the bat to its mark.
void AnimateBallInPlay(Game& g);

// The last point an arc path (modes 9 and 10) drew, where its mark goes.
struct FieldPoint {
  float x, y;
};
FieldPoint LastArcPoint(const Game& g);

}  // namespace korvex
