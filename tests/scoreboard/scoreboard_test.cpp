// The scoreboard update: booking, batting order, changes of sides, the end of
// the game, the line score and the foul rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/virtual_host.h"
#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"
#include "support/board.h"

namespace korvex {
namespace {

// Drives the scoreboard routines with a hand-made game record, then checks both the record and
// what was printed on the page. Most tests go through UpdateScoreboard, which books the finished
// play, moves the batting order, changes sides and can end the game; the others call
// PrintTeamRows, UpdateLineScore or CountFoulStrike directly. The outs code drives nearly all of
// it: 0 to 3 are the visitors' half with that many outs, 4 to 7 the home team's half with four
// added. SetUp leaves a play finished and the fixed labels marked as shown, and most table tests
// repeat it for each row.
class Scoreboard : public test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g.s.playOver = 1;
    g.s.labelShown = 1;
  }
  // An answer to the end-of-game question sets one of these two flags, so either of them shows
  // that the question was reached.
  bool GameOver() const { return g.s.quitRequested == 1 || g.s.replayRequested == 1; }
};

TEST_F(Scoreboard, BooksThePlayToTheBattingTeamAndTheErrorsToTheFielders) {
  struct Case {
    float outsCode;
    bool homeBats;
    const char* outsShown;  // after the update, and after the change of sides for 3 and 7
  };
  const Case cases[] = {
      {0, false, "OUTS     0"}, {1, false, "OUTS     1"}, {2, false, "OUTS     2"},
      {3, false, "OUTS     0"}, {4, true, "OUTS     0"},  {5, true, "OUTS     1"},
      {6, true, "OUTS     2"},  {7, true, "OUTS     0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsCode);
    SetUp();
    // An early inning keeps the home team's run from ending the game, as taking the lead would in
    // the ninth.
    g.s.inning = 2;
    g.s.outsCode = c.outsCode;
    // Runs, hits and errors get different values so that a total booked in the wrong column shows
    // up.
    g.s.playRuns = 1;
    g.s.playHits = 2;
    g.s.playErrors = 3;
    g.s.atBatStrikeout = 1;
    g.s.atBatWalk = 1;
    UpdateScoreboard(g);

    const GameState& s = g.s;
    // The third entry is the other team's errors, because the fielders make them. With code 5 the
    // home team gets 1 run and 2 hits while the 3 errors go to the visitors, whose row then reads
    // 0 0 3.
    const float batting[] = {s.visitorRuns, s.visitorHits, s.homeErrors, s.visitorStrikeouts,
                             s.visitorWalks};
    const float fielding[] = {s.homeRuns, s.homeHits, s.visitorErrors, s.homeStrikeouts,
                              s.homeWalks};
    const float expected[] = {1, 2, 3, 1, 1};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(c.homeBats ? fielding[i] : batting[i], expected[i]) << "total " << i;
      // The opposite five totals must stay at zero, which catches a play booked to both teams.
      EXPECT_EQ(c.homeBats ? batting[i] : fielding[i], 0) << "total " << i;
    }
    EXPECT_EQ(Text(5, 56, 10), c.outsShown);
    // The visitors' row: R H E SO W under the heads.
    const std::string visitorTotals = c.homeBats ? " 0  0  3    0  0" : " 1  2  0    1  1";
    EXPECT_EQ(Text(4, 39, 16), visitorTotals);
  }
}

// The order runs from 1 to 9 and wraps: with code 2 and nextBatter 1, visitor batter 9 becomes 1
// and the home batter stays at 9. With nextBatter 0 neither moves.
TEST_F(Scoreboard, BattingOrderMovesOnlyForTheTeamAtBatAndOnlyOnANewBatter) {
  struct Case {
    float outsCode, nextBatter;
    int16_t visitorBatter, homeBatter;
    int16_t visitorAfter, homeAfter;
  };
  const Case cases[] = {
      {0, 1, 4, 9, 5, 9}, {2, 1, 9, 9, 1, 9}, {1, 0, 9, 3, 9, 3},
      {4, 1, 9, 4, 9, 5}, {6, 1, 2, 9, 2, 1}, {5, 0, 2, 9, 2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.outsCode) + " " + ::testing::PrintToString(c.nextBatter));
    SetUp();
    g.s.outsCode = c.outsCode;
    g.s.nextBatter = c.nextBatter;
    g.s.visitorBatter = c.visitorBatter;
    g.s.homeBatter = c.homeBatter;
    UpdateScoreboard(g);
    EXPECT_EQ(g.s.visitorBatter, c.visitorAfter);
    EXPECT_EQ(g.s.homeBatter, c.homeAfter);
  }
}

// Code 3 becomes 4 within the same inning, while code 7 goes back to 0 and the inning rises from 4
// to 5. Inning 4 is too early for the game to end here.
TEST_F(Scoreboard, ThirdOutChangesSides) {
  struct Case {
    float outsCode, inning;
    float outsAfter, inningAfter, halfMarkAfter, fielderColourAfter;
  };
  const Case cases[] = {
      {3, 4, 4, 4, 2, 11},  // the home team comes to bat; the visitors take the field
      {7, 4, 0, 5, 1, 15},  // the next inning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsCode);
    SetUp();
    g.s.outsCode = c.outsCode;
    g.s.inning = c.inning;
    // The runs and the runners start nonzero so that their clearing for the new half can be seen.
    g.s.halfInningRuns = 2;
    g.s.baseState = 12;
    UpdateScoreboard(g);
    EXPECT_EQ(g.s.outsCode, c.outsAfter);
    EXPECT_EQ(g.s.inning, c.inningAfter);
    EXPECT_EQ(g.s.halfMark, c.halfMarkAfter);
    EXPECT_EQ(g.s.fielderColor, c.fielderColourAfter);
    EXPECT_EQ(g.s.halfInningRuns, 0);
    EXPECT_EQ(g.s.baseState, 0);
    EXPECT_EQ(Text(6, 19, 24), std::string(24, ' '));
    EXPECT_FALSE(GameOver());
  }
}

TEST_F(Scoreboard, GameEndsAfterNineInningsOrWhenTheHomeTeamWinsInItsLastHalf) {
  struct Case {
    const char* what;
    float inning, outsCode, visitorRuns, homeRuns, playRuns;
    bool over;
  };
  const Case cases[] = {
      {"home ahead after the top of the ninth", 9, 3, 1, 3, 0, true},
      {"visitors ahead after the top of the ninth", 9, 3, 3, 1, 0, false},
      {"tie after the top of the ninth", 9, 3, 2, 2, 0, false},
      {"home ahead after the top of the eighth", 8, 3, 1, 3, 0, false},
      {"home takes the lead in the ninth with one out", 9, 5, 2, 2, 1, true},
      {"home still behind in the ninth", 9, 5, 3, 2, 0, false},
      {"home takes the lead in the eighth", 8, 5, 2, 2, 1, false},
      {"tie after nine", 9, 7, 2, 2, 0, true},
      {"visitors ahead after nine", 9, 7, 3, 2, 0, true},
      {"tie after eight", 8, 7, 2, 2, 0, false},
      {"home leads only on the third out of the ninth", 9, 7, 2, 2, 1, false},
      {"home ahead after the top of the tenth", 10, 3, 2, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.s.inning = c.inning;
    g.s.outsCode = c.outsCode;
    g.s.visitorRuns = c.visitorRuns;
    g.s.homeRuns = c.homeRuns;
    // Runs of the play count towards the result: at 2-2 in the ninth with one out, one run puts
    // the home team ahead 3-2 and ends the game. The same play in the eighth does not.
    g.s.playRuns = c.playRuns;
    // Set up before the update, because UpdateScoreboard can go through the whole end-of-game
    // question before it returns. The n then sets quitRequested; in rows where the game goes on it
    // is not used.
    Answer(Key{'n'});
    UpdateScoreboard(g);
    EXPECT_EQ(GameOver(), c.over);
    if (c.over) {
      // The final play stays on the record.
      EXPECT_EQ(g.s.outsCode, c.outsCode);
      EXPECT_EQ(g.s.inning, c.inning);
    }
  }
}

TEST_F(Scoreboard, TenthInningHeaderAfterTheHomeTeamTiesItUp) {
  g.s.inning = 9;
  g.s.outsCode = 7;
  g.s.visitorRuns = 2;
  g.s.homeRuns = 2;
  g.s.playRuns = 1;
  UpdateScoreboard(g);
  EXPECT_EQ(g.s.inning, 10);
  // Each inning number has two columns, so 10 fills its cell and stands right against the 9.
  EXPECT_EQ(Text(3, 18, 20), " 1 2 3 4 5 6 7 8 910");
  EXPECT_EQ(Text(3, 40, 35), "R  H  E   SO  W BALLS    0   BATTER");
  EXPECT_EQ(Text(4, 56, 10), "STRIKES  0");
}

TEST_F(Scoreboard, FixedLabelsAndTheCaptionOnTheFirstUpdate) {
  // Undoes both settings of the fixture: there is no play to book yet, and the labels are still to
  // be printed.
  g.s.playOver = 0;
  g.s.labelShown = 0;
  UpdateScoreboard(g);
  EXPECT_EQ(Text(3, 18, 18), " 1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(Text(3, 40, 21), "R  H  E   SO  W BALLS");
  EXPECT_EQ(Text(3, 56, 10), "BALLS    0");
  EXPECT_EQ(Text(3, 68, 6), "BATTER");
  EXPECT_EQ(Text(5, 68, 7), "PITCHER");
  EXPECT_EQ(Text(4, 3, 14), "Hawks         ");
  EXPECT_EQ(Text(5, 3, 14), "Owls          ");
  EXPECT_EQ(Ink(4, 68), layout::kCaptionColour);
  EXPECT_EQ(Ink(6, 68), layout::kCaptionColour);
  EXPECT_EQ(g.s.labelShown, 1);
}

TEST_F(Scoreboard, BallFourAndStrikeThreeHoldTheBoardForASecond) {
  struct Case {
    int16_t balls, strikes;
    bool holds;
  };
  const Case cases[] = {{4, 0, true}, {0, 3, true}, {3, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.balls) + "-" + ::testing::PrintToString(c.strikes));
    g.s.balls = c.balls;
    g.s.strikes = c.strikes;
    // The rows share one running clock, so the hold is measured as a difference and not as an
    // absolute time.
    const double before = g.m.clock();
    PrintTeamRows(g);
    EXPECT_EQ(g.m.clock() - before >= 1.0, c.holds);
  }
}

// --- the line score

// Every cell holds its own number at its own columns; a number too wide for
// its cell shows after a '%' and the next cell is printed in its place all the
// same, overwriting the end of it.
TEST_F(Scoreboard, LineScoreCellsKeepTheirColumns) {
  struct Case {
    const char* what;
    // Cells are two columns wide from column 18, so cell 2 is at 20 and cell 3 at 22. The number
    // 100 prints as %100 from column 20, and cell 3 then covers its last two digits, leaving %1.
    float visitorRuns[5];  // innings 1 to 5, the fifth being played
    const char* visitorRow;  // columns 18 to 27
  };
  const Case cases[] = {
      {"ones and tens", {0, 7, 12, 99, 3}, " 0 71299 3"},
      {"halves rounded away from zero", {0.5f, 1.5f, 2.4f, 9, 3}, " 1 2 2 9 3"},
      {"a hundred runs", {1, 100, 2, 3, 3}, " 1%1 2 3 3"},
      {"a negative cell", {1, -12, 2, 3, 3}, " 1%- 2 3 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Cells are counted from 1, while the table's array starts at 0.
    for (int cell = 1; cell <= 5; ++cell) g.s.lineScore[0][cell] = c.visitorRuns[cell - 1];
    g.s.inning = 5;
    g.s.outsCode = 1;
    // Matches the fifth value in the rows, because UpdateLineScore stores the runs of the
    // half-inning in the current cell.
    g.s.halfInningRuns = 3;
    UpdateLineScore(g);
    EXPECT_EQ(Text(4, layout::LineScoreColumn(1), 10), c.visitorRow);
  }
}

TEST_F(Scoreboard, LineScoreStoresTheHalfInningAndShowsItsCellInYellow) {
  constexpr int kUntouched = -1;  // the cell was not printed
  constexpr int kBlanked = -2;    // two blanks were printed over it
  struct Case {
    const char* what;
    float inning, outsCode;
    // Innings past the tenth share cell 10, so the twelfth is kept there.
    int cell;
    int visitorInk, homeInk;  // of the current cell's digit
  };
  const Case cases[] = {
      {"top of the third", 3, 1, 3, 14, kUntouched},
      {"third out of the top of the third", 3, 3, 3, 14, kUntouched},
      {"bottom of the third", 3, 5, 3, 15, 14},
      {"third out of the bottom of the third", 3, 7, 3, 15, 14},
      {"top of the first: the home cell is dark", 1, 0, 1, 14, 0},
      {"top of the twelfth: the home cell is blanked", 12, 1, 10, 14, kBlanked},
      {"third out of the top of the twelfth: nothing drawn", 12, 3, 10, kUntouched, kUntouched},
      {"bottom of the twelfth", 12, 4, 10, 15, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    for (int cell = 1; cell <= 10; ++cell) {
      // Old cells hold 1 and the current half-inning has 2 runs, so a stored value can be told
      // from one that was there before.
      g.s.lineScore[0][cell] = 1;
      g.s.lineScore[1][cell] = 1;
    }
    g.s.inning = c.inning;
    g.s.outsCode = c.outsCode;
    g.s.halfInningRuns = 2;
    UpdateLineScore(g);

    // A third out still belongs to the half it ends: code 3 is stored for the visitors and code 7
    // for the home team.
    const int team = c.outsCode <= 3 ? 0 : 1;
    // Checked even where nothing is drawn: after the top of the twelfth the 2 is still stored in
    // cell 10.
    EXPECT_EQ(g.s.lineScore[team][c.cell], 2);
    // A one-digit number stands in the right half of its cell, so the ink is read one column
    // further on.
    const int column = layout::LineScoreColumn(c.cell);
    for (int row : {4, 5}) {
      SCOPED_TRACE(row);
      const int expected = row == 4 ? c.visitorInk : c.homeInk;
      if (expected == kUntouched) {
        // Ink 0 alone cannot tell an unprinted cell from one printed in black, so the text is
        // compared too.
        EXPECT_EQ(Ink(row, column + 1), 0);
        EXPECT_NE(Text(row, column, 2), " 1");
        EXPECT_NE(Text(row, column, 2), " 2");
      } else if (expected == kBlanked) {
        EXPECT_EQ(Text(row, column, 2), "  ");
      } else {
        EXPECT_EQ(Ink(row, column + 1), expected);
        // A dark cell is printed all the same, in black.
        if (expected == 0) {
          EXPECT_EQ(Text(row, column, 2), " 1");
        }
      }
    }
    // The innings before are white.
    if (c.cell > 1 && c.visitorInk != kUntouched) {
      // Both rows are checked even in the top half, since the home team's earlier innings are
      // finished. Cell 1 has no inning before it.
      EXPECT_EQ(Ink(4, layout::LineScoreColumn(c.cell - 1) + 1), 15);
      EXPECT_EQ(Ink(5, layout::LineScoreColumn(c.cell - 1) + 1), 15);
    }
  }
}

TEST_F(Scoreboard, FoulIsAStrikeUntilTheSecond) {
  struct Case {
    float foulFlag;
    int16_t strikes, after;
  };
  // A foul takes the strikes from 0 to 1 and from 1 to 2 but leaves them at 2, so it cannot strike
  // the batter out. Without the foul flag the count stays as it is.
  const Case cases[] = {{1, 0, 1}, {1, 1, 2}, {1, 2, 2}, {0, 1, 1}};
  for (const Case& c : cases) {
    g.s.foulFlag = c.foulFlag;
    g.s.strikes = c.strikes;
    g.s.balls = 3;
    CountFoulStrike(g);
    EXPECT_EQ(g.s.strikes, c.after) << c.foulFlag << " " << c.strikes;
    EXPECT_EQ(g.s.balls, 3);
  }
}

}  // namespace
}  // namespace korvex
