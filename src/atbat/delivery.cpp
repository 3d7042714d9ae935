// The pitch after P: the swing traps, the choice of pitch, and the ball's
// trip from the mound to the plate, dot by dot, with the umpire watching
// every step.
#include <cmath>
#include <optional>
#include <string>

#include "atbat/own.h"
#include "platform/text_number.h"
#include "running/running.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/result_codes.h"
#include "shell/swing_traps.h"

namespace korvex {
namespace {

// The pitch phase ends once for the watcher: where the bat meets the ball,
// or where the ball leaves the page.
void EndPitchPhase(Game& g) {
  if (g.obs.onPhase) g.obs.onPhase(Phase::Pitch, false);
}

Next BallMet(Game& g) {
  EndPitchPhase(g);
  return ResolveContact(g);
}

constexpr int kBallColour = colour::kWhite;
constexpr float kPlateLeft = 1, kPlateRight = 19;  // the plate area along x
constexpr float kPageLeft = 1, kPageRight = 619;   // a curved pitch beyond these is gone

// A runner alone on third may try to steal home before the pitch.
constexpr int kStealHomeRange = 100;
constexpr int kStealHomeRoll = 41;

bool StealHomeMayBeTried(const GameState& s) {
  return s.baseState == 3 && s.balls <= 2 && s.strikes <= 1 && !TwoOuts(s);
}

// The pitch kind picks the table: 1 to 5 curve up, 6 to 10 drop, 11 to 15 come straight.
void ChoosePitch(Game& g) {
  g.s.pitchKind = static_cast<float>(g.m.Decide(15));
  if (g.s.pitchKind <= 5) {
    PitchTableA(g);
    g.s.deliveryStyle = kCurveUp;
  } else if (g.s.pitchKind <= 10) {
    PitchTableB(g);
    g.s.deliveryStyle = kCurveDrop;
  } else {
    PitchTableC(g);
  }
}

std::size_t SurfaceIndex(float x) {
  const float rounded = std::nearbyint(x);  // to the nearest, ties to even
  if (rounded < 0) return 0;
  if (rounded > 640) return 640;
  return static_cast<std::size_t>(rounded);
}

// Draws the ball, lets it be seen for `wait` iterations, and puts back what was under it.
void FlashBall(Game& g, float x, float y, int colour, float wait, LoopClass loop) {
  g.s.pixelUnderBall = static_cast<float>(g.m.screen.ColourAt(x, y));
  g.m.screen.Plot(x, y, colour);
  Wait(g, wait, loop);
  g.m.screen.Plot(x, y, static_cast<int>(g.s.pixelUnderBall));
}

// The curved pitch: a ballistic path from the release point, 0.3 of time per
// step. Returns the booking when the batter hits it; nothing when the pitch
// is over unhit (or never thrown).
std::optional<Next> CurvedPitch(Game& g) {
  GameState& s = g.s;
  s.pitchAngle = static_cast<float>(ValueOfText(s.pitchAngleText));
  s.pitchSpeed = static_cast<float>(ValueOfText(s.pitchVelocityText));
  if (s.pitchAngle == 0 || s.pitchSpeed == 0) return std::nullopt;
  s.pitchSpeed = s.pitchSpeed / 10;
  s.pitchAngle = 90 - s.pitchAngle;
  const float releaseX = s.releaseX[1];
  s.pitchStartX = releaseX;
  s.pitchStartHeight = s.surfaceHeight[SurfaceIndex(releaseX)];
  s.pitchTime = 0;
  s.pitchVX = std::sin(s.pitchAngle * s.degreeFactor) * s.pitchSpeed;
  s.pitchVY = std::cos(s.pitchAngle * s.degreeFactor) * s.pitchSpeed;
  const bool risesAtTheEnd = s.pitchKind <= 5;

  BindSwingTraps(g, s.ballX);

  for (bool firstStep = true;; firstStep = false) {
    g.m.PollTraps();
    s.pitchTime -= 0.3f;
    // Each step puts back the pixel of the step before. The first step has
    // nothing of its own to put back: what the fields hold then belongs to
    // an older picture, often a batted ball's last dot far out on the field.
    if (!firstStep) {
      g.m.screen.Plot(s.ballX, 185 - s.ballHeight, static_cast<int>(s.pixelUnderBall));
    }
    g.m.PollTraps();
    s.pitchVX = s.pitchVX + (s.pitchVX + s.pitchDrift) / 1500;
    s.ballX = (s.pitchDrift / 50 + s.pitchVX) * s.pitchTime + s.pitchStartX;
    if (s.ballX < kPageLeft || s.ballX > kPageRight) return std::nullopt;
    s.ballHeight = risesAtTheEnd ? (s.pitchTime / 2.5f + s.pitchVY) * s.pitchTime + s.pitchStartHeight
                                 : (s.pitchVY - s.pitchTime / 2.5f) * s.pitchTime + s.pitchStartHeight;
    g.m.PollTraps();
    const float y = 185 - s.ballHeight;
    FlashBall(g, s.ballX, y, kBallColour, s.pitchDelay, LoopClass::CurvedPitch);
    SwingTrapsOn(g);
    g.m.PollTraps();
    if (s.swingFlag == 1 && s.contactFlag == 1) return BallMet(g);
    s.pitchCall = std::string(CurvedPitchCall(s.ballX, y, s.swingFlag == 1));
    if (g.obs.onCall) g.obs.onCall(s.ballX, y, s.swingFlag);
  }
}

// The straight deliveries move the ball by fixed steps: 1 stops the ball at
// the left edge, 2 runs on its own position fields, 3 slows down once it is
// past its change-of-pace point.
std::optional<Next> StraightPitch(Game& g) {
  GameState& s = g.s;
  const float delivery = s.deliveryStyle;
  if (delivery != kStraightStop && delivery != kStraightOwnFields && delivery != kStraightChangeOfPace) {
    return std::nullopt;
  }
  const bool ownFields = delivery == kStraightOwnFields;
  float& x = ownFields ? s.straight2X : s.straightX;
  float& y = ownFields ? s.straight2Y : s.straightY;
  const float stepX = ownFields ? s.straight2StepX : s.straightStepX;
  const float stepY = ownFields ? s.straight2StepY : s.straightStepY;

  BindSwingTraps(g, x);

  while (std::floor(x) > 0) {
    SwingTrapsOn(g);
    g.m.PollTraps();
    HoldSwingTraps(g);
    if (s.swingFlag == 1 && s.contactFlag == 1) return BallMet(g);
    s.pitchCall = std::string(StraightPitchCall(x, y, s.swingFlag == 1));
    if (g.obs.onCall) g.obs.onCall(x, y, s.swingFlag);
    if (delivery == kStraightStop && std::floor(x) - std::floor(stepX) < 0) {
      x = 0;
    } else {
      x = x - stepX;
    }
    y = y + stepY;
    if (delivery == kStraightChangeOfPace) {
      const float wait = x >= s.changeOfPaceX ? s.pitchDelay : s.changeOfPaceDelay;
      FlashBall(g, x, y, g.m.screen.foreground(), wait, LoopClass::StraightPitch);
    } else {
      FlashBall(g, x, y, kBallColour, s.pitchDelay, LoopClass::StraightPitch);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view CurvedPitchCall(float x, float y, bool swung) {
  if (x < kPlateLeft || x > kPlateRight) return kBallCall;
  if (y > 188 && y < 192) return kStrikeCall;
  return swung ? kStrikeCall : kBallCall;
}

std::string_view StraightPitchCall(float x, float y, bool swung) {
  const float column = std::floor(x), row = std::floor(y);
  if (column < kPlateLeft || column > kPlateRight) return kBallCall;
  if (row >= 188 && row <= 194) return kStrikeCall;
  return swung ? kStrikeCall : kBallCall;
}

Next DeliverPitch(Game& g) {
  GameState& s = g.s;
  DefineSwingTraps(g);
  layout::PrintBlanksAt(g.m.screen, layout::kMessageLine, layout::kPrePitchBlanks);
  ShowBaseState(g);
  ResetAfterPitchKey(s);

  if (StealHomeMayBeTried(s) && g.m.Decide(kStealHomeRange) == kStealHomeRoll) {
    StealHome(g);
    return BookRunningPlay(g);
  }
  ChoosePitch(g);
  ResetSwing(s);
  if (s.pickoffPlay == 0) {
    DrawPitchCaption(g, colour::kGreen);
    DrawSwingCaption(g, colour::kWhite);
  }
  // A throw to a base took the place of the pitch: the count stays.
  if (s.pickoffPlay > 0) return BookCalledPitch(g);

  if (g.obs.onPhase) g.obs.onPhase(Phase::Pitch, true);
  const std::optional<Next> hit = s.pitchKind >= 11 ? StraightPitch(g) : CurvedPitch(g);
  if (hit) return *hit;
  EndPitchPhase(g);
  return EndOfPitch(g);
}

Next EndOfPitch(Game& g) {
  // Mend: a ball the bat met is played (docs/fidelity.md)
  // A swing that met the ball between the flight's contact check and the
  // ball's leaving the page still met it: the batter heard the crack of the
  // bat, so the ball is played.
  if (g.s.swingFlag == 1 && g.s.contactFlag == 1) return ResolveContact(g);
  SwingTrapsOff(g);
  EraseBatter(g, BatterPose::Miss);
  DrawBatter(g, BatterPose::Stance, static_cast<int>(g.s.batterColor));
  return BookCalledPitch(g);
}

}  // namespace korvex
