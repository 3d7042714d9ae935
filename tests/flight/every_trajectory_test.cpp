// Every trajectory the game has, from the table and from the variant
// routines, flown once: it ends, takes its ball off the page, and its mark
// is shown where the ball ended.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flight/flight.h"
#include "flight/trajectory_rows.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

struct Trajectory {
  std::string name;
  std::function<void(Game&)> choose;
};

std::vector<Trajectory> EveryTrajectory() {
  std::vector<Trajectory> all;
  for (int roll = 1; roll <= 156; ++roll) {
    if (TrajectoryRowCount(roll) == 0) continue;
    all.push_back({"play " + std::to_string(roll), [roll](Game& g) {
                     g.s.playRoll = static_cast<float>(roll);
                     SelectTrajectory(g);
                   }});
  }
  struct Variants {
    const char* name;
    int n;
    void (*routine)(Game&);
  };
  for (const Variants& v : {Variants{"foul", 7, FoulBallVariant}, Variants{"error", 5, ErrorVariant},
                            Variants{"home run", 8, HomeRunVariant}, Variants{"bunt", 22, BuntPlay}}) {
    for (int i = 1; i <= v.n; ++i) {
      all.push_back({std::string(v.name) + " " + std::to_string(i), [v, i](Game& g) {
                       NextDecisionGives(g, v.n, i);
                       v.routine(g);
                     }});
    }
  }
  return all;
}

constexpr int kHitColour = 9, kFoulColour = 13;
// Marks sit beside the ball's last spot by up to a step of the fastest ball.
constexpr int kNearby = 40;

using EveryTrajectoryTest = FlightTest;

TEST_F(EveryTrajectoryTest, EndsCleanAndIsMarkedWhereItEnded) {
  for (const Trajectory& t : EveryTrajectory()) {
    NewPlay();
    g.m.screen.SetForeground(14);  // a bunt's caption must not pass for the ball
    t.choose(g);
    // Every path but the pop-back has a hit mark; the pop-back only a foul.
    const int markColour = s.flightMode == 7 ? kFoulColour : kHitColour;
    s.markKind = s.flightMode == 7 ? 5 : 1;

    // Every step and every dot starts at a polling point, and the last thing
    // drawn before it is the ball of the step before, or its erasing.
    std::optional<Pixel> lastDot, markTop;
    int polls = 0;
    g.m.beforePoll = [&] {
      if (++polls > 1) {
        lastDot = Pixel{int(std::lrint(g.m.screen.lastX())), int(std::lrint(g.m.screen.lastY()))};
      }
    };
    host.onPresent = [&](const Screen& screen) {
      if (!markTop) markTop = FindColour(screen, markColour);
    };
    AnimateBallInPlay(g);
    host.onPresent = nullptr;
    g.m.beforePoll = nullptr;

    EXPECT_FALSE(BallOnPage()) << t.name;
    EXPECT_FALSE(FindColour(g.m.screen, markColour).has_value()) << t.name << ": mark left";
    EXPECT_TRUE(markTop.has_value()) << t.name << ": no mark";
    ASSERT_TRUE(lastDot.has_value()) << t.name;
    if (!markTop) continue;
    const int anchorY = markTop->y + 6;  // both glyphs start with U6 from their anchor
    EXPECT_LE(std::abs(markTop->x - lastDot->x), kNearby) << t.name;
    EXPECT_LE(std::abs(anchorY - lastDot->y), kNearby) << t.name;
  }
}

// The observer (and so the trace) hears of every dot drawn: whenever the
// ball is on the page, at a frame shown or at a polling point, it stands
// where the observer was last told.
TEST_F(EveryTrajectoryTest, TheBallStandsWhereTheObserverLastHeard) {
  int looks = 0;
  for (const Trajectory& t : EveryTrajectory()) {
    NewPlay();
    g.m.screen.SetForeground(14);
    std::optional<Pixel> heard;
    g.obs.onBallDot = [&](float x, float row) { heard = Pixel{int(std::lrint(x)), int(std::lrint(row))}; };
    const auto look = [&] {
      const auto ball = FindColour(g.m.screen, kBall);
      if (!ball) return;
      ++looks;
      ASSERT_TRUE(heard.has_value()) << t.name;
      EXPECT_TRUE(ball->x == heard->x && ball->y == heard->y)
          << t.name << ": the ball at (" << ball->x << ", " << ball->y << "), last heard at (" << heard->x
          << ", " << heard->y << ")";
    };
    host.onPresent = [&](const Screen&) { look(); };
    g.m.beforePoll = look;
    t.choose(g);
    s.markKind = 1;  // the home run's banner is white too
    AnimateBallInPlay(g);
    host.onPresent = nullptr;
    g.m.beforePoll = nullptr;
    g.obs.onBallDot = nullptr;
  }
  EXPECT_GT(looks, 10000);
}

}  // namespace
}  // namespace korvex::test
