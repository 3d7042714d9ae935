// The rows that trajectories are made of: one kind of row per kind of path,
// each writing only the fields it lists. The trajectory table and the
// variant routines are arrays of these rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace korvex {

struct GameState;

// A value a row may leave unwritten.
using Maybe = std::optional<float>;
inline constexpr std::nullopt_t kNo = std::nullopt;

// 2 pi as the game holds it, in single precision.
inline constexpr float kTwoPi = 2 * 3.141593f;

// A free flight (modes 0, 1, 2 and 6). `delay` is the wait count per step,
// before the game speed scales it.
struct FreeFlightRow {
  int roll;  // the play number, or the variant's number in a variant table
  std::string_view angle, velocity;
  Maybe drift = kNo;
  float stopX;
  Maybe stopRow = kNo;
  Maybe mode = kNo;
  Maybe delay = kNo;
  Maybe result = kNo;
  Maybe mark = kNo;
  Maybe runnerNote = kNo;
  Maybe minX = kNo;
};

// Mode 3, variant 1: the hopping ground ball.
struct HopRow {
  int roll;
  float stepX, midDX, midDY, stepRow, endRow;
  float delay;
  Maybe result = kNo;
};

// Mode 3, variant 2: the dribble and its bounces.
struct BounceRow {
  int roll;
  float count, stepX, stepRow;
  float delay;
  Maybe result = kNo;
};

// Mode 4: the roller.
struct RollerRow {
  int roll;
  float endX, rise;
  float delay;
  Maybe result = kNo;
};

// Mode 5: the creeper.
struct CreeperRow {
  int roll;
  float endX;
  Maybe rise = kNo;
  float delay;
  Maybe result = kNo;
};

// Modes 7 and 8: paths fixed in every point, with only a wait of their own.
struct FixedPathRow {
  int roll;
  float mode;
  float delay;
  Maybe result = kNo;
};

// Mode 9: two elliptic arcs.
struct ArcRow {
  int roll;
  float centerX, centerY, radiusX, radiusY;
  int16_t start;
  float end;
  int16_t start2;
  float end2;
  Maybe delay = kNo;
  Maybe result = kNo;
};

// Mode 10: one flattened arc.
struct HalfArcRow {
  int roll;
  float centerX, centerY, radiusX, radiusY;
  int16_t start;
  float end;
  float delay;
  Maybe result = kNo;
};

// Mode 11: the liner. It starts where the trajectory selection put it.
struct LinerRow {
  int roll;
  float rise;
  int16_t endX;
  float stepX, riseGain;
  float mark;
  float delay;
  Maybe result = kNo;
};

// Mode 12: the drive. It starts where the trajectory selection put it.
struct DriveRow {
  int roll;
  float rise;
  int16_t endX;
  float stepX, riseLoss;
  float mark;
  float delay;
  Maybe result = kNo;
  Maybe runnerNote = kNo;
};

// Mode 13: the skipping ball. It starts where the trajectory selection put it.
struct SkipRow {
  int roll;
  float stepX, up, count, down;
  float mark;
  float delay;
  Maybe result = kNo;
};

// Mode 14: the hopper.
struct HopperRow {
  int roll;
  float x, lowY, highY, endX;
  float mark;
  float delay;
  Maybe result = kNo;
};

// Mode 15: the zigzag.
struct ZigzagRow {
  int roll;
  float x, y, endRow, outDX, outRise, backDX, backRise;
  float mark;
  float delay;
  Maybe result = kNo;
};

using Trajectory = std::variant<FreeFlightRow, HopRow, BounceRow, RollerRow, CreeperRow,
                                FixedPathRow, ArcRow, HalfArcRow, LinerRow, DriveRow, SkipRow,
                                HopperRow, ZigzagRow>;

// Writes the fields of one row, and no others.
void ApplyTrajectory(GameState& s, const Trajectory& row);

// The row of the trajectory table for a play number, if it has one.
std::optional<Trajectory> TrajectoryForRoll(float roll);
// How many rows of the trajectory table carry this play number.
int TrajectoryRowCount(int roll);

}  // namespace korvex
