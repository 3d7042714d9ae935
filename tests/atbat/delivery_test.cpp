/*
 * Checks a pitch from the two functions that judge it up to a whole delivery, with chance replaced
 * by a script. Each scripted draw pairs the range the code asks for with the number it gets, in
 * the order of asking, so a pitch's kind, table row and later event are known beforehand. Hooks on
 * beforePoll watch the ball in flight and press the space bar when it reaches a chosen place.
 * Loops that deliver several pitches build a new GamePage for each, so no count, picture or trap
 * carries over.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "atbat/own.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::Draw;
using test::ScriptedDraws;
using Delivery = test::AtBatGame;

// Where the pitch crossed the plate, whether it was swung at, and the call.
struct CallCase {
  float x, y;
  bool swung;
  std::string_view call;
};

// Takes the judge as a pointer so that both kinds of pitch share one loop; the trace names the
// failing point.
void ExpectCalls(std::string_view (*judge)(float, float, bool), std::initializer_list<CallCase> cases) {
  for (const CallCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(judge(c.x, c.y, c.swung), c.call);
  }
}

// The cases pin both edges of the plate, 1 and 19, as inside, and heights 188 and 192 as outside.
// A swing makes a strike at any height tried, as at 150, but only over the plate: at 19.5 the
// pitch stays a ball.
TEST(PitchCall, ACurvedPitchIsAStrikeThroughTheBandOverThePlateOrWhenSwungAt) {
  ExpectCalls(CurvedPitchCall, {
      {10, 190, false, kStrikeCall},   {1, 189, false, kStrikeCall},
      {19, 191.9f, false, kStrikeCall}, {10, 188, false, kBallCall},
      {10, 192, false, kBallCall},     {10, 150, true, kStrikeCall},
      {0.9f, 190, false, kBallCall},   {19.5f, 190, false, kBallCall},
      {19.5f, 190, true, kBallCall},   {60, 190, true, kBallCall},
  });
}

// Dropping the fraction decides the edges: 19.9 counts as 19 and is over the plate, 0.9 counts as
// 0 and is not. In height, 194.9 counts as 194 and is in the band, while 187.9 counts as 187 and
// is above it.
TEST(PitchCall, AStraightPitchIsJudgedByWholePixelsAndAWiderBand) {
  ExpectCalls(StraightPitchCall, {
      {19.9f, 190, false, kStrikeCall}, {1, 188, false, kStrikeCall},
      {10, 194.9f, false, kStrikeCall}, {10, 187.9f, false, kBallCall},
      {10, 195, false, kBallCall},     {10, 150, true, kStrikeCall},
      {0.9f, 190, false, kBallCall},   {20, 190, true, kBallCall},
  });
}

// Kind 11 and row 1 of the straight table: four pixels left and one down
// per step from the mound, over the plate low in the band.
const std::vector<Draw> kStraightStrike{{15, 11}, {14, 1}, {150, 1}};
// Kind 1 and row 1 of the curved table, rising at the end.
const std::vector<Draw> kCurvedPitch{{15, 1}, {21, 1}, {150, 1}};

TEST_F(Delivery, AStraightPitchTravelsToThePlateAndIsCalled) {
  // A copy, taken before the delivery draws anything; it is indexed as y * 640 + x, one byte for
  // each pixel.
  std::vector<std::uint8_t> before = g.m.screen.pixels();
  ScriptedDraws script(g, kStraightStrike);
  EXPECT_EQ(DeliverPitch(g), Next::PitchStartChecked);
  EXPECT_TRUE(script.allDrawn());
  EXPECT_EQ(g.s.pitchCall, "STRIKE");
  EXPECT_EQ(g.s.strikes, 1);
  EXPECT_EQ(g.s.straightX, 0);
  // The ball's path between the mound and the batter is left as it was.
  for (int y = 160; y <= 192; ++y) {
    for (int x = 20; x <= 110; ++x) {
      ASSERT_EQ(g.m.screen.PixelAt(x, y), before[y * 640 + x]) << x << ", " << y;
    }
  }
}

// The field that holds the ball's place depends on the delivery, so each case names its own by a
// member pointer. Row 2 makes 30 steps of 3.5 from 104 and ends at 104 - 105 = -1; row 7 makes 21
// steps of 5 and ends there too.
TEST(StraightPitch, OnlyTheFirstDeliveryStopsTheBallAtTheLeftEdge) {
  struct Case {
    int row;
    float GameState::*x;
    float lastX;
  };
  const Case cases[] = {
      {1, &GameState::straightX, 0},    // 4 a step from 104, held at 0
      {8, &GameState::straightX, 0},    // 5 a step: 4 would go to -1, held at 0
      {2, &GameState::straight2X, -1},  // 3.5 a step, on past the edge
      {7, &GameState::straight2X, -1},  // 5 a step
      {5, &GameState::straightX, 0},    // the change of pace, 4 a step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    test::GamePage page;
    Game& game = page.g;
    ScriptedDraws script(game, {{15, 11}, {14, c.row}, {150, 1}});
    DeliverPitch(game);
    EXPECT_EQ(game.s.*c.x, c.lastX);
    // From an empty count one call is booked, a ball or a strike; which of them depends on the
    // row's height.
    EXPECT_EQ(game.s.balls + game.s.strikes, 1);
  }
}

// The fixture draws no field, so the pixel checked at the end starts as 0. It would turn to 4 if
// the delivery began by putting back pixelUnderBall at the old place.
TEST_F(Delivery, ACurvedPitchDoesNotPutBackAPixelLeftFromAnEarlierPicture) {
  // Where a batted ball's last dot was, on ground of colour 4.
  g.s.ballX = 300;
  g.s.ballHeight = 85;
  g.s.pixelUnderBall = 4;
  ScriptedDraws script(g, kCurvedPitch);
  DeliverPitch(g);
  EXPECT_TRUE(script.allDrawn());
  EXPECT_EQ(g.s.balls + g.s.strikes, 1);
  EXPECT_LT(g.s.ballX, 20);
  EXPECT_EQ(g.m.screen.PixelAt(300, 100), 0);
}

TEST(CurvedPitch, KindsOneToFiveCurveUpAtTheEndAndSixToTenDrop) {
  // These are the first and last kinds of each group, so a shifted boundary shows up.
  for (int kind : {1, 5, 6, 10}) {
    SCOPED_TRACE(kind);
    test::GamePage page;
    Game& game = page.g;
    std::vector<float> heights;
    // Several polls can fall within one step of the ball, so a height is kept only when it differs
    // from the last one.
    game.m.beforePoll = [&] {
      if (heights.empty() || heights.back() != game.s.ballHeight) heights.push_back(game.s.ballHeight);
    };
    ScriptedDraws script(game, {{15, kind}, {21, 3}, {150, 1}});
    DeliverPitch(game);
    // The first height may be read before the ball moves; with four or more, it stays out of the
    // last three used below.
    ASSERT_GE(heights.size(), 4u);
    // Equal steps of time: the second difference of the height is the curve.
    const std::size_t n = heights.size();
    // Heights 10, 12, 15 would give 15 - 24 + 10 = 1, a climb that steepens; 10, 12, 13 would give
    // -1, one that flattens or turns down.
    const float bend = heights[n - 1] - 2 * heights[n - 2] + heights[n - 3];
    if (kind <= 5) {
      EXPECT_GT(bend, 0);
    } else {
      EXPECT_LT(bend, 0);
    }
  }
}

TEST_F(Delivery, AnEarlySwingMissesWhateverTheLockKeysAndTheBallOverThePlateIsAStrike) {
  // The four values are those of kSwingTraps, so each round swings through a different trap, 15 to
  // 18.
  for (int lockFlags : {0, kNumLockFlag, kCapsLockFlag, kNumLockFlag | kCapsLockFlag}) {
    SCOPED_TRACE(lockFlags);
    test::GamePage page;
    Game& game = page.g;
    bool pressed = false;
    // The flag is set only after the press, by the same test, so one key is sent however many
    // polls follow.
    game.m.beforePoll = [&] {
      if (!pressed && game.s.straightX < 90) game.m.keyboard.Press(Key{' ', kSpaceScanCode, lockFlags});
      pressed = pressed || game.s.straightX < 90;
    };
    ScriptedDraws script(game, kStraightStrike);
    EXPECT_EQ(DeliverPitch(game), Next::PitchStartChecked);
    EXPECT_EQ(game.s.swingFlag, 1);
    EXPECT_EQ(game.s.contactFlag, 0);
    EXPECT_EQ(game.s.strikes, 1);
    EXPECT_EQ(page.host.notes().at(0).frequency, 150);
    // Back in his stance for the next pitch, the traps off.
    EXPECT_EQ(game.m.screen.PixelAt(6, 183), 11);
    EXPECT_EQ(game.m.keyboard.trapState(15), TrapState::Off);
  }
}

// At 4 a step from 104 the ball stands at 16 after 22 steps and at 12 after 23, so 12 is its one
// stop in this window. No draw out of 150 is scripted, since a ball in play skips the event
// chance. A foul still counts as a strike on the empty count, hence the 1 or 0 at the end.
TEST_F(Delivery, ASwingInTheWindowPutsTheBallInPlay) {
  g.m.beforePoll = [&] {
    if (g.s.straightX >= 12 && g.s.straightX < 16) {
      g.m.keyboard.Press(Key{' ', kSpaceScanCode, kCapsLockFlag});
    }
  };
  ScriptedDraws script(g, {{15, 11}, {14, 1}});
  EXPECT_EQ(DeliverPitch(g), Next::PlayResetThenPitchStart);
  EXPECT_EQ(g.s.contactFlag, 1);
  EXPECT_EQ(g.s.playOver, 1);
  EXPECT_EQ(g.s.strikes + g.s.balls, g.s.foulFlag != 0 ? 1 : 0);
}

// Any pixel that the swing caption lights and the pitch caption does not.
std::pair<int, int> SwingCaptionPixel() {
  // Works on a page of its own, so the caption drawn to find the pixel never marks the page under
  // test. The result is -1, -1 when the captions share all their lit pixels.
  test::GamePage page;
  DrawPitchCaption(page.g, 15);
  const auto pitchCaption = page.g.m.screen.pixels();
  DrawSwingCaption(page.g, 15);
  for (int y = 180; y < 200; ++y) {
    for (int x = 60; x < 640; ++x) {
      if (page.g.m.screen.PixelAt(x, y) == 15 && pitchCaption[y * 640 + x] != 15) return {x, y};
    }
  }
  return {-1, -1};
}

TEST_F(Delivery, APickoffInPlaceOfThePitchKeepsTheSwingCaptionHiddenAndTheCount) {
  const auto [x, y] = SwingCaptionPixel();
  ASSERT_GE(x, 0);
  g.s.baseState = 1;
  g.s.balls = 2;
  g.s.strikes = 1;
  DrawPitchCaption(g, 15);
  // With a runner on, a second draw out of 15 follows the kind; the 15 here turns the pitch into a
  // pickoff.
  ScriptedDraws script(g, {{15, 11}, {15, 15}, {25, 2}});
  EXPECT_EQ(DeliverPitch(g), Next::PitchStart);
  EXPECT_EQ(g.s.pickoffPlay, 1);
  EXPECT_NE(g.m.screen.PixelAt(x, y), 15);
  EXPECT_EQ(g.s.balls, 2);
  EXPECT_EQ(g.s.strikes, 1);
}

// The counterpart of the pickoff test: the same pixel has to light once a pitch is really thrown.
TEST_F(Delivery, ThePitchShowsTheSwingCaption) {
  const auto [x, y] = SwingCaptionPixel();
  ScriptedDraws script(g, kStraightStrike);
  DeliverPitch(g);
  EXPECT_EQ(g.m.screen.PixelAt(x, y), 15);
}

// An outsCode of 5 passes as fewer than two outs, while 2 and 6 do not. Three balls or two strikes
// also rule the steal out, as does a second runner.
TEST_F(Delivery, ARunnerAloneOnThirdMayStealHomeWithRoomInTheCountAndFewerThanTwoOuts) {
  struct Case {
    int16_t baseState, balls, strikes;
    float outsCode;
    bool chance;
  };
  const Case cases[] = {
      {3, 0, 0, 0, true},  {3, 2, 1, 5, true},  {3, 3, 0, 0, false}, {3, 0, 2, 0, false},
      {3, 0, 0, 2, false}, {3, 1, 1, 6, false}, {13, 0, 0, 0, false}, {23, 0, 0, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.baseState) + " " + std::to_string(c.balls) + "-" +
                 std::to_string(c.strikes) + " outs " + std::to_string(c.outsCode));
    test::GamePage page;
    Game& game = page.g;
    game.s.baseState = c.baseState;
    game.s.balls = c.balls;
    game.s.strikes = c.strikes;
    game.s.outsCode = c.outsCode;
    std::vector<Draw> draws;
    if (c.chance) draws.push_back({100, 1});
    draws.push_back({15, 11});
    draws.push_back({15, 1});
    ScriptedDraws script(game, draws);
    DeliverPitch(game);
    ASSERT_GE(script.ranges().size(), 2u);
    // Only the first range matters: 100 is the chance of the steal, 15 the kind of pitch asked for
    // straight away.
    EXPECT_EQ(script.ranges()[0], c.chance ? 100 : 15);
  }
}

TEST_F(Delivery, TheStealOfHomeTakesThePlaceOfThePitchAndCountsAsABall) {
  g.s.baseState = 3;
  g.s.balls = 1;
  // The 41 out of 100 sends the runner, and the draw out of 10 settles the attempt.
  ScriptedDraws script(g, {{100, 41}, {10, 7}});
  DeliverPitch(g);
  EXPECT_TRUE(script.allDrawn());
  EXPECT_EQ(script.ranges().size(), 2u);  // no pitch kind, no event chance
  EXPECT_EQ(g.s.balls, 2);
  EXPECT_EQ(g.s.skipScoreCheck, 1);
}

// Calls the end of the pitch directly with the flags a hit leaves. The draws are not scripted, so
// it checks only what holds for whatever the batted ball becomes.
TEST_F(Delivery, LateContactIsPlayedAsABattedBall) {
  g.s.swingFlag = 1;
  g.s.contactFlag = 1;
  EXPECT_EQ(EndOfPitch(g), Next::PlayResetThenPitchStart);
  EXPECT_EQ(g.s.playOver, 1);
}

}  // namespace
}  // namespace korvex
