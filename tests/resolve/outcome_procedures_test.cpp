// Balls in play through the outcome procedures. The flight routines stand
// behind every row; these cases check only what the procedures themselves
// write, and where a row takes a field from the flight routine (the result
// of a trajectory row, a double play's path, a bunt's mark, an error's
// depth) the case sets that field as the routine leaves it for the draws
// arranged.
#include <gtest/gtest.h>

#include <vector>

#include "resolve/own.h"
#include "resolve_fixture.h"

namespace korvex {
namespace {

// An outcome procedure with the range of its first draw, which Hit needs to script the roll.
struct Play {
  void (*run)(Game&);
  int range;
};
// The digits in each name are the occupied bases, with 0 for none; the range depends on them, so a
// pair must not be mixed.
constexpr Play P0{PlayBases0, 151}, P1{PlayBases1, 150}, P2{PlayBases2, 151},
    P3{PlayBases3, 151}, P12{PlayBases12, 92}, P13{PlayBases13, 92}, P23{PlayBases23, 92},
    P123{PlayBases123, 103};
// T marks the two-out procedures. With the bases empty or one runner on, their range is 103
// instead of 150 or 151.
constexpr Play P0T{PlayBases0TwoOuts, 103}, P1T{PlayBases1TwoOuts, 103},
    P2T{PlayBases2TwoOuts, 103}, P12T{PlayBases12TwoOuts, 92}, P23T{PlayBases23TwoOuts, 92},
    P123T{PlayBases123TwoOuts, 103};

constexpr int kAny = -1;  // left to the flight routine: not checked

class OutcomeProcedures : public ResolveTest {
 protected:
  // Sets the situation, scripts the roll and runs the procedure. It does not reset the state, so a
  // case first wipes g.s, then presets the fields a flight routine would leave, and calls Hit
  // last.
  void Hit(const Play& play, float outsCode, std::int16_t baseState, int roll,
           std::vector<test::Draw> variantDraws = {}) {
    SetSituation(outsCode, baseState);
    // Starts at 1 rather than 0 so that adding the play's runs can be told from overwriting the
    // total: three runs must give 4.
    g.s.halfInningRuns = 1;
    // The roll is drawn before anything else, so it goes in front of the draws for the variant.
    // Roll 70 on P1 with {22, 2} becomes {150, 70}, {22, 2}.
    variantDraws.insert(variantDraws.begin(), test::Draw{play.range, roll});
    ArrangeDraws(variantDraws);
    play.run(g);
  }
  // SetSituation left a count of 2 and 1 and nextBatter at 0, so these values can only come from
  // the play.
  void ExpectPlateAppearanceOver() {
    EXPECT_EQ(g.s.nextBatter, 1);
    EXPECT_EQ(g.s.balls, 0);
    EXPECT_EQ(g.s.strikes, 0);
  }
};

TEST_F(OutcomeProcedures, RowsWriteResultRunnersOutsRunsCreditNoteAndMark) {
  struct Case {
    const char* what;
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
    int result, rollShown;
    std::int16_t basesAfter;
    float outsAfter, runs, hits, errors;
    int note, mark;
  };
  // Outs codes run from 0 to 3 in the top half and from 4 to 7 in the bottom, so a third out reads
  // 3 or 7. The mark is 1 for a hit, 2 for an out and 3 for an error. Rolls can share a row: 82 is
  // shown as 80, which is a single in P1 but a line out in P0T. When the third out falls, the
  // runners left on base are dropped.
  const Case cases[] = {
      {"flare, bases empty", P0, 0, 0, 4, FLARE_TO_RIGHT, 4, 1, 0, 0, 1, 0, 1, 1},
      {"error, bases empty", P0, 4, 0, 84, ERROR, 84, 1, 4, 0, 0, 1, 1, 3},
      {"shown as row 80, a single", P1, 0, 1, 82, SINGLE, 80, 12, 0, 0, 1, 0, 5, 1},
      {"last roll of the range", P1, 1, 1, 150, FORCE_OUT_SECOND, 150, 1, 2, 0, 0, 0, kAny, 2},
      {"grounder, runner holds", P2, 0, 2, 3, GROUND_OUT, 3, 2, 1, 0, 0, 0, kAny, 2},
      {"deep fly, runner tags to third", P2, 4, 2, 15, FLY_OUT, 15, 3, 5, 0, 0, 0, 57, 2},
      {"sacrifice fly", P3, 1, 3, 5, SACRIFICE_FLY, 5, 0, 2, 1, 0, 0, 16, 2},
      {"run scores on a force", P13, 1, 13, 56, RUN_SCORES_ON_FORCE, 56, 1, 2, 1, 0, 0, 37, 2},
      {"run scores on a force, bottom", P13, 5, 13, 57, RUN_SCORES_ON_FORCE, 57, 1, 6, 1, 0, 0, 37, 2},
      {"bases-loaded triple", P123, 0, 123, 16, kAny, 16, 3, 0, 3, 1, 0, 52, 1},
      {"two outs, single scores from second", P2T, 2, 2, 2, kAny, 2, 1, 2, 1, 1, 0, 12, 1},
      {"two outs, single scores two", P23T, 6, 23, 2, kAny, 2, 1, 6, 2, 1, 0, 41, 1},
      {"two outs, out strands the runners", P123T, 2, 123, 3, GROUND_OUT, 3, 0, 3, 0, 0, 0, kAny, 2},
      {"two outs, row 80 is a line out", P0T, 6, 0, 82, LINE_OUT, 80, 0, 7, 0, 0, 0, kAny, 2},
      {"two outs, third out on a grounder", P23T, 2, 23, 87, GROUND_OUT, 87, 0, 3, 0, 0, 0, kAny, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wiped for each row, so that a value written by the previous row cannot pass for one written
    // by this one.
    g.s = GameState{};
    Hit(c.play, c.outs, c.bases, c.roll);
    EXPECT_EQ(g.s.playRoll, c.rollShown);
    if (c.result != kAny) { EXPECT_EQ(g.s.playResult, c.result); }
    EXPECT_EQ(g.s.baseState, c.basesAfter);
    EXPECT_EQ(g.s.outsCode, c.outsAfter);
    EXPECT_EQ(g.s.playRuns, c.runs);
    // Hit put 1 run in before the play, and the play's own runs come on top of it.
    EXPECT_EQ(g.s.halfInningRuns, 1 + c.runs);
    EXPECT_EQ(g.s.playHits, c.hits);
    EXPECT_EQ(g.s.playErrors, c.errors);
    if (c.note != kAny) { EXPECT_EQ(g.s.runnerNote, c.note); }
    EXPECT_EQ(g.s.markKind, c.mark);
    ExpectPlateAppearanceOver();
  }
}

TEST_F(OutcomeProcedures, AFoulLeavesEverythingButTheFoul) {
  struct Case {
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
  };
  // Covers both halves, the two-out family, and roll 92 as the last of P12's range but an inner
  // one of P123T's.
  const Case cases[] = {{P12, 0, 12, 1}, {P12, 4, 12, 92}, {P0, 1, 0, 112}, {P123T, 2, 123, 92}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    g.s = GameState{};
    Hit(c.play, c.outs, c.bases, c.roll);
    EXPECT_EQ(g.s.playResult, FOUL_BALL);
    EXPECT_EQ(g.s.markKind, 5);
    EXPECT_EQ(g.s.foulFlag, 1);
    EXPECT_EQ(g.s.baseState, c.bases);
    EXPECT_EQ(g.s.outsCode, c.outs);
    // The procedure leaves the count at 2 and 1 and the same batter up; it books no strike for the
    // foul.
    EXPECT_EQ(g.s.balls, 2);
    EXPECT_EQ(g.s.strikes, 1);
    EXPECT_EQ(g.s.nextBatter, 0);
    EXPECT_EQ(g.s.playHits + g.s.playRuns + g.s.playErrors, 0);
  }
}

// Roll 70: a bunt with no outs (and always with the bases empty), a swing
// away with one out.
TEST_F(OutcomeProcedures, TheSacrificeSituationBuntsOrSwingsAway) {
  constexpr int kBuntFails = 2, kBuntHit = 12;  // the bunt's own draw
  constexpr std::int16_t kBuntsBases = -1;      // the bunt's business: not checked
  struct Case {
    const char* what;
    Play play;
    float outs;
    std::int16_t bases;
    int buntDraw;
    float markFromBunt;
    int rollShown;
    float outsAfter, hits;
    int mark;
    std::int16_t basesAfter;
  };
  // Swinging away replaces roll 70 with another row, so rollShown tells the two apart: 54 for P1
  // and 60 for P23, against 70 for a bunt. Outs codes 0 and 4 both mean no outs, which is why the
  // halves are tried separately.
  const Case cases[] = {
      {"no outs, bunt", P1, 0, 1, kBuntFails, 0, 70, 1, 0, 2, kBuntsBases},
      {"one out, swings away", P1, 1, 1, kBuntFails, 0, 54, 2, 0, 2, 1},
      {"bottom half, no outs, bunt", P23, 4, 23, kBuntFails, 0, 70, 5, 0, 2, kBuntsBases},
      {"bottom half, one out, swings away", P23, 5, 23, kBuntFails, 0, 60, 6, 0, 2, 23},
      {"bases empty, one out, bunt hit", P0, 1, 0, kBuntHit, 1, 70, 1, 1, 1, kBuntsBases},
      {"bases empty, bunt out", P0, 5, 0, kBuntFails, 0, 70, 6, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.s = GameState{};
    // The procedure goes by the mark the bunt leaves, so it is set before the call. With 1 the
    // batter is credited with a hit and the outs stay; with 0 an out is added and the mark ends as
    // 2.
    g.s.markKind = c.markFromBunt;
    Hit(c.play, c.outs, c.bases, 70, {{22, c.buntDraw}});
    EXPECT_EQ(g.s.playRoll, c.rollShown);
    EXPECT_EQ(g.s.outsCode, c.outsAfter);
    EXPECT_EQ(g.s.playHits, c.hits);
    EXPECT_EQ(g.s.markKind, c.mark);
    if (c.basesAfter != kBuntsBases) { EXPECT_EQ(g.s.baseState, c.basesAfter); }
    ExpectPlateAppearanceOver();
  }
}

// The runner from third tags up and is thrown out at home; the announcer
// adds the two outs later.
TEST_F(OutcomeProcedures, TheRunnerOutAtThePlateLeavesTheOutsToTheAnnouncer) {
  struct Case {
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
    int result;  // 0: the fly of roll 91 names none, only the out at home is told
    std::int16_t basesAfter;
  };
  // The bases already allow for both outs. With none out the other runners stay, so 123 becomes
  // 12; with one out the half is over and the bases come back empty, as in 13 with roll 85 or 23
  // with roll 91.
  const Case cases[] = {
      {P13, 0, 13, 82, kAny, 1},      {P13, 1, 13, 85, kAny, 0},  {P123, 4, 123, 91, 0, 12},
      {P23, 5, 23, 91, 0, 0},         {P13, 0, 13, 91, 0, 1},     {P3, 0, 3, 82, kAny, 0},
      {P3, 1, 3, 91, FLY_OUT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bases << " roll " << c.roll << " outs " << c.outs);
    g.s = GameState{};
    Hit(c.play, c.outs, c.bases, c.roll);
    if (c.result != kAny) { EXPECT_EQ(g.s.playResult, c.result); }
    EXPECT_EQ(g.s.baseState, c.basesAfter);
    // The outs code is left as it was and the flag below carries the pending outs to the
    // announcer; adding them here as well would count them twice.
    EXPECT_EQ(g.s.outsCode, c.outs);
    EXPECT_EQ(g.s.runnerOutAtHome, 1);
    ExpectPlateAppearanceOver();
  }
}

TEST_F(OutcomeProcedures, DoublePlaysAreNamedByTheirPath) {
  struct Case {
    const char* what;
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
    std::vector<test::Draw> doublePlayDraws;
    float triplePlay, path;  // as the double-play routine leaves them for those draws
    int result;
  };
  // The triple-play flag outranks the path: path 1 with the flag set is a triple play. Without it,
  // path 1 is a ground double play and path 2 a line double play, except in the P2 row, where path
  // 1 still gives the line double play.
  const Case cases[] = {
      {"triple play", P12, 0, 12, 3, {{8, 6}, {10, 4}}, 1, 1, TRIPLE_PLAY},
      {"triple play missed", P12, 0, 12, 3, {{8, 6}, {10, 1}}, 0, 2, LINE_DOUBLE_PLAY},
      {"hop, one out", P12, 1, 12, 55, {{8, 1}}, 0, 1, GROUND_DOUBLE_PLAY},
      {"creeper", P1, 0, 1, 57, {{8, 7}}, 0, 2, LINE_DOUBLE_PLAY},
      {"hop, bases loaded", P123, 4, 123, 74, {{8, 4}}, 0, 1, GROUND_DOUBLE_PLAY},
      {"always a liner with a runner on second", P2, 0, 2, 61, {{3, 1}}, 0, 1, LINE_DOUBLE_PLAY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.s = GameState{};
    // Both fields have to be set after the wipe and before Hit, because the procedure picks the
    // result from them.
    g.s.triplePlayFlag = c.triplePlay;
    g.s.dpPathKind = c.path;
    Hit(c.play, c.outs, c.bases, c.roll, c.doublePlayDraws);
    EXPECT_EQ(g.s.playResult, c.result);
    ExpectPlateAppearanceOver();
  }
}

TEST_F(OutcomeProcedures, TwoOutErrorsGoOneBaseFurtherWhenDeep) {
  struct Case {
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
    int errorDraw;
    float deep;  // as the error routine leaves it for that draw
    std::int16_t basesAfter;
    float runs;
    int note;
  };
  // Each runner moves one base, or two when deep is 1, while the batter stops at first. From 123 a
  // deep error scores the runners from third and second and sends the one from first to third,
  // giving bases 13 and 2 runs. Draws 1 to 3 go with a shallow error, 4 and 5 with a deep one.
  const Case cases[] = {
      {P1T, 2, 1, 84, 1, 0, 12, 0, 5},    {P1T, 2, 1, 89, 4, 1, 13, 0, 6},
      {P23T, 6, 23, 90, 2, 0, 13, 1, 40}, {P23T, 6, 23, 84, 5, 1, 1, 2, 41},
      {P12T, 2, 12, 89, 3, 0, 123, 0, 21}, {P123T, 2, 123, 90, 5, 1, 13, 2, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bases << " deep " << c.deep);
    g.s = GameState{};
    g.s.errorDeepFlag = c.deep;
    Hit(c.play, c.outs, c.bases, c.roll, {{5, c.errorDraw}});
    EXPECT_EQ(g.s.playResult, ERROR);
    EXPECT_EQ(g.s.baseState, c.basesAfter);
    // An error adds no out even in the two-out family, so the half goes on with the runners moved
    // up.
    EXPECT_EQ(g.s.outsCode, c.outs);
    EXPECT_EQ(g.s.playRuns, c.runs);
    EXPECT_EQ(g.s.playErrors, 1);
    EXPECT_EQ(g.s.playHits, 0);
    EXPECT_EQ(g.s.runnerNote, c.note);
    EXPECT_EQ(g.s.markKind, 3);
    ExpectPlateAppearanceOver();
  }
}

TEST_F(OutcomeProcedures, OnlyABasesLoadedHomeRunLeavesTheGrandSlamFlag) {
  struct Case {
    Play play;
    float outs;
    std::int16_t bases;
    int roll;
    float flagBefore, flagAfter;
  };
  // The flag holds the bases, 123, after a bases-loaded home run. The third row starts with a
  // leftover 1 that a bases-loaded single must clear; the last starts with the same 1, which the
  // procedure for bases 12 leaves alone.
  const Case cases[] = {{P123, 0, 123, 22, 0, 123},
                        {P123T, 2, 123, 68, 0, 123},
                        {P123, 1, 123, 2, 1, 0},
                        {P12, 0, 12, 2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bases << " roll " << c.roll);
    g.s = GameState{};
    g.s.homeRunFlag = c.flagBefore;
    Hit(c.play, c.outs, c.bases, c.roll);
    EXPECT_EQ(g.s.homeRunFlag, c.flagAfter);
  }
}

}  // namespace
}  // namespace korvex
