#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flight/flight.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

class FreeFlightTest : public FlightTest {
 protected:
  // Flies a play number, counting the steps at whose start a ball stood on
  // the page (each step erases the dot of the step before).
  void Fly(float roll) {
    s.playRoll = roll;
    SelectTrajectory(g);
    g.m.beforePoll = [this] {
      if (auto dot = FindColour(g.m.screen, kBall)) {
        ++dotsDrawn;
        topRow = std::min(topRow, dot->y);
      }
    };
    AnimateBallInPlay(g);
    g.m.beforePoll = nullptr;
  }
  float LastRow() const { return 210 - s.ballHeight; }
  int Steps() const { return static_cast<int>(s.pitchTime * 2); }

  int dotsDrawn = 0;
  int topRow = 200;
};

// The fly ball of play 9: up to row 91, paced for 58 steps; at step 59 it
// is past x 400 and its last dot is already below row 100, so it is caught.
TEST_F(FreeFlightTest, FlyBallOfPlayNine) {
  Fly(9);
  EXPECT_EQ(Steps(), 59);
  EXPECT_EQ(dotsDrawn, 58);
  EXPECT_NEAR(s.ballX, 403, 0.5);
  EXPECT_NEAR(LastRow(), 153, 0.5);
  EXPECT_NEAR(topRow, 91, 1);
  EXPECT_FALSE(BallOnPage());
}

TEST_F(FreeFlightTest, HowEachKindOfFlightEnds) {
  struct Case {
    float roll;
    int steps, dots;
    bool fieldersRedrawn;
    bool (*ended)(const GameState&, float lastRow);
  };
  const Case cases[] = {
      // mode 1: its tail comes back down to row 195
      {60, 77, 76, false, [](const GameState& st, float row) { return st.ballX > 194 && row >= 195; }},
      // mode 6: past x 61 it climbs to row 144
      {67, 10, 9, true, [](const GameState& st, float row) { return st.ballX > 61 && row <= 144; }},
      // mode 2: no tail, over the moment x reaches 65
      {31, 50, 49, true, [](const GameState& st, float) { return st.ballX >= 65; }},
      // no stop row: over at the first step past x 500
      {1, 29, 28, false, [](const GameState& st, float) { return st.ballX >= 500; }},
  };
  for (const Case& c : cases) {
    NewPlay();
    dotsDrawn = 0;
    Fly(c.roll);
    EXPECT_EQ(Steps(), c.steps) << c.roll;
    EXPECT_EQ(dotsDrawn, c.dots) << c.roll;
    EXPECT_TRUE(c.ended(s, LastRow())) << c.roll;
    EXPECT_FALSE(BallOnPage()) << c.roll;
    EXPECT_EQ(FindColour(g.m.screen, 11).has_value(), c.fieldersRedrawn) << c.roll;
  }
}

TEST_F(FreeFlightTest, FirstStepLeavesThePitchsLastSpotAlone) {
  s.ballX = 50;
  s.ballHeight = 100;  // row 110
  s.pixelUnderBall = 7;
  g.m.screen.Plot(50, 110, 4);
  Fly(9);
  EXPECT_EQ(g.m.screen.PixelAt(50, 110), 4);
}

TEST_F(FreeFlightTest, RunsWithoutWaits) {
  s.gameSpeedText = "0";  // no setting: the counts stay 0
  Fly(1);
  EXPECT_EQ(s.delayCount, 0);
  EXPECT_EQ(s.speedPause, 0);
  EXPECT_EQ(Steps(), 29);
}

// Numbers no trajectory has: off the page, down in the paced stretch, down
// in the climb of mode 6, straight up and down. Each flight just ends.
TEST_F(FreeFlightTest, FlightsThatWouldNeverBeCaughtEndAtOnce) {
  struct Case {
    const char* angle;
    const char* velocity;
    float stopX, stopRow, mode;
  };
  const Case cases[] = {
      {"10", "900", 700, 100, 0}, {"20", "100", 600, 0, 0}, {"60", "150", 20, 0, 6},
      {"90", "50", 600, 0, 0},    {"5", "900", 700, 0, 2},  {"45", "1e30", 600, 0, 0},
  };
  for (const Case& c : cases) {
    NewPlay();
    s.pitchAngleText = c.angle;
    s.pitchVelocityText = c.velocity;
    s.pitchDrift = 0;
    s.flightStopX = c.stopX;
    s.flightStopRow = c.stopRow;
    s.flightMode = c.mode;
    s.markKind = 1;
    AnimateBallInPlay(g);
    EXPECT_FALSE(BallOnPage()) << c.angle << " " << c.velocity;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// A step of the flight's arithmetic, built for a processor with a fused
// multiply-add, as a -march=native build of the game would be.
__attribute__((target("fma"), noinline)) float HeightStep(float v, float t, float start) { return v * t + start; }

// Every build rounds a product before it adds to it, as the ball's height
// (velocity times time, plus the start) is worked out in single precision:
// fused into one step, 1.000244 x 1.000244 - 1.000488 is 2^-24, not 0.
TEST(Arithmetic, AProductIsRoundedBeforeItIsAdded) {
  if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "no fused multiply-add on this processor";
  volatile float v = 1 + 1.0f / 4096, start = -(1 + 1.0f / 2048);
  EXPECT_EQ(HeightStep(v, v, start), 0.0f) << "the build fuses multiply-adds: -ffp-contract=off is missing";
}
#endif

}  // namespace
}  // namespace korvex::test
