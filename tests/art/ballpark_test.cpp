// The ball park: the colours the animations read back off the page, the
// regions no fill may reach, and the crowd's draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "art/art.h"
#include "platform/hosts/virtual_host.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

// The game page as a new game draws it, before the scoreboard's texts.
void DrawGamePage(Game& g) {
  ResetNewGame(g.s);
  g.m.screen.SetMode(Mode::Graphics200);
  DrawBallpark(g);
  DrawStands(g);
  DrawStandShadows(g);
  DrawStandShadows(g);
  RedrawFielders(g);
  ShowBaseState(g);
}

class Ballpark : public ::testing::Test {
 protected:
  void SetUp() override {
    g.m.onDecide = [this](int, int, float, std::uint32_t) { ++crowdDraws; };
    DrawGamePage(g);
  }
  int Pixel(int x, int y) const { return g.m.screen.PixelAt(x, y); }

  VirtualHost host;
  Game g{host};
  int crowdDraws = 0;
};

TEST_F(Ballpark, ColoursTheAnimationsReadBack) {
  struct Case {
    const char* what;
    int x, y, colour;
  };
  const Case cases[] = {
      {"sky", 10, 5, 9},
      {"sky between the light banks", 300, 6, 9},
      {"a lamp", 65, 3, 7},
      {"inside a light", 64, 2, 8},
      {"scoreboard frame, top", 300, 13, 8},
      {"scoreboard frame, left", 0, 30, 8},
      {"scoreboard frame, bottom right", 639, 49, 8},
      {"scoreboard inside", 300, 30, 0},
      {"divider in the sky", 133, 5, 14},
      {"divider in the scoreboard", 133, 30, 14},
      {"outfield grass", 300, 120, 2},
      {"outfield grass by the fence", 550, 100, 2},
      {"foul grass beside the left stand, on a crowd row", 51, 100, 2},
      {"infield grass", 140, 170, 2},
      {"grass under the first-base line", 300, 195, 2},
      {"the mound", 104, 172, 6},
      {"the pitcher", 104, 168, 15},
      {"dirt of the base path by third", 90, 145, 6},
      {"dirt of the base path to first", 120, 187, 6},
      {"dirt behind second", 235, 165, 6},
      {"dirt round home plate", 30, 185, 6},
      {"third base", 53, 144, 15},
      {"second base", 201, 144, 15},
      {"first base", 174, 189, 15},
      {"home plate", 14, 189, 15},
      {"first-base line", 300, 191, 15},
      {"first-base line at the fence", 550, 191, 15},
      {"third-base line", 71, 120, 15},
      {"third-base line, second pixel", 72, 120, 15},
      {"left stand", 110, 56, 6},
      {"top stand", 400, 52, 6},
      {"right stand", 610, 120, 6},
      {"right-field corner", 540, 196, 6},
      {"fence", 620, 100, 6},
      {"stand shadow, left", 72, 52, 8},
      {"stand shadow, right", 630, 122, 8},
      {"between two crowd rows, left", 5, 101, 0},
      {"between two crowd rows, right", 631, 101, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what << " (" << c.x << ", " << c.y << ")";
  }
  // The crowd: a dot of some colour at the start of each row.
  EXPECT_NE(Pixel(1, 100), 0);
  EXPECT_NE(Pixel(639, 100), 0);
}

TEST_F(Ballpark, NoFillReachesTheSkyOrTheScoreboard) {
  // The sky is blue but for the light banks and the divider.
  for (int y = 0; y <= 12; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool lights = (x >= 60 && x <= 120) || (x >= 220 && x <= 280) ||
                          (x >= 380 && x <= 440) || (x >= 540 && x <= 600);
      if (lights) continue;
      ASSERT_EQ(Pixel(x, y), x == 133 ? 14 : 9) << x << "," << y;
    }
  }
  // The scoreboard is black inside its frame but for the divider (the lower
  // row of lights reaches its first row inside; the base-state caption is
  // on the last text row).
  for (int y = 15; y <= 39; ++y) {
    for (int x = 1; x <= 638; ++x) {
      ASSERT_EQ(Pixel(x, y), x == 133 ? 14 : 0) << x << "," << y;
    }
  }
}

TEST_F(Ballpark, PlateIsWhiteWithinDirt) {
  std::set<int> colours;
  for (int y = 183; y <= 190; ++y) {
    for (int x = 5; x <= 25; ++x) colours.insert(Pixel(x, y));
  }
  EXPECT_EQ(colours, (std::set<int>{6, 15}));
  EXPECT_EQ(Pixel(14, 189), 15);
  EXPECT_EQ(Pixel(8, 189), 6);
  EXPECT_EQ(Pixel(21, 189), 6);
}

TEST_F(Ballpark, SameGeneratorGivesTheSamePage) {
  VirtualHost otherHost;
  Game other(otherHost);
  int otherDraws = 0;
  other.m.onDecide = [&](int, int, float, std::uint32_t) { ++otherDraws; };
  DrawGamePage(other);
  EXPECT_GT(crowdDraws, 0);
  EXPECT_EQ(otherDraws, crowdDraws);
  EXPECT_EQ(other.m.chance.seed(), g.m.chance.seed());
  EXPECT_EQ(other.m.screen.pixels(), g.m.screen.pixels());

  // Another seed seats another crowd.
  VirtualHost thirdHost;
  Game third(thirdHost);
  third.m.chance.set_seed(12345);
  DrawGamePage(third);
  EXPECT_NE(third.m.screen.pixels(), g.m.screen.pixels());
}

TEST(Crowd, RowsWithNoOutlineEndAtTheEdgeOfThePage) {
  VirtualHost host;
  Game g(host);
  g.m.screen.SetMode(Mode::Graphics200);
  DrawStands(g);  // on an empty page: no brown anywhere to stop a row
  for (int y = 50; y <= 106; y += 2) {
    EXPECT_NE(g.m.screen.PixelAt(637, y), 0) << "row " << y << " reaches the right edge";
  }
  for (int y = 108; y <= 198; y += 2) {
    EXPECT_NE(g.m.screen.PixelAt(1, y), 0) << "row " << y << " reaches the left edge";
  }
}

}  // namespace
}  // namespace korvex
