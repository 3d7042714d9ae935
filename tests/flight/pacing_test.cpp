#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "art/art.h"
#include "flight/own.h"
#include "scoreboard/scoreboard.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

using PacingTest = FlightTest;

TEST_F(PacingTest, ScalingByGameSpeed) {
  struct Case {
    const char* speed;
    int16_t before, after;
    float speedPause;  // 5 when the speed is no setting: left alone
  };
  const Case cases[] = {
      {"1", 25, 3, 80},        // 25 x 0.1 is a hair above 2.5
      {"1", 18000, 1800, 80},  {"5", 35, 18, 400},  // 17.5: ties to even
      {"9", 10000, 9000, 720}, {"10", 8000, 8000, 800}, {"10", 0, 0, 800},
      {"16", 450, 720, 1400},  {"17", 450, 720, 1600}, {"20", 450, 720, 2200},
      {"0", 450, 450, 5},      {"21", 450, 450, 5},     {"-3", 450, 450, 5},
      {"2.5", 450, 450, 5},    {"", 450, 450, 5},       {"fast", 450, 450, 5},
  };
  for (const Case& c : cases) {
    s.gameSpeedText = c.speed;
    s.delayCount = c.before;
    s.speedPause = 5;
    ScaleFlightPacing(g);
    EXPECT_EQ(s.delayCount, c.after) << c.speed << " x " << c.before;
    EXPECT_EQ(s.speedPause, c.speedPause) << c.speed;
  }
}

TEST_F(PacingTest, WindupCountByGameSpeed) {
  ExpectCountsBySpeed(PitcherWindup, 77, {{"1", 18},    {"9", 2916},  {"10", 3500}, {"16", 5833},
                                          {"20", 7000}, {"0", 77},    {"21", 77},   {"9.5", 77}});
}

// The pitcher ends in the release pose, in the colour of the side in the
// field; the two poses before it are gone without a trace: on a page of
// grass nothing of the mound's brown is left behind.
TEST_F(PacingTest, WindupLeavesThePitcherReleasingInTheFieldersColour) {
  struct Case {
    float outsCode;
    float fielderColor;
  };
  const Case cases[] = {{0, 15}, {2, 15}, {3, 15}, {4, 11}, {6, 11}, {7, 15}, {8, 9}};
  for (const Case& c : cases) {
    s.outsCode = c.outsCode;
    s.fielderColor = 9;
    PitcherWindup(g);
    EXPECT_EQ(s.fielderColor, c.fielderColor) << c.outsCode;
    EXPECT_EQ(g.m.screen.PixelAt(104, 167), c.fielderColor) << "release pose";
    EXPECT_EQ(g.m.screen.PixelAt(104, 165), kGrass) << "ready pose erased";
    EXPECT_FALSE(FindColour(g.m.screen, 6)) << "brown left on the grass";
    EXPECT_EQ(g.m.screen.foreground(), 15);
  }
}

// A game's first wind-ups on the park, from the pitcher the fielders drew
// (never in his release pose) to the fielders drawn again after each pitch:
// every pixel the poses took is the park's again, the grass and the arc
// beside the mound too, not the mound's brown.
TEST_F(PacingTest, WindupsLeaveTheParkAroundTheMoundAsItWas) {
  DrawBallpark(g);
  RedrawFielders(g);
  const std::vector<std::uint8_t> standing = g.m.screen.pixels();
  for (int pitch = 1; pitch <= 3; ++pitch) {
    PitcherWindup(g);
    RedrawFielders(g);
    for (int y = 140; y < 190; ++y) {
      for (int x = 80; x < 130; ++x) {
        ASSERT_EQ(g.m.screen.PixelAt(x, y), standing[static_cast<std::size_t>(y) * 640 + x])
            << "pitch " << pitch << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace korvex::test
