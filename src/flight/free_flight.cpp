// The flight of a batted ball: a parabola from home plate, computed step by
// step, or the hand-over to the scripted path of its mode.
#include <array>
#include <cmath>

#include "flight/own.h"
#include "platform/palette.h"
#include "platform/text_number.h"
#include "scoreboard/marks.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

constexpr float kGround = 9;
constexpr int kBallColour = colour::kWhite;
// No trajectory takes more than a few hundred steps; a flight that would go
// on for ever with absurd numbers ends here.
constexpr int kLongestFlight = 20000;

struct ScriptedMode {
  float mode;
  void (*path)(Game&);
};

// Mode 3 picks its path by variant; see RunScriptedPath.
constexpr std::array<ScriptedMode, 11> kScriptedModes = {{
    {4, RollerPath},
    {5, CreeperPath},
    {7, PopBackPath},
    {8, GroundThroughPath},
    {9, ArcPath},
    {10, HalfArcPath},
    {11, LinerPath},
    {12, DrivePath},
    {13, SkipPath},
    {14, HopperPath},
    {15, ZigzagPath},
}};

bool RunScriptedPath(Game& g) {
  const float mode = g.s.flightMode;
  if (mode == 3) {
    if (g.s.hopVariant == 1) {
      HopPath(g);
    } else if (g.s.hopVariant == 2) {
      DribblePath(g);
      BouncePath(g);
    } else {
      MarkPlay(g);  // no path of its own: the ball is only marked
      RedrawFielders(g);
    }
    return true;
  }
  for (const ScriptedMode& m : kScriptedModes) {
    if (m.mode == mode) {
      m.path(g);
      return true;
    }
  }
  return false;
}

int ColumnIndex(float x) {
  const long column = std::lrint(x);  // ties to even
  return column < 1 ? 1 : column > 640 ? 640 : static_cast<int>(column);
}

float BallRow(const GameState& s) { return 210.0f - s.ballHeight; }

// Works out the ball's height for this step and draws it.
void DrawBall(Game& g) {
  GameState& s = g.s;
  s.ballHeight = (s.pitchVY - s.pitchTime / 2.5f) * s.pitchTime + s.pitchStartHeight;
  s.pixelUnderBall = static_cast<float>(g.m.screen.ColourAt(s.ballX, BallRow(s)));
  g.m.screen.Plot(s.ballX, BallRow(s), kBallColour);
  if (g.obs.onBallDot) g.obs.onBallDot(s.ballX, BallRow(s));
}

void EraseBall(Game& g) {
  g.m.screen.Plot(g.s.ballX, BallRow(g.s), static_cast<int>(g.s.pixelUnderBall));
}

bool InAir(const GameState& s) {
  return s.ballHeight - s.surfaceHeight[ColumnIndex(s.ballX)] >= 1;
}

void PacedWaits(Game& g) {
  Wait(g, g.s.delayCount, LoopClass::FlightPace);
  Wait(g, g.s.speedPause, LoopClass::FlightPace);
}

void StartFlight(GameState& s) {
  s.releaseX[1] = 10;
  for (int column = 1; column <= 640; ++column) s.surfaceHeight[column] = kGround;

  s.pitchAngle = static_cast<float>(ValueOfText(s.pitchAngleText));
  s.pitchSpeed = static_cast<float>(ValueOfText(s.pitchVelocityText) / 10);
  s.pitchAngle = 90 - s.pitchAngle;
  const long side = std::lrint(s.sideIndex);
  s.pitchStartX = s.releaseX[side >= 1 && side < static_cast<long>(s.releaseX.size()) ? side : 1];
  s.pitchStartHeight = s.surfaceHeight[ColumnIndex(s.pitchStartX)];
  s.pitchTime = 0;
  s.pitchVX = std::sin(s.pitchAngle * s.degreeFactor) * s.pitchSpeed;
  s.pitchVY = std::cos(s.pitchAngle * s.degreeFactor) * s.pitchSpeed;
}

}  // namespace

void AnimateBallInPlay(Game& g) {
  const ObservedPhase phase(g.obs, Phase::Flight);
  GameState& s = g.s;
  StartFlight(s);

  for (int step = 1; step <= kLongestFlight; ++step) {
    g.m.PollTraps();
    s.pitchTime = s.pitchTime + 0.5f;
    if (s.pitchTime != 0.5f) EraseBall(g);  // the dot of the step before
    s.pitchVX = s.pitchVX + (s.pitchVX + s.pitchDrift) / 1500.0f;
    s.ballX = (s.pitchDrift / 50.0f + s.pitchVX) * s.pitchTime + s.pitchStartX;
    if (!(s.ballX >= 1 && s.ballX <= 619)) return;  // off the page: nothing left to erase

    const float mode = s.flightMode;
    if (mode == 0 || mode == 6) s.flightMinX = 1;
    if (mode == 1) s.flightMinX = 5;
    if (mode != 2 && RunScriptedPath(g)) return;

    const bool paced = s.flightMinX < s.ballX && s.ballX < s.flightStopX;
    if (paced) {
      DrawBall(g);
      PacedWaits(g);
      if (InAir(s)) continue;
      EraseBall(g);  // came down where no fielder stands: the flight just ends
      return;
    }
    if (mode == 2) {  // no tail: the fielder has it
      MarkPlay(g);
      RedrawFielders(g);
      return;
    }

    // The tail, unpaced: a fly comes down to its fielder's row, the mode-6
    // ball climbs to it.
    const bool flying = mode == 6 ? BallRow(s) > s.flightStopRow : BallRow(s) < s.flightStopRow;
    if (flying) {
      DrawBall(g);
      if (InAir(s)) continue;
      EraseBall(g);
      if (mode == 6) return;  // landed on its way up: the flight just ends
    }
    MarkPlay(g);
    if (mode == 6) RedrawFielders(g);
    return;
  }
  EraseBall(g);
}

}  // namespace korvex
