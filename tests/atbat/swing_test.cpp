#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/art.h"
#include "atbat/own.h"
#include "shell/swing_traps.h"
#include "support/game_page.h"

namespace korvex {
namespace {

using Swing = test::AtBatGame;

// The batter's hands: lit in the stance, left bare by the missed swing.
int StancePixel(Game& g) { return g.m.screen.PixelAt(6, 183); }

TEST_F(Swing, MeetsTheBallOnlyWhileItsWholePixelIsFiveToTwenty) {
  struct Case {
    double x;
    bool contact;
    double tone;
  };
  const Case cases[] = {
      {4.99, false, 150}, {5.0, true, 1200}, {12.0, true, 1200},
      {20.9, true, 1200}, {21.0, false, 150}, {96.0, false, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    test::GamePage page;
    Game& game = page.g;
    DrawBatter(game, BatterPose::Stance, 11);
    SwingHandler(game, c.x);
    EXPECT_EQ(game.s.swingFlag, 1);
    EXPECT_EQ(game.s.contactFlag, c.contact ? 1 : 0);
    ASSERT_EQ(page.host.notes().size(), 1u);
    EXPECT_DOUBLE_EQ(page.host.notes()[0].frequency, c.tone);
    // A miss shows the swing through; a hit keeps the stance until the ball is played.
    if (c.contact) {
      EXPECT_EQ(StancePixel(game), 11);
    } else {
      EXPECT_NE(StancePixel(game), 11);
    }
  }
}

// The poses stand on the plate, the dirt and the third-base line. Whatever
// the batter goes through, taking a pose away leaves the park as it was: the
// plate white, the line whole.
TEST(BatterPoses, EachPoseTakenAwayLeavesThePlateAndTheLine) {
  const std::vector<std::vector<BatterPose>> swings = {
      {BatterPose::Stance, BatterPose::Miss, BatterPose::Stance},
      {BatterPose::Stance, BatterPose::Contact, BatterPose::Stance},
  };
  for (const auto& poses : swings) {
    test::GamePage page;
    Game& game = page.g;
    DrawBallpark(game);
    const std::vector<std::uint8_t> park = game.m.screen.pixels();
    for (const BatterPose pose : poses) {
      DrawBatter(game, pose, 11);
      DrawBatter(game, pose, 15);  // drawn again, as at every pitch, in the other side's colour
      EraseBatter(game, pose);
    }
    EXPECT_EQ(game.m.screen.pixels(), park);
  }
}

TEST_F(Swing, ASecondPressInThePitchChangesNothing) {
  SwingHandler(g, 12.0);
  const auto notes = host.notes().size();
  SwingHandler(g, 60.0);
  EXPECT_EQ(g.s.contactFlag, 1);
  EXPECT_EQ(host.notes().size(), notes);

  g.s.swingFlag = 0;
  g.s.contactFlag = 0;
  SwingHandler(g, 60.0);
  SwingHandler(g, 12.0);
  EXPECT_EQ(g.s.contactFlag, 0);
}

TEST_F(Swing, TheSpaceBarSwingsWhateverTheLockKeys) {
  for (int lockFlags : {0, kNumLockFlag, kCapsLockFlag, kNumLockFlag | kCapsLockFlag}) {
    SCOPED_TRACE(lockFlags);
    g.s.swingFlag = 0;
    g.s.contactFlag = 0;
    g.s.ballX = 10;
    DefineSwingTraps(g);
    BindSwingTraps(g, g.s.ballX);
    SwingTrapsOn(g);
    g.m.keyboard.Press(Key{' ', kSpaceScanCode, lockFlags});
    g.m.PollTraps();
    EXPECT_EQ(g.s.contactFlag, 1);
    EXPECT_FALSE(g.m.keyboard.HasKey());
    // The swing holds the traps: one swing a pitch.
    for (int trap = 15; trap <= 18; ++trap) EXPECT_EQ(g.m.keyboard.trapState(trap), TrapState::Held);
    SwingTrapsOff(g);
  }
}

TEST_F(Swing, TheSwingJudgesTheBallWhereItIsWhenTheTrapRuns) {
  DefineSwingTraps(g);
  BindSwingTraps(g, g.s.straightX);
  SwingTrapsOn(g);
  g.s.straightX = 40;
  g.m.keyboard.Press(Key{' ', kSpaceScanCode, 0});
  g.s.straightX = 16;  // the ball moved on before the next polling point
  g.m.PollTraps();
  EXPECT_EQ(g.s.contactFlag, 1);
}

// The caption asking for the space bar is painted over in the grass colour
// as soon as the ball is met, before the play is worked out and flown.
TEST_F(Swing, TheSwingCaptionIsPaintedOverWhenTheBallIsMet) {
  g.m.screen.Line(60, 185, 330, 199, 2, LineKind::FilledBox);  // the grass under the caption
  DrawSwingCaption(g, 15);
  int shown = 0;
  for (int y = 185; y < 200; ++y)
    for (int x = 60; x <= 330; ++x) shown += g.m.screen.PixelAt(x, y) == 15;
  ASSERT_GT(shown, 0) << "the caption is drawn in this area";
  bool flown = false;
  g.obs.onPhase = [&](Phase phase, bool begin) {
    if (phase != Phase::Flight || !begin) return;
    flown = true;
    for (int y = 185; y < 200; ++y)
      for (int x = 60; x <= 330; ++x) ASSERT_EQ(g.m.screen.PixelAt(x, y), 2) << x << "," << y;
  };
  g.s.swingFlag = 1;
  g.s.contactFlag = 1;
  ResolveContact(g);
  EXPECT_TRUE(flown);
}

}  // namespace
}  // namespace korvex
