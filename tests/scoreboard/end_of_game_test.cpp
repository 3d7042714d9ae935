// The end of the game: the ninth-inning cells, the bulletins, the prompt and
// the answer.
#include <gtest/gtest.h>

#include <string>

#include "atbat/own.h"
#include "platform/hosts/virtual_host.h"
#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"
#include "shell/swing_traps.h"
#include "support/board.h"

namespace korvex {
namespace {

class EndOfGame : public test::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    g.s.inning = 9;
    g.s.outsCode = 7;
    g.s.visitorHits = 4;
    g.s.homeHits = 5;
  }
  void Finish(Key answer = Key{'n'}) {
    Answer(answer);
    FinishGame(g);
  }
};

TEST_F(EndOfGame, NinthInningCells) {
  struct Case {
    const char* what;
    float outsCode, visitorRuns, homeRuns, halfInningRuns;
    const char* visitorNinth;
    const char* homeNinth;
  };
  const Case cases[] = {
      {"home ahead after the top half: no bottom half", 3, 1, 3, 1, " 1", "  "},
      {"home wins in its last at-bat", 5, 2, 3, 1, " 0", " 1"},
      {"tie after nine", 7, 2, 2, 0, " 0", " 0"},
      {"visitors win", 7, 3, 2, 0, " 0", " 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    g.s.outsCode = c.outsCode;
    g.s.visitorRuns = c.visitorRuns;
    g.s.homeRuns = c.homeRuns;
    g.s.halfInningRuns = c.halfInningRuns;
    Finish();
    EXPECT_EQ(Text(4, 34, 2), c.visitorNinth);
    EXPECT_EQ(Text(5, 34, 2), c.homeNinth);
    // Settled in white, not in the yellow of a half-inning in play.
    if (std::string(c.homeNinth) != "  ") {
      EXPECT_EQ(Ink(5, 35), 15);
    }
    if (c.outsCode == 3) {
      EXPECT_EQ(Ink(4, 35), 15);
    }
  }
}

TEST_F(EndOfGame, NoHitterBulletins) {
  struct Case {
    float visitorHits, homeHits;
    std::string bulletin;  // empty: none
  };
  const Case cases[] = {
      {0, 3, "BULLETIN! A NO-HITTER WAS THROWN BY THE Owls PITCHER"},
      {2, 0, "BULLETIN!  A NO-HITTER WAS THROWN BY THE Hawks PITCHER"},
      {0, 0, "BULLETIN! A NO-HITTER WAS THROWN BY THE Owls PITCHER"},
      {2, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulletin);
    SetUp();
    g.s.visitorHits = c.visitorHits;
    g.s.homeHits = c.homeHits;
    Finish();
    if (c.bulletin.empty()) {
      EXPECT_EQ(Text(6, 29, 20), "F I N A L  S C O R E");
      EXPECT_EQ(Ink(6, 29), layout::kFinalScoreColour);
      EXPECT_NE(Text(6, 3, 9), "BULLETIN!");
    } else {
      EXPECT_EQ(Text(6, 3, static_cast<int>(c.bulletin.size()) + 1), c.bulletin + ' ');
      EXPECT_EQ(Ink(6, 3), layout::kBulletinColour);
    }
  }
}

TEST_F(EndOfGame, FinalBoardAndPrompt) {
  g.s.visitorRuns = 3;
  g.s.homeRuns = 2;
  Finish();
  EXPECT_EQ(Text(4, 3, 14), "Hawks         ");
  EXPECT_EQ(Text(4, 39, 16), " 3  4  0    0  0");
  EXPECT_EQ(Text(5, 39, 16), " 2  5  0    0  0");
  EXPECT_EQ(Text(15, 40, 27), "Type Y To Play Another Game");
  EXPECT_EQ(Text(16, 40, 27), "  or Press Any Other Key   ");
  EXPECT_EQ(Text(17, 40, 23), "To Exit Korvex Baseball");
  EXPECT_EQ(g.m.screen.PixelAt(300, 110), 12);  // the box round the prompt
  EXPECT_EQ(g.m.screen.PixelAt(133, 5), 14);    // the divider drawn again
  // The record stays as it was at the final play.
  EXPECT_EQ(g.s.inning, 9);
  EXPECT_EQ(g.s.outsCode, 7);
}

TEST_F(EndOfGame, OnlyYAsksForAnotherGame) {
  struct Case {
    Key key;
    float replay, quit;
  };
  const Case cases[] = {
      {Key{'Y'}, 1, 0},      {Key{'y'}, 1, 0},      {Key{'n'}, 0, 1},
      {Key{'\r'}, 0, 1},     {Key{' '}, 0, 1},      {Key{0, 59, 0}, 0, 1},  // F1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key.ch));
    SetUp();
    g.s.replayRequested = 0;
    g.s.quitRequested = 0;
    Finish(c.key);
    EXPECT_EQ(g.s.replayRequested, c.replay);
    EXPECT_EQ(g.s.quitRequested, c.quit);
  }
}

// A P left from the last play and a key pressed during the final screen
// answer nothing: every pause runs (the one the key was pressed in ends
// there) and the question waits for the player's answer.
TEST_F(EndOfGame, OnlyAKeyPressedAfterTheQuestionAnswersIt) {
  g.s.visitorHits = 0;  // a bulletin, after five seconds
  g.m.keyboard.Press(KeyForChar('p'));
  const double start = g.m.clock();
  host.TypeTextAt(start + 3, "n");
  double askedAt = -1;
  host.onWaitForKey = [&](VirtualHost& h, double now) {
    if (askedAt < 0) h.TypeText("y");
    askedAt = now;
  };
  FinishGame(g);
  EXPECT_EQ(g.s.replayRequested, 1);
  EXPECT_EQ(g.s.quitRequested, 0);
  // One second, the bulletin's pause up to the key at three, one second more.
  EXPECT_NEAR(askedAt - start, 4, 0.1);
  EXPECT_EQ(Text(6, 3, 9), "BULLETIN!");
}

// A name longer than the row has room for is cut, so the bulletin ends on
// its own row.
TEST_F(EndOfGame, ALongNameIsCutToTheBulletinsRow) {
  g.s.visitorHits = 0;
  g.s.homeName = std::string(60, 'W');
  Finish();
  const std::string opening = "BULLETIN! A NO-HITTER WAS THROWN BY THE ";
  const std::size_t room = 80 - 3 + 1 - opening.size() - std::string(" PITCHER").size();
  EXPECT_EQ(Text(6, 3, 78), opening + std::string(room, 'W') + " PITCHER");
  EXPECT_EQ(Text(7, 1, 10), std::string(10, ' ')) << "nothing ran on to the next row";
}

// A game that ends on a batted ball reaches the question with the swing
// traps held; the space bar still answers it.
TEST_F(EndOfGame, SpaceAnswersTheQuestionAfterABattedBall) {
  DefineSwingTraps(g);
  HoldSwingTraps(g);
  int spaces = 0;  // one press only: a swallowed one must not be offered for ever
  host.onWaitForKey = [&spaces](VirtualHost& h, double) {
    if (spaces++ == 0) h.TypeText(" ");
  };
  FinishGame(g);
  EXPECT_EQ(g.s.quitRequested, 1);
  EXPECT_EQ(g.s.replayRequested, 0);
}

}  // namespace
}  // namespace korvex
