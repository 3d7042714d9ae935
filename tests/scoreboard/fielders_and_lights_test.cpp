// The fielders in the colours of the fielding side, and the base lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "art/art.h"
#include "flight/flight.h"
#include "platform/hosts/virtual_host.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "support/board.h"

namespace korvex {
namespace {

using test::TextAt;

// Sets fields of the game record by hand, calls a drawing routine and reads the page back as
// pixels and text. RedrawFielders is checked for the colours it takes from outsCode, for drawing
// nothing once the visitors have won and for wiping the pitcher's earlier pose; ShowBaseState is
// checked for its three lights and its caption. Both work on the fixture's game, and the table
// tests call SetUp again for each row, so that nothing left by one row can satisfy the next.
constexpr int kPitcherX = 104, kPitcherY = 168;  // a pixel of the pitcher's figure
constexpr int kLeftFielderX = 225, kLeftFielderY = 78;

class FieldFigures : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewGameOnABlankPage(g);
  }
  int Pixel(int x, int y) const { return g.m.screen.PixelAt(x, y); }

  // Declared before the game because members are built in order of declaration and g is
  // constructed from it.
  VirtualHost host;
  Game g{host};
};

TEST_F(FieldFigures, FielderColoursFollowTheHalfInning) {
  struct Case {
    float outsCode;
    float fielderColor, batterColor;
  };
  const Case cases[] = {
      {0, 15, 11}, {1, 15, 11}, {2, 15, 11}, {3, 15, 11}, {7, 15, 11},
      {4, 11, 15}, {5, 11, 15}, {6, 11, 15},
      {8, 3, 5},  // no such half: the colours stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsCode);
    SetUp();
    g.s.outsCode = c.outsCode;
    // No valid code gives 3 or 5, so the row for code 8 shows that both fields were left alone;
    // the figures are then drawn in 3.
    g.s.fielderColor = 3;
    g.s.batterColor = 5;
    // Starting from a foreground other than 15 shows that RedrawFielders sets it.
    g.m.screen.SetForeground(4);
    RedrawFielders(g);
    EXPECT_EQ(g.s.fielderColor, c.fielderColor);
    EXPECT_EQ(g.s.batterColor, c.batterColor);
    EXPECT_EQ(Pixel(kPitcherX, kPitcherY), c.fielderColor);
    EXPECT_EQ(Pixel(kLeftFielderX, kLeftFielderY), c.fielderColor);
    EXPECT_EQ(g.m.screen.foreground(), 15);
  }
}

// Three things must hold together: code 7, inning 9 or later, and the visitors ahead. Each row
// that still draws breaks just one of them, by a 2-2 tie, inning 8 or code 6.
TEST_F(FieldFigures, NothingIsDrawnOnceTheVisitorsHaveWon) {
  struct Case {
    const char* what;
    float outsCode, inning, visitorRuns, homeRuns;
    bool drawn;
  };
  const Case cases[] = {
      {"visitors won after the ninth", 7, 9, 3, 2, false},
      {"visitors won after the tenth", 7, 10, 3, 2, false},
      {"tie after the ninth", 7, 9, 2, 2, true},
      {"visitors ahead after the eighth", 7, 8, 3, 2, true},
      {"visitors ahead during the ninth", 6, 9, 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.s.outsCode = c.outsCode;
    g.s.inning = c.inning;
    g.s.visitorRuns = c.visitorRuns;
    g.s.homeRuns = c.homeRuns;
    RedrawFielders(g);
    const auto& pixels = g.m.screen.pixels();
    const bool anything = std::any_of(pixels.begin(), pixels.end(), [](auto p) { return p != 0; });
    EXPECT_EQ(anything, c.drawn);
  }
}

TEST_F(FieldFigures, PitcherLeavesHisReleasePose) {
  DrawBallpark(g);
  // A copy, so the drawing that follows cannot change the picture compared against.
  const std::vector<std::uint8_t> park = g.m.screen.pixels();
  DrawPitcher(g, PitcherPose::Release, 14);
  std::vector<std::pair<int, int>> releasePose;
  for (int y = 150; y < 180; ++y) {
    for (int x = 90; x < 120; ++x) {
      if (Pixel(x, y) == 14) releasePose.emplace_back(x, y);
    }
  }
  // With no pixels collected the loop at the end would check nothing and pass.
  ASSERT_FALSE(releasePose.empty());
  // Code 4 puts the fielders in 11, the colour accepted below for the new figure.
  g.s.outsCode = 4;
  RedrawFielders(g);
  // Every pixel of the old pose is the park again (the mound, or the grass
  // and the arc beside it) or part of the figure now standing there.
  for (auto [x, y] : releasePose) {
    // Pixels are stored row by row, 640 to a row: (100, 160) is at 160 * 640 + 100 = 102500.
    const int before = park[static_cast<std::size_t>(y) * 640 + x];
    EXPECT_TRUE(Pixel(x, y) == before || Pixel(x, y) == 11) << x << "," << y;
  }
}

TEST_F(FieldFigures, BaseLightsAndCaptionForEveryBaseState) {
  struct Case {
    // The digits name the occupied bases, so 13 lights first and third.
    int16_t baseState;
    int first, second, third;
    const char* caption;
  };
  const Case cases[] = {
      {0, 15, 15, 15, "   Bases Empty   "},  {1, 14, 15, 15, "  Runner on 1st  "},
      {2, 15, 14, 15, "  Runner on 2nd  "},  {3, 15, 15, 14, "  Runner on 3rd  "},
      {12, 14, 14, 15, "Runners 1st & 2nd"}, {13, 14, 15, 14, "Runners 1st & 3rd"},
      {23, 15, 14, 14, "Runners 2nd & 3rd"}, {123, 14, 14, 14, "  Bases Loaded   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseState);
    SetUp();
    // The captions are 17 characters long and the filler is 18, so the last X must be blanked as
    // well.
    layout::PrintAt(g.m.screen, layout::kBaseStateCaption, "XXXXXXXXXXXXXXXXXX");
    g.s.baseState = c.baseState;
    ShowBaseState(g);
    // Each light is a filled box: check its corners.
    for (auto [light, colour] : {std::pair{layout::kFirstBaseLight, c.first},
                                 std::pair{layout::kSecondBaseLight, c.second},
                                 std::pair{layout::kThirdBaseLight, c.third}}) {
      EXPECT_EQ(Pixel(light.x1, light.y1), colour);
      EXPECT_EQ(Pixel(light.x2, light.y2), colour);
    }
    EXPECT_EQ(TextAt(g.m.screen, 6, 46, 18), std::string(c.caption) + ' ');
  }
}

TEST_F(FieldFigures, AnUnknownBaseStateOnlyBlanksTheCaption) {
  // State 123 turns the lights to 14 first; otherwise there would be nothing to see them keep.
  g.s.baseState = 123;
  ShowBaseState(g);
  g.s.baseState = 4;
  ShowBaseState(g);
  EXPECT_EQ(TextAt(g.m.screen, 6, 46, 18), std::string(18, ' '));
  EXPECT_EQ(Pixel(174, 189), 14);  // the lights stay as they were
}

}  // namespace
}  // namespace korvex
