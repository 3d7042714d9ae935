/*
 * Runs the foul, error, home run, bunt and double play routines with their random decisions fixed,
 * and compares the state they leave. Each case names a draw as its range and the value it yields,
 * and the ScriptedDraws object has to exist before the routine runs. NewPlay resets the state
 * between cases, and fields whose writing is under test are seeded with values that the routine
 * has to change or keep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/flight.h"
#include "resolve/resolve.h"
#include "support/flight_fixture.h"

namespace korvex::test {
namespace {

class VariantTest : public FlightTest {
 protected:
  // Reads 25 cells of text row 6, columns 19 to 43. The captions in the bunt cases are therefore
  // padded with blanks to 25 characters, and anything left standing behind a shorter caption
  // counts as a mismatch.
  std::string MessageLine() {
    std::string text;
    for (int col = 19; col < 19 + 25; ++col) text += g.m.screen.CharAt(6, col);
    return text;
  }
};

TEST_F(VariantTest, FoulsErrorsAndHomeRuns) {
  struct Case {
    void (*routine)(Game&);
    int n, v;
    float result, mark, mode, errorDeep, homeRun;
  };
  const Case cases[] = {
      {FoulBallVariant, 7, 1, FOUL_BALL, 5, 7, 0, 0},
      {FoulBallVariant, 7, 2, FOUL_BALL, 5, 0, 0, 0},
      {FoulBallVariant, 7, 4, FOUL_BALL, 5, 5, 0, 0},
      {FoulBallVariant, 7, 7, FOUL_BALL, 5, 12, 0, 0},
      {ErrorVariant, 5, 1, ERROR, 5, 0, 0, 0},
      {ErrorVariant, 5, 3, ERROR, 5, 5, 0, 0},
      {ErrorVariant, 5, 4, ERROR, 5, 0, 1, 0},
      {ErrorVariant, 5, 5, ERROR, 5, 0, 1, 0},
      {HomeRunVariant, 8, 1, HOME_RUN, 7, 0, 0, 1},
      {HomeRunVariant, 8, 5, HOME_RUN, 7, 2, 0, 1},
      {HomeRunVariant, 8, 8, HOME_RUN, 7, 9, 0, 1},
  };
  for (const Case& c : cases) {
    NewPlay();
    // Seeded with 1 so that error variants 1 and 3, which expect 0, prove that the routine clears
    // the flag.
    s.errorDeepFlag = 1;
    s.driveX = 0;
    s.driveY = 0;
    ScriptedDraws draws(g, {{c.n, c.v}});
    c.routine(g);
    // One entry equal to n means the routine drew once, from the right number of choices.
    EXPECT_EQ(draws.ranges(), std::vector<int>{c.n});
    EXPECT_EQ(s.playResult, c.result) << c.n << "/" << c.v;
    EXPECT_EQ(s.markKind, c.mark) << c.n << "/" << c.v;
    EXPECT_EQ(s.flightMode, c.mode) << c.n << "/" << c.v;
    // The errorDeep column holds a real expectation only in the ErrorVariant cases; the others
    // carry a filler 0 while the flag was seeded with 1.
    if (c.routine == ErrorVariant) {
      EXPECT_EQ(s.errorDeepFlag, c.errorDeep) << c.v;
    }
    EXPECT_EQ(s.homeRunFlag, c.homeRun) << c.n << "/" << c.v;
    if (c.mode == 12) {  // the foul drive leaves from home plate
      EXPECT_EQ(s.driveX, 10);
      EXPECT_EQ(s.driveY, 190);
    }
  }
}

TEST_F(VariantTest, ErrorClearsTheWaitsBeforeChoosing) {
  // A speed within 1 to 20 would set the pause and could change the count, hiding the values that
  // the routine itself wrote.
  s.gameSpeedText = "25";  // no setting: nothing is scaled
  s.delayCount = 900;
  s.speedPause = 900;
  ScriptedDraws draws(g, {{5, 3}});
  ErrorVariant(g);
  EXPECT_EQ(s.delayCount, 50);
  EXPECT_EQ(s.speedPause, 0);
}

// The bases are written as decimal digits, so 13 means runners on first and third. A successful
// bunt from 13 with draw 20 leaves 2 and one run: the runner on third scores and the one on first
// moves up. The caption follows the bases too: a squeeze with a runner on third, a sacrifice with
// other runners, a plain bunt with none.
TEST_F(VariantTest, Bunts) {
  struct Case {
    int16_t bases;
    int v;
    const char* caption;
    float result;
    int16_t basesAfter;
    float note, runs, mark;
  };
  const Case cases[] = {
      {0, 12, "Bunt                     ", BUNT_SUCCESS, 1, 1, 0, 1},
      {0, 1, "Bunt                     ", BUNT_OUT_AT_FIRST, 0, 0, 0, 2},
      {0, 2, "Bunt                     ", BUNT_OUT_AT_FIRST, 0, 0, 0, 0},
      {1, 11, "Attempted sacrifice      ", BUNT_FORCE_SECOND, 1, 0, 0, 0},
      {1, 22, "Attempted sacrifice      ", BUNT_SUCCESS, 2, 56, 0, 0},
      {12, 5, "Attempted sacrifice      ", BUNT_FORCE_THIRD, 12, 0, 0, 0},
      {12, 13, "Attempted sacrifice      ", BUNT_SUCCESS, 23, 27, 0, 0},
      {3, 4, "Attempted squeeze bunt   ", BUNT_NO_ADVANCE, 3, 0, 0, 0},
      {3, 16, "Attempted squeeze bunt   ", BUNT_SUCCESS, 0, 16, 1, 0},
      {13, 20, "Attempted squeeze bunt   ", BUNT_SUCCESS, 2, 36, 1, 0},
      {123, 3, "Attempted squeeze bunt   ", BUNT_FORCE_HOME, 123, 0, 0, 0},
      {123, 15, "Attempted squeeze bunt   ", BUNT_SUCCESS, 23, 55, 1, 0},
  };
  for (const Case& c : cases) {
    NewPlay();
    s.baseState = c.bases;
    // Starting from 2 shows that runs are added to the half inning and not stored over it: one run
    // must give 3.
    s.halfInningRuns = 2;
    ScriptedDraws draws(g, {{22, c.v}});
    BuntPlay(g);
    const std::string what = std::to_string(c.bases) + " v" + std::to_string(c.v);
    EXPECT_EQ(s.buntShown, 1);
    EXPECT_EQ(MessageLine(), c.caption) << what;
    EXPECT_EQ(s.playResult, c.result) << what;
    EXPECT_EQ(s.baseState, c.basesAfter) << what;
    EXPECT_EQ(s.runnerNote, c.note) << what;
    EXPECT_EQ(s.playRuns, c.runs) << what;
    EXPECT_EQ(s.halfInningRuns, 2 + c.runs) << what;
    EXPECT_EQ(s.markKind, c.mark) << what;
  }
}

// An outs code from 4 up is the bottom half, with 4 standing for none out, so 5 with two more outs
// becomes 7. The first draw is out of 8 with a runner on first and out of 3 without. A second
// draw, out of 10, comes in the cases with runners on first and second, nobody out and a first
// draw of 6; there 4 gives the triple play and 3 does not.
TEST_F(VariantTest, DoublePlays) {
  struct Case {
    int16_t bases;
    float outs;
    std::vector<Draw> draws;
    float playRoll, outsAfter;
    int16_t basesAfter;
    float runs, note, mark, pathKind, triple;
  };
  const Case cases[] = {
      {1, 0, {{8, 1}}, 59, 2, 0, 0, 0, 6, 1, 0},
      {1, 5, {{8, 6}}, 74, 7, 0, 0, 0, 6, 2, 0},
      {2, 0, {{3, 2}}, 72, 2, 0, 0, 0, 6, 2, 0},
      {3, 4, {{3, 3}}, 74, 6, 0, 0, 0, 6, 2, 0},
      {12, 0, {{8, 6}, {10, 4}}, 74, 3, 0, 0, 0, 8, 9, 1},  // triple play
      {12, 4, {{8, 6}, {10, 4}}, 74, 7, 0, 0, 0, 8, 9, 1},  // in the bottom half too
      {12, 0, {{8, 6}, {10, 3}}, 74, 2, 1, 0, 0, 6, 2, 0},
      {12, 1, {{8, 6}}, 74, 3, 0, 0, 0, 6, 2, 0},  // no triple play with an out
      {12, 0, {{8, 2}}, 58, 2, 3, 0, 57, 6, 1, 0},
      {13, 0, {{8, 3}}, 57, 2, 0, 1, 16, 6, 1, 0},
      {13, 0, {{8, 4}}, 3, 2, 0, 1, 16, 6, 1, 0},
      {13, 0, {{8, 6}}, 74, 2, 1, 0, 0, 6, 2, 0},
      {23, 0, {{3, 1}}, 74, 2, 2, 0, 0, 6, 2, 0},
      {123, 0, {{8, 2}}, 58, 2, 3, 1, 46, 6, 1, 0},
      {123, 0, {{8, 8}}, 72, 2, 13, 0, 0, 6, 2, 0},
      {123, 1, {{8, 2}}, 58, 3, 0, 0, 0, 6, 1, 0},  // one out: the side is retired
      {123, 5, {{8, 8}}, 72, 7, 0, 0, 0, 6, 2, 0},
  };
  for (const Case& c : cases) {
    NewPlay();
    s.baseState = c.bases;
    s.outsCode = c.outs;
    // The triple play cases expect this 9 back, as that branch leaves the path kind alone. The 5
    // below is expected nowhere, so the flag has to be written in every case.
    s.dpPathKind = 9;
    s.triplePlayFlag = 5;
    // Comparing the whole list checks the number and order of the draws, so a second draw where
    // none belongs fails the case.
    std::vector<int> ranges;
    for (const auto& d : c.draws) ranges.push_back(d.range);
    ScriptedDraws draws(g, c.draws);
    GroundBallDoublePlay(g);
    const std::string what = std::to_string(c.bases) + " outs " + std::to_string(int(c.outs)) +
                             " v" + std::to_string(c.draws[0].value);
    EXPECT_EQ(draws.ranges(), ranges) << what;
    EXPECT_EQ(s.playRoll, c.playRoll) << what;
    EXPECT_EQ(s.outsCode, c.outsAfter) << what;
    // The third out empties the bases and cancels the run: loaded bases with draw 2 leave a runner
    // on third and one run from none out, but 0 and 0 from one out.
    EXPECT_EQ(s.baseState, c.basesAfter) << what;
    EXPECT_EQ(s.playRuns, c.runs) << what;
    EXPECT_EQ(s.runnerNote, c.note) << what;
    EXPECT_EQ(s.markKind, c.mark) << what;
    EXPECT_EQ(s.dpPathKind, c.pathKind) << what;
    EXPECT_EQ(s.triplePlayFlag, c.triple) << what;
    EXPECT_EQ(s.nextBatter, 1) << what;
    // The table has no result column, so the result is checked only where the play is a triple
    // play.
    if (c.triple == 1) {
      EXPECT_EQ(s.playResult, TRIPLE_PLAY);
    }
  }
}

}  // namespace
}  // namespace korvex::test
