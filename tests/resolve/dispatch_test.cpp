/*
 * Checks which outcome procedure DispatchPlay chooses for the outs and bases, and what it does to
 * the per-play fields around that choice. Contact sets the situation, scripts one roll and
 * dispatches; the choice is then inferred from the roll range, the runner note and the bases left.
 */
#include <gtest/gtest.h>

#include "resolve/own.h"
#include "resolve_fixture.h"

namespace korvex {
namespace {

class Dispatch : public ResolveTest {
 protected:
  void Contact(float outsCode, std::int16_t baseState, int roll, int range) {
    SetSituation(outsCode, baseState);
    ArrangeDraws({{range, roll}});
    DispatchPlay(g);
  }
};

// Roll 16, a triple, moves the runners as only the member of that base
// state does; roll 6, a pop-up, empties the bases only with two outs.
TEST_F(Dispatch, TheOutsPickTheFamilyAndTheBasesTheMember) {
  struct Case {
    float outs;
    std::int16_t bases;
    int range;
    float noteOfATriple;
    std::int16_t basesAfterAnOut;
  };
  // With two or three runners on, both families share range and note, as in 92 and 25 for bases
  // 12. There the pop-up tells them apart: bases 12 stay 12 at outs code 0 but become 0 at code 2.
  const Case cases[] = {
      {0, 0, 151, 3, 0},       {1, 1, 150, 9, 1},      {4, 2, 151, 14, 2},   {5, 3, 151, 19, 3},
      {0, 12, 92, 25, 12},     {1, 13, 92, 34, 13},    {4, 23, 92, 43, 23},  {5, 123, 103, 52, 123},
      {2, 0, 103, 3, 0},       {6, 1, 103, 9, 0},      {2, 2, 103, 14, 0},   {6, 3, 103, 19, 0},
      {2, 12, 92, 25, 0},      {6, 13, 92, 34, 0},     {2, 23, 92, 43, 0},   {6, 123, 103, 52, 0},
      {0, 99, 103, 52, 123},   // past 23 counts as bases loaded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outs " << c.outs << " bases " << c.bases);
    g.s = GameState{};
    Contact(c.outs, c.bases, 16, c.range);
    EXPECT_EQ(g.s.playRollRange, c.range);
    EXPECT_EQ(g.s.runnerNote, c.noteOfATriple);
    EXPECT_EQ(g.s.playOver, 1);

    g.s = GameState{};
    Contact(c.outs, c.bases, 6, c.range);
    EXPECT_EQ(g.s.baseState, c.basesAfterAnOut);
    EXPECT_EQ(g.s.outsCode, c.outs + 1);
  }
}

TEST_F(Dispatch, EveryPlayStartsFromZeroAndIsOverAfterwards) {
  g.s.playErrors = 3;
  g.s.playRuns = 3;
  g.s.playHits = 3;
  g.s.atBatWalk = 1;
  // A foul adds nothing to these fields, so the zeros below come from the clearing at the start of
  // the play.
  Contact(0, 0, 1, 151);  // a foul
  EXPECT_EQ(g.s.playResult, FOUL_BALL);
  EXPECT_EQ(g.s.playErrors + g.s.playRuns + g.s.playHits + g.s.atBatWalk, 0);
  EXPECT_EQ(g.s.playOver, 1);
}

TEST_F(Dispatch, NoPlayAfterTheThirdOutOfTheBottomHalf) {
  g.s.playRuns = 2;
  // Roll 16 would be a triple and empty the bases. Bases 12, the 2 runs and a roll range of 0 show
  // that neither the draw nor the clearing took place.
  Contact(7, 12, 16, 92);
  EXPECT_EQ(g.s.playRollRange, 0);
  EXPECT_EQ(g.s.playRuns, 2);
  EXPECT_EQ(g.s.baseState, 12);
  EXPECT_EQ(g.s.playOver, 0);
}

}  // namespace
}  // namespace korvex
