#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "flight/flight.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

struct Spot {
  float x, y;
};

class ScriptedPathTest : public FlightTest {
 protected:
  // Runs the animation of a play number, noting `where()` at every dot's
  // polling point (the dot about to be drawn).
  std::vector<Spot> Follow(float roll, std::function<Spot()> where) {
    NewPlay();
    s.playRoll = roll;
    SelectTrajectory(g);
    return FollowAnimation(std::move(where));
  }
  std::vector<Spot> FollowAnimation(std::function<Spot()> where) {
    std::vector<Spot> spots;
    g.m.beforePoll = [&] { spots.push_back(where()); };
    AnimateBallInPlay(g);
    g.m.beforePoll = nullptr;
    spots.erase(spots.begin());  // the free flight's first step, before the hand-over
    return spots;
  }
};

// The drive of play 118 climbs ever slower for 100 steps, to row 89, and
// comes down to row 154 by x 550: 181 dots.
TEST_F(ScriptedPathTest, DriveOfPlay118) {
  const auto dots = Follow(118, [&] { return Spot{float(s.driveX), s.driveY}; });
  ASSERT_EQ(dots.size(), 181u);
  float top = 200;
  for (const Spot& d : dots) top = std::min(top, d.y);
  EXPECT_NEAR(dots[99].y, 89, 0.01);
  EXPECT_EQ(top, dots[99].y);
  EXPECT_EQ(dots.back().x, 550);
  EXPECT_NEAR(dots.back().y, 153.8, 0.05);
  EXPECT_EQ(s.driveX, 553);
  EXPECT_FALSE(BallOnPage());
}

TEST_F(ScriptedPathTest, CreeperOfPlay61TakesTheLongerStep) {
  struct Case {
    float roll, step;
  };
  for (const Case c : {Case{61, 0.8f}, Case{71, 0.5f}, Case{131, 0.5f}}) {
    const auto dots = Follow(c.roll, [&] { return Spot{s.ballX, s.creepY}; });
    ASSERT_GE(dots.size(), 2u);
    EXPECT_EQ(dots[0].x, 10) << c.roll;
    EXPECT_FLOAT_EQ(dots[1].x - dots[0].x, c.step) << c.roll;
  }
}

// Up on rounds 1, 3, 5, ..., down one row less on rounds 2, 4, 6, ...
TEST_F(ScriptedPathTest, BouncerDriftsUpARowPerPairOfRounds) {
  const auto dots = Follow(13, [&] { return Spot{s.bounceX, s.bounceY}; });
  ASSERT_EQ(dots.size(), 2u + 20u);  // the dribble's two dots, then 20 bounces
  EXPECT_EQ(dots[1].y, 181);
  for (int pair = 1; pair <= 10; ++pair) {
    EXPECT_EQ(dots[1 + 2 * pair].y, 181 - pair) << "after round " << 2 * pair;
  }
}

// The liner's whole-number counter takes its step rounded once, ties to
// even, and is left at the first value past the end.
TEST_F(ScriptedPathTest, LinerCountsInWholeSteps) {
  struct Case {
    float stepX;
    std::vector<float> xs;
    int16_t after;
  };
  const Case cases[] = {
      {2.5f, {10, 12, 14, 16, 18, 20}, 22},
      {3.5f, {10, 14, 18}, 22},
      {2.75f, {10, 13, 16, 19}, 22},
      {20, {10}, 30},
      {0.5f, {}, 10},  // rounds to 0: the ball would never get there
      {-2, {}, 10},
  };
  for (const Case& c : cases) {
    NewPlay();
    s.flightMode = 11;
    s.linerX = 10;
    s.linerEndX = 20;
    s.linerY = 150;
    s.linerStepX = c.stepX;
    const auto dots = FollowAnimation([&] { return Spot{float(s.linerX), s.linerY}; });
    std::vector<float> xs;
    for (const Spot& d : dots) xs.push_back(d.x);
    EXPECT_EQ(xs, c.xs) << c.stepX;
    EXPECT_EQ(s.linerX, c.after) << c.stepX;
  }
}

// What the paths leave behind for their marks.
TEST_F(ScriptedPathTest, WherePathsLeaveTheBall) {
  struct Case {
    float mode;  // set directly for paths no play number takes, else 0
    float roll;
    std::function<float(const GameState&)> field;
    float expected;
  };
  const Case cases[] = {
      {0, 55, [](const GameState& st) { return st.ballX; }, 86},
      {0, 55, [](const GameState& st) { return st.ballHeight; }, 191 - 76 * 0.6f},
      {0, 83, [](const GameState& st) { return st.ballX; }, 555},
      {0, 83, [](const GameState& st) { return st.ballHeight; }, 179},
      {7, 0, [](const GameState& st) { return st.ballX; }, 29},
      {7, 0, [](const GameState& st) { return st.ballHeight; }, 21},
      {0, 104, [](const GameState& st) { return float(st.linerX); }, 247},
      {0, 3, [](const GameState& st) { return st.ballHeight; }, 190 - 14 * 3.6f},
      {0, 128, [](const GameState& st) { return st.hopperX; }, 218},
      {0, 129, [](const GameState& st) { return st.zigY; }, 190 - 22 * 5},
  };
  for (const Case& c : cases) {
    NewPlay();
    s.playRoll = c.roll;
    SelectTrajectory(g);
    if (c.mode != 0) s.flightMode = c.mode;
    AnimateBallInPlay(g);
    EXPECT_NEAR(c.field(s), c.expected, 0.001) << "mode " << c.mode << " roll " << c.roll;
  }
}

TEST_F(ScriptedPathTest, HopperAlreadyAtItsEndDrawsOnlyItsLastDot) {
  s.flightMode = 14;
  s.hopperX = 300;
  s.hopperEndX = 200;
  s.hopperHighX = 50;
  s.hopperLowY = 150;
  const auto dots = FollowAnimation([&] { return Spot{s.hopperX, s.hopperLowY}; });
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(s.hopperX, 58);
}

// Numbers that would keep a path going for ever end it at once.
TEST_F(ScriptedPathTest, PathsThatCouldNeverEndStopAtOnce) {
  const std::function<void(GameState&)> setUps[] = {
      [](GameState& st) { st.flightMode = 12; st.driveX = 10; st.driveEndX = 500; st.driveStepX = 0.2f; },
      [](GameState& st) { st.flightMode = 15; st.zigY = 190; st.zigEndRow = 80; },  // rises 0
      [](GameState& st) { st.flightMode = 15; st.zigY = 190; st.zigEndRow = 80; st.zigOutRise = 2; st.zigBackRise = -3; },
      [](GameState& st) { st.flightMode = 14; st.hopperX = 10; st.hopperEndX = INFINITY; },
  };
  for (const auto& setUp : setUps) {
    NewPlay();
    setUp(s);
    AnimateBallInPlay(g);
    EXPECT_FALSE(BallOnPage());
  }
}

}  // namespace
}  // namespace korvex::test
