/*
 * Checks the trajectory rows from two sides: how many rows each play number has, and what
 * SelectTrajectory writes into the game state from them. The selection tests first fill fields
 * with values the call should either replace or leave, then select and compare, so a field that
 * was wrongly touched or wrongly skipped shows up.
 */
#include <gtest/gtest.h>

#include <set>

#include "flight/flight.h"
#include "flight/trajectory_rows.h"
#include "resolve/resolve.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

TEST(TrajectoryTable, EveryPlayNumberHasExactlyOneRowSaveFour) {
  const std::set<int> withoutRow = {22, 68, 70, 152};
  // The loop runs one past each end, so 0 and 157 prove that nothing lies outside 1 to 156.
  for (int roll = 0; roll <= 157; ++roll) {
    const bool hasRow = roll >= 1 && roll <= 156 && !withoutRow.contains(roll);
    EXPECT_EQ(TrajectoryRowCount(roll), hasRow ? 1 : 0) << "roll " << roll;
  }
}

using SelectTrajectoryTest = FlightTest;

TEST_F(SelectTrajectoryTest, PlayNumberWithoutRowWritesOnlyTheStartPositions) {
  // 9.5 is here because play 9 has a row: a fraction must match nothing and not be cut down to 9.
  for (const float roll : {22.0f, 68.0f, 70.0f, 152.0f, 0.0f, 157.0f, 9.5f}) {
    s.playRoll = roll;
    s.flightMode = 7;
    s.playResult = 3;
    s.markKind = 4;
    s.pitchAngleText = "16";
    s.flightStopX = 33;
    // Unlike the mode, result and mark seeded above, the count is cleared even when no row
    // matches.
    s.delayCount = 1234;
    // Zeroed on every pass, so the 10 and 190 expected below must come from this call and not from
    // the pass before.
    s.linerX = s.driveX = 0;
    s.linerY = s.driveY = s.skipX = s.skipY = 0;
    SelectTrajectory(g);
    EXPECT_EQ(s.flightMode, 7) << roll;
    EXPECT_EQ(s.playResult, 3);
    EXPECT_EQ(s.markKind, 4);
    EXPECT_EQ(s.pitchAngleText, "16");
    EXPECT_EQ(s.flightStopX, 33);
    EXPECT_EQ(s.delayCount, 0);
    EXPECT_EQ(s.linerX, 10);
    EXPECT_EQ(s.linerY, 190);
    EXPECT_EQ(s.driveX, 10);
    EXPECT_EQ(s.driveY, 190);
    EXPECT_EQ(s.skipX, 10);
    EXPECT_EQ(s.skipY, 190);
  }
}

// A row writes what it lists and leaves the rest as it was.
TEST_F(SelectTrajectoryTest, RowsWriteOnlyTheirOwnFields) {
  s.pitchDrift = 7;  // left by the pitch
  s.flightMode = 5;
  s.flightMinX = 1;
  s.playResult = 2;
  s.playRoll = 66;  // no drift, no stop row, no result
  SelectTrajectory(g);
  EXPECT_EQ(s.pitchDrift, 7);
  EXPECT_EQ(s.flightMode, 5);
  EXPECT_EQ(s.playResult, 2);
  EXPECT_EQ(s.pitchAngleText, "13");
  EXPECT_EQ(s.pitchVelocityText, "280");

  // The mode is still 5 from the seed above, so reading 0 afterwards proves that the row wrote it.
  s.playRoll = 94;  // the one row that writes mode 0 itself
  SelectTrajectory(g);
  EXPECT_EQ(s.flightMode, 0);

  s.playRoll = 31;  // the one row with a minimum x of its own
  SelectTrajectory(g);
  EXPECT_EQ(s.flightMinX, 2);
  EXPECT_EQ(s.flightMode, 2);
  EXPECT_EQ(s.playResult, POP_FOUL_OUT);
}

TEST_F(SelectTrajectoryTest, CountIsTheRowsScaledByTheGameSpeed) {
  struct Case {
    float roll;
    const char* speed;
    int16_t delayCount;
    float speedPause;
  };
  // The row of play 13 holds 450: speed 1 takes a tenth, 45, speed 10 keeps it, and speed 20 gives
  // 720, a factor of 1.6.
  const Case cases[] = {
      {13, "1", 45, 80},  {13, "10", 450, 800}, {13, "20", 720, 2200},
      {52, "10", 14000, 800}, {53, "10", 15000, 800},
      {1, "10", 0, 800},  {92, "10", 0, 800},   {100, "16", 0, 1400},  // rows without a count
      {13, "21", 450, 0}, {13, "x", 450, 0},                           // no scaling at all
  };
  for (const Case& c : cases) {
    s.playRoll = c.roll;
    s.gameSpeedText = c.speed;
    // The 99 must never survive: a valid speed replaces it, and at "21" or "x", where the scaling
    // leaves the pause alone, the expected 0 shows that selecting cleared it first.
    s.speedPause = 99;
    SelectTrajectory(g);
    EXPECT_EQ(s.delayCount, c.delayCount) << c.roll << " at " << c.speed;
    EXPECT_EQ(s.speedPause, c.speedPause) << c.roll << " at " << c.speed;
  }
}

}  // namespace
}  // namespace korvex::test
