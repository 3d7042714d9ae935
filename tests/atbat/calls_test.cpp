#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atbat/own.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::Draw;
using test::ScriptedDraws;
class Calls : public test::AtBatGame {
 protected:
  // A walk or a strikeout is over: the count and its tallies cleared, the
  // visitors' next batter up.
  void ExpectTheNextBatterUp() const {
    EXPECT_EQ(g.s.balls, 0);
    EXPECT_EQ(g.s.strikes, 0);
    EXPECT_EQ(g.s.atBatWalk, 0);
    EXPECT_EQ(g.s.atBatStrikeout, 0);
    EXPECT_EQ(g.s.nextBatter, 0);
    EXPECT_EQ(g.s.visitorBatter, 2);
  }
};

TEST_F(Calls, AWalkPutsTheBatterOnFirstAndMovesOnlyTheForcedRunners) {
  struct Case {
    int16_t before, after;
    int runnerNote;
    float runs;
  };
  const Case cases[] = {
      {0, 1, 1, 0},      {1, 12, 5, 0},    {2, 12, 1, 0},    {3, 13, 1, 0},
      {12, 123, 21, 0},  {13, 123, 5, 0},  {23, 123, 1, 0},  {123, 123, 47, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    g.s.baseState = c.before;
    g.s.runnerNote = 0;
    g.s.playRuns = 0;
    g.s.halfInningRuns = 0;
    AwardWalk(g);
    EXPECT_EQ(g.s.baseState, c.after);
    EXPECT_EQ(g.s.runnerNote, c.runnerNote);
    EXPECT_EQ(g.s.playRuns, c.runs);
    EXPECT_EQ(g.s.halfInningRuns, c.runs);
    EXPECT_EQ(MessageLine(), "Base on balls            ");
  }
}

// A space bar pressed during the wind-up, when the swing traps are off,
// waits in the key queue; "Base on balls" still stands for its four seconds.
TEST_F(Calls, AKeyLeftInTheQueueCutsNoPauseOfTheWalk) {
  g.m.keyboard.Press(KeyForChar(' '));
  const double start = g.m.clock();
  AwardWalk(g);
  EXPECT_GE(g.m.clock() - start, 4);
  EXPECT_EQ(MessageLine(), "Base on balls            ");
  EXPECT_TRUE(g.m.keyboard.HasKey()) << "the key is still there for whoever reads next";
}

// What the booking of one call does to the count, whether it draws the
// chance of an event, and where the game goes next.
TEST_F(Calls, TheCountTakesTheCallAndOnlyAShortCountMayBringMore) {
  struct Case {
    const char* call;
    int16_t balls, strikes;
    int16_t wantBalls, wantStrikes;
    bool eventChance;
    Next next;
  };
  const Case cases[] = {
      {"BALL  ", 0, 0, 1, 0, true, Next::PitchStartChecked},
      {"BALL  ", 1, 2, 2, 2, true, Next::PitchStartChecked},
      {"BALL  ", 2, 0, 3, 0, false, Next::PitchStartChecked},  // ball three
      {"BALL  ", 3, 1, 0, 0, false, Next::PitchStart},         // ball four: the walk
      {"STRIKE", 0, 0, 0, 1, true, Next::PitchStartChecked},
      {"STRIKE", 3, 1, 3, 2, true, Next::PitchStartChecked},
      {"STRIKE", 1, 2, 0, 0, false, Next::PitchStart},         // strike three
      {"", 1, 1, 1, 1, false, Next::PitchStartChecked},        // the first pitch of a game
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " on " + std::to_string(c.balls) + "-" +
                 std::to_string(c.strikes));
    test::GamePage page;
    Game& game = page.g;
    game.s.baseState = 1;
    game.s.pitchCall = c.call;
    game.s.balls = c.balls;
    game.s.strikes = c.strikes;
    std::vector<Draw> draws;
    if (c.eventChance) draws.push_back({150, 1});
    ScriptedDraws script(game, draws);
    EXPECT_EQ(BookCalledPitch(game), c.next);
    EXPECT_EQ(game.s.balls, c.wantBalls);
    EXPECT_EQ(game.s.strikes, c.wantStrikes);
    EXPECT_EQ(script.ranges(), std::vector<int>(c.eventChance ? 1 : 0, 150));
    EXPECT_EQ(game.s.playOver, 1);
  }
}

TEST_F(Calls, TheEventChanceBringsAPitchEventWithRunnersOnAndStealsBelowTwoOuts) {
  struct Case {
    int roll;
    int16_t baseState;
    float outsCode;
    int16_t wantBaseState;
    bool steal;
  };
  const Case cases[] = {
      {57, 1, 0, 2, false},   // a passed ball on a strike moves the runner up
      {57, 0, 0, 0, false},   // with nobody on there is nothing to get away
      {86, 0, 1, 0, true},   {103, 0, 4, 0, true}, {140, 0, 5, 0, true},
      {86, 0, 2, 0, false},  {140, 0, 6, 0, false},
      {85, 1, 0, 1, false},  {58, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    test::GamePage page;
    Game& game = page.g;
    game.s.pitchCall = "STRIKE";
    game.s.baseState = c.baseState;
    game.s.outsCode = c.outsCode;
    ScriptedDraws script(game, {{150, c.roll}});
    BookCalledPitch(game);
    EXPECT_EQ(game.s.strikes, 1);
    EXPECT_EQ(game.s.baseState, c.wantBaseState);
    // A steal attempt draws its own outcome and keeps the next pitch start
    // from refreshing the board again.
    EXPECT_EQ(game.s.skipScoreCheck, c.steal ? 1 : 0);
    EXPECT_EQ(script.ranges().size(), c.steal ? 2u : 1u);
  }
}

TEST_F(Calls, AWildPitchShowsOnBallOneOrTwoButNotOnBallThree) {
  for (int16_t balls : std::initializer_list<int16_t>{0, 1, 2}) {
    SCOPED_TRACE(balls);
    test::GamePage page;
    Game& game = page.g;
    game.s.baseState = 3;
    game.s.balls = balls;
    game.s.pitchCall = "BALL  ";
    game.s.wildPitchFlag = 1;
    ScriptedDraws script(game, {});
    BookCalledPitch(game);
    const bool shown = balls < 2;
    EXPECT_EQ(game.s.baseState, shown ? 0 : 3);
    EXPECT_EQ(game.s.halfInningRuns, shown ? 1 : 0);
    EXPECT_EQ(game.s.visitorRuns, shown ? 1 : 0);
    EXPECT_TRUE(script.ranges().empty());  // a wild pitch draws no event chance
  }
}

TEST_F(Calls, APickoffInPlaceOfThePitchLeavesTheCountAndStartsThePitchAgain) {
  g.s.baseState = 1;
  g.s.balls = 1;
  g.s.strikes = 2;
  g.s.pitchCall = "STRIKE";
  g.s.pickoffPlay = 1;
  ScriptedDraws script(g, {});
  EXPECT_EQ(BookCalledPitch(g), Next::PitchStart);
  EXPECT_EQ(g.s.balls, 1);
  EXPECT_EQ(g.s.strikes, 2);
  EXPECT_TRUE(script.ranges().empty());
}

TEST_F(Calls, StrikeThreeRetiresTheBatterAndClearsTheCount) {
  g.s.balls = 2;
  g.s.strikes = 2;
  g.s.outsCode = 1;
  g.s.pitchCall = "STRIKE";
  EXPECT_EQ(BookCalledPitch(g), Next::PitchStart);
  EXPECT_EQ(MessageLine(), "Strikeout                ");
  EXPECT_EQ(g.s.outsCode, 2);
  EXPECT_EQ(g.s.visitorStrikeouts, 1);
  ExpectTheNextBatterUp();
}

TEST_F(Calls, BallFourWithTheBasesLoadedForcesInARun) {
  g.s.baseState = 123;
  g.s.balls = 3;
  g.s.pitchCall = "BALL  ";
  EXPECT_EQ(BookCalledPitch(g), Next::PitchStart);
  EXPECT_EQ(g.s.baseState, 123);
  EXPECT_EQ(g.s.visitorRuns, 1);
  EXPECT_EQ(g.s.visitorWalks, 1);
  ExpectTheNextBatterUp();
}

}  // namespace
}  // namespace korvex
