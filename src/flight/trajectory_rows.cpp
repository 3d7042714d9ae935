/*
 * Copies one trajectory row into the game state, where the path routines later read it.
 * ApplyTrajectory picks the Write overload that matches the row's type; that overload sets the
 * flight mode, the path's own numbers, the wait and the result. Optional values go through Put and
 * PutDelay, which leave the field alone when the row has no value. Callers therefore set their
 * defaults first and apply the row afterwards.
 */
#include "flight/trajectory_rows.h"

#include <string>

#include "shell/game_state.h"
#include "shell/result_codes.h"

namespace korvex {
namespace {

// An empty value keeps what the field already holds, so a result or mark set by the caller
// survives a row that names none.
void Put(float& field, const Maybe& value) {
  if (value) field = *value;
}

// The cast drops any fraction, and the wait must fit in 16 bits, at most 32767.
void PutDelay(GameState& s, float delay) { s.delayCount = static_cast<int16_t>(delay); }
void PutDelay(GameState& s, const Maybe& delay) {
  if (delay) PutDelay(s, *delay);
}

void Write(GameState& s, const FreeFlightRow& r) {
  s.pitchAngleText = std::string(r.angle);
  s.pitchVelocityText = std::string(r.velocity);
  Put(s.pitchDrift, r.drift);
  s.flightStopX = r.stopX;
  Put(s.flightStopRow, r.stopRow);
  Put(s.flightMode, r.mode);
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
  Put(s.markKind, r.mark);
  Put(s.runnerNote, r.runnerNote);
  Put(s.flightMinX, r.minX);
}

void Write(GameState& s, const HopRow& r) {
  s.flightMode = kHopMode;
  // Hopping and bouncing rows share one flight mode, so this number is what tells them apart: 1
  // here, 2 for the bounces.
  s.hopVariant = 1;
  s.hopStepX = r.stepX;
  s.hopMidDX = r.midDX;
  s.hopMidDY = r.midDY;
  s.hopStepRow = r.stepRow;
  s.hopEndRow = r.endRow;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const BounceRow& r) {
  s.flightMode = kHopMode;
  s.hopVariant = 2;
  s.bounceCount = r.count;
  s.bounceStepX = r.stepX;
  s.bounceStepRow = r.stepRow;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const RollerRow& r) {
  s.flightMode = kRollerMode;
  s.rollEndX = r.endX;
  s.rollRise = r.rise;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const CreeperRow& r) {
  s.flightMode = kCreeperMode;
  s.creepEndX = r.endX;
  Put(s.creepRise, r.rise);
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const FixedPathRow& r) {
  // The mode comes from the row because one row type serves two different paths.
  s.flightMode = r.mode;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const ArcRow& r) {
  s.flightMode = kArcMode;
  s.arcCenterX = r.centerX;
  s.arcCenterY = r.centerY;
  s.arcRadiusX = r.radiusX;
  s.arcRadiusY = r.radiusY;
  // The start angle is held as a whole number of radians, while the end keeps its fraction.
  s.arcStart = r.start;
  s.arcEnd = r.end;
  s.arcStart2 = r.start2;
  s.arcEnd2 = r.end2;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const HalfArcRow& r) {
  s.flightMode = kHalfArcMode;
  s.arcCenterX = r.centerX;
  s.arcCenterY = r.centerY;
  s.arcRadiusX = r.radiusX;
  s.arcRadiusY = r.radiusY;
  s.arcStart = r.start;
  s.arcEnd = r.end;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const LinerRow& r) {
  s.flightMode = kLinerMode;
  s.linerRise = r.rise;
  s.linerEndX = r.endX;
  s.linerStepX = r.stepX;
  s.linerRiseGain = r.riseGain;
  // Written without a check, so this row's mark always replaces one set earlier by the caller.
  s.markKind = r.mark;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const DriveRow& r) {
  s.flightMode = kDriveMode;
  s.driveRise = r.rise;
  s.driveEndX = r.endX;
  s.driveStepX = r.stepX;
  s.driveRiseLoss = r.riseLoss;
  s.markKind = r.mark;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
  Put(s.runnerNote, r.runnerNote);
}

void Write(GameState& s, const SkipRow& r) {
  s.flightMode = kSkipMode;
  s.skipStepX = r.stepX;
  s.skipUp = r.up;
  s.skipCount = r.count;
  s.skipDown = r.down;
  s.markKind = r.mark;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const HopperRow& r) {
  s.flightMode = kHopperMode;
  s.hopperX = r.x;
  s.hopperLowY = r.lowY;
  s.hopperHighY = r.highY;
  s.hopperEndX = r.endX;
  s.markKind = r.mark;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

void Write(GameState& s, const ZigzagRow& r) {
  s.flightMode = kZigzagMode;
  // This row brings its own starting point, unlike liners, drives and skips, whose start must
  // already be in the state.
  s.zigX = r.x;
  s.zigY = r.y;
  s.zigEndRow = r.endRow;
  s.zigOutDX = r.outDX;
  s.zigOutRise = r.outRise;
  s.zigBackDX = r.backDX;
  s.zigBackRise = r.backRise;
  s.markKind = r.mark;
  PutDelay(s, r.delay);
  Put(s.playResult, r.result);
}

}  // namespace

void ApplyTrajectory(GameState& s, const Trajectory& row) {
  // The generic lambda is compiled for every alternative of the variant, so a new row type added
  // to Trajectory will not build until it has a Write overload.
  std::visit([&s](const auto& r) { Write(s, r); }, row);
}

}  // namespace korvex
