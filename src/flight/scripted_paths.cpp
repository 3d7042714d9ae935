// The scripted ball paths: ground balls, bunts, liners, drives, skippers,
// hoppers and the rest, each a run of single white dots. Every dot is erased
// again, so no path leaves anything on the field.
#include <cmath>
#include <cstdint>
#include <optional>

#include "flight/counted_loop.h"
#include "flight/own.h"
#include "platform/palette.h"
#include "scoreboard/marks.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

constexpr int kBallColour = colour::kWhite;
constexpr float kArcStep = 0.04f;
constexpr float kHalfArcStep = -0.07f;

void PathWait(Game& g, double n) { Wait(g, n, LoopClass::ScriptedPath); }

// Every dot of every path is drawn here, so the observer hears each one. A
// dot held longer waits `heldLonger` more after it is drawn.
void ShowDot(Game& g, float x, float row, bool waitAfterDraw, bool waitAfterErase, double heldLonger = 0) {
  g.m.PollTraps();
  g.s.pixelUnderBall = static_cast<float>(g.m.screen.ColourAt(x, row));
  g.m.screen.Plot(x, row, kBallColour);
  if (g.obs.onBallDot) g.obs.onBallDot(x, row);
  if (waitAfterDraw) PathWait(g, g.s.delayCount + heldLonger);
  g.m.screen.Plot(x, row, static_cast<int>(g.s.pixelUnderBall));
  if (waitAfterErase) PathWait(g, g.s.delayCount);
}

void Dot(Game& g, float x, float row) { ShowDot(g, x, row, true, true); }
void QuickDot(Game& g, float x, float row) { ShowDot(g, x, row, true, false); }
void Flash(Game& g, float x, float row) { ShowDot(g, x, row, false, true); }

void MarksThenFielders(Game& g) {
  MarkPlay(g);
  RedrawFielders(g);
}

// Liners and drives count columns in int16_t, so their step must be whole. In the default rounding
// mode 2.75 becomes 3 and 2.25 becomes 2.
int16_t RoundedStep(float step) { return static_cast<int16_t>(std::nearbyint(step)); }

// Rows grow downward, so the sine is subtracted and angles between 0 and pi lie above the centre.
// With centre (300, 190), radii 290 and 70, scale 0.5 and angle 3, the point is about (12.9,
// 185.1).
FieldPoint ArcPoint(const GameState& s, float a, float heightScale) {
  return {s.arcCenterX + std::cos(a) * s.arcRadiusX,
          s.arcCenterY - std::sin(a) * s.arcRadiusY * heightScale};
}

// The last angle a counted arc loop reaches, if it runs at all.
std::optional<float> LastAngle(float first, float last, float step) {
  std::optional<float> lastAngle;
  float a = 0;
  // Repeats the drawing loop's own float steps, so the rounding adds up alike, and copies the
  // angle inside the body, where it is one that gets drawn.
  CountedLoop(a, first, last, step, [&] { lastAngle = a; });
  return lastAngle;
}

}  // namespace

// Each round shows two dots. With steps of 11 and 3.6 and middle offsets of 6 and 3, the first
// round shows (21, 190) and (27, 187). The middle column is rounded, while ballX keeps its
// fraction.
void HopPath(Game& g) {
  GameState& s = g.s;
  s.ballX = 10;
  CountedLoop(s.ballHeight, 190.0f, s.hopEndRow, -s.hopStepRow, [&] {
    s.ballX = s.ballX + s.hopStepX;
    Dot(g, s.ballX, s.ballHeight);
    s.hopMidX = std::nearbyint(s.ballX + s.hopMidDX);
    Dot(g, s.hopMidX, s.ballHeight - s.hopMidDY);
  });
  RedrawFielders(g);
  MarksThenFielders(g);
}

// Leaves bounceX and bounceY at (13, 181). BouncePath goes on from there without setting a start
// of its own, so this has to run first.
void DribblePath(Game& g) {
  GameState& s = g.s;
  s.bounceX = 10;
  s.bounceY = 185;
  Dot(g, s.bounceX, s.bounceY);
  s.bounceX = s.bounceX + 3;
  s.bounceY = s.bounceY - 4;
  QuickDot(g, s.bounceX, s.bounceY);
}

void BouncePath(Game& g) {
  GameState& s = g.s;
  float i = 0;
  CountedLoop(i, 1.0f, s.bounceCount, 1.0f, [&] {
    const bool odd = std::fmod(i, 2.0f) == 1;
    // Up on the odd rounds, down one row less on the even ones.
    if (odd && i <= 51) {
      // With steps of 12 and 5, a ball at (13, 181) goes to (25, 176) and then (37, 180), a net
      // climb of one row in two rounds. After round 51 neither branch moves it and the dot repeats
      // in place.
      s.bounceX = s.bounceX + s.bounceStepX;
      s.bounceY = s.bounceY - s.bounceStepRow;
    }
    if (!odd && i <= 50) {
      s.bounceX = s.bounceX + s.bounceStepX;
      s.bounceY = s.bounceY + s.bounceStepRow - 1;
    }
    Dot(g, s.bounceX, s.bounceY);
  });
  RedrawFielders(g);
  MarksThenFielders(g);
}

void RollerPath(Game& g) {
  GameState& s = g.s;
  s.ballHeight = 191;
  CountedLoop(s.ballX, 10.0f, s.rollEndX, 1.0f, [&] {
    QuickDot(g, s.ballX, s.ballHeight);
    s.ballHeight = s.ballHeight - s.rollRise;
  });
  MarksThenFielders(g);
}

void CreeperPath(Game& g) {
  GameState& s = g.s;
  s.creepY = 191;
  // The rise is taken per dot, not per column, so the wider step also flattens the path.
  const float step = s.playRoll == 61 ? 0.8f : 0.5f;
  CountedLoop(s.ballX, 10.0f, s.creepEndX, step, [&] {
    s.creepY = s.creepY - s.creepRise;
    QuickDot(g, s.ballX, s.creepY);
  });
  MarkPlay(g);
}

void PopBackPath(Game& g) {
  GameState& s = g.s;
  constexpr float kBackstop[5][2] = {{10, 180}, {14, 179}, {18, 177}, {23, 175}, {27, 173}};
  for (const auto& p : kBackstop) Dot(g, p[0], p[1]);
  QuickDot(g, 28, 171);
  s.ballX = 29;
  CountedLoop(s.ballHeight, 169.0f, 22.0f, -1.0f, [&] { Dot(g, 29, s.ballHeight); });
  MarksThenFielders(g);
}

void GroundThroughPath(Game& g) {
  GameState& s = g.s;
  constexpr float kThroughTheInfield[5][2] = {{10, 191}, {20, 188}, {30, 185}, {40, 183}, {50, 181}};
  for (const auto& p : kThroughTheInfield) Flash(g, p[0], p[1]);
  ShowDot(g, 60, 179, false, false);
  s.ballHeight = 179;
  CountedLoop(s.ballX, 75.0f, 550.0f, 15.0f, [&] { Dot(g, s.ballX, s.ballHeight); });
  MarksThenFielders(g);
}

// The path is split where the angle passes from 2 pi to 0. With centre (10, 95) and radii 154 and
// 95, it starts near (54, 186) at angle 5 and climbs towards the centre's row; the second arc
// carries on above it.
void ArcPath(Game& g) {
  GameState& s = g.s;
  PathWait(g, 500);  // the same at every game speed
  float a = 0;
  const auto drawArc = [&] {
    const FieldPoint p = ArcPoint(s, a, 1);
    QuickDot(g, p.x, p.y);
  };
  CountedLoop(a, static_cast<float>(s.arcStart), s.arcEnd, kArcStep, drawArc);
  CountedLoop(a, static_cast<float>(s.arcStart2), s.arcEnd2, kArcStep, drawArc);
  MarksThenFielders(g);
}

void HalfArcPath(Game& g) {
  GameState& s = g.s;
  g.m.screen.Plot(10, 190);
  float a = 0;
  CountedLoop(a, static_cast<float>(s.arcStart), s.arcEnd, kHalfArcStep, [&] {
    const FieldPoint p = ArcPoint(s, a, 0.5f);
    QuickDot(g, p.x, p.y);
  });
  MarksThenFielders(g);
  g.m.screen.Unplot(10, 190);
}

// Replays the loops without drawing. The second arc is drawn last, so its end is taken first; if
// it has no steps the first arc's end serves, and failing that the start angle.
FieldPoint LastArcPoint(const Game& g) {
  const GameState& s = g.s;
  if (s.flightMode == kHalfArcMode) {
    const auto a = LastAngle(s.arcStart, s.arcEnd, kHalfArcStep);
    return ArcPoint(s, a.value_or(s.arcStart), 0.5f);
  }
  auto a = LastAngle(s.arcStart2, s.arcEnd2, kArcStep);
  if (!a) a = LastAngle(s.arcStart, s.arcEnd, kArcStep);
  return ArcPoint(s, a.value_or(s.arcStart), 1);
}

void LinerPath(Game& g) {
  GameState& s = g.s;
  // The ball climbs ever faster.
  CountedLoop<int16_t>(s.linerX, s.linerX, s.linerEndX, RoundedStep(s.linerStepX), [&] {
    s.linerY = s.linerY - s.linerRise;
    QuickDot(g, s.linerX, s.linerY);
    // The gain comes after the dot: a rise and gain of 0.025 lift the ball by 0.025, 0.05, then
    // 0.075 rows. linerRise itself changes, so a row must be written again before the next liner.
    s.linerRise = s.linerRise + s.linerRiseGain;
  });
  MarksThenFielders(g);
}

void DrivePath(Game& g) {
  GameState& s = g.s;
  // The ball climbs ever slower, then comes down.
  CountedLoop<int16_t>(s.driveX, s.driveX, s.driveEndX, RoundedStep(s.driveStepX), [&] {
    s.driveY = s.driveY - s.driveRise;
    QuickDot(g, s.driveX, s.driveY);
    // A rise of 1 that loses 0.02 a dot is spent after about 50 dots, at x 260 when stepping by 5
    // from 10. From there it is negative and the ball drops; a loss of 0 gives a straight climb.
    s.driveRise = s.driveRise - s.driveRiseLoss;
  });
  MarksThenFielders(g);
}

void SkipPath(Game& g) {
  GameState& s = g.s;
  // Each touch-down is shown twice: as the last dot of a round and the first
  // of the next.
  float round = 0;
  CountedLoop(round, 1.0f, std::nearbyint(s.skipCount), 1.0f, [&] {
    Dot(g, s.skipX, s.skipY);
    s.skipX = s.skipX + s.skipStepX;
    s.skipY = s.skipY - s.skipUp;
    Dot(g, s.skipX, s.skipY);
    s.skipX = s.skipX + s.skipStepX;
    s.skipY = s.skipY + s.skipDown;
    Dot(g, s.skipX, s.skipY);
  });
  MarksThenFielders(g);
}

void HopperPath(Game& g) {
  GameState& s = g.s;
  if (std::isfinite(s.hopperEndX)) {
    while (s.hopperX < s.hopperEndX) {
      const float before = s.hopperX;
      Dot(g, s.hopperX, s.hopperLowY);
      s.hopperHighX = s.hopperX + 8;
      Dot(g, s.hopperHighX, s.hopperHighY);
      s.hopperX = s.hopperHighX + 8;
      if (!(s.hopperX > before)) break;
    }
  }
  // The last bounce, held a little longer.
  s.hopperX = s.hopperHighX + 8;
  ShowDot(g, s.hopperX, s.hopperLowY, true, false, 20);
  MarksThenFielders(g);
}

void ZigzagPath(Game& g) {
  GameState& s = g.s;
  // Each round climbs by both rises; without a climb the ball would never
  // reach its row.
  if (s.zigOutRise + s.zigBackRise > 0) {
    // From (10, 190), moving out by 7 and 2 and back by 2 and 3, a round shows (10, 190) and (17,
    // 188) and leaves the ball at (15, 185).
    while (s.zigY > s.zigEndRow) {
      const float before = s.zigY;
      QuickDot(g, s.zigX, s.zigY);
      s.zigX2 = s.zigX + s.zigOutDX;
      s.zigY2 = s.zigY - s.zigOutRise;
      PathWait(g, s.delayCount);
      Dot(g, s.zigX2, s.zigY2);
      s.zigX = s.zigX2 - s.zigBackDX;
      s.zigY = s.zigY2 - s.zigBackRise;
      if (!(s.zigY < before)) break;
    }
  }
  MarksThenFielders(g);
}

}  // namespace korvex
