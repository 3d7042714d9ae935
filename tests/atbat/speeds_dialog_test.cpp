// The change-speeds dialog that S opens before a pitch.
#include <gtest/gtest.h>

#include <string>

#include "atbat/own.h"
#include "support/game_page.h"

namespace korvex {
namespace {

using test::Beeps;
using test::GamePage;
using test::Shows;
using test::TextAt;

// Each text is typed as the new game speed and then as the new pitching
// speed; a refused one beeps and the prompt asks again, answered with 7 and 9.
TEST(SpeedsDialog, SpeedsAreTakenFromOneToTwentyAndOtherwiseAskedAgain) {
  struct Case {
    std::string typed;
    bool accepted;
  };
  const Case cases[] = {
      {"20", true}, {"1", true},   {"1e1", true}, {"2.5", true}, {"21", false},
      {"0", false}, {"abc", false}, {"", false},   {"-3", false}, {"0.5", false},
  };
  for (const Case& c : cases) {
    GamePage page;
    page.host.TypeText(c.typed + "\r");
    if (!c.accepted) page.host.TypeText("7\r");
    page.host.TypeText(c.typed + "\r");
    if (!c.accepted) page.host.TypeText("9\r");

    ChangeSpeedsDialog(page.g);

    SCOPED_TRACE("typed \"" + c.typed + "\"");
    EXPECT_EQ(page.g.s.gameSpeedText, c.accepted ? c.typed : "7");
    EXPECT_EQ(page.g.s.pitchSpeedText, c.accepted ? c.typed : "9");
    EXPECT_EQ(Beeps(page.host), c.accepted ? 0 : 2);
    EXPECT_FALSE(page.host.HasScriptedKeys() || page.g.m.keyboard.HasKey())
        << "every line typed was asked for";
  }
}

TEST(SpeedsDialog, SpeedDialogPutsTheScoreboardHeaderBack) {
  GamePage page;
  page.host.TypeText("5\r6\r");
  ChangeSpeedsDialog(page.g);
  const Screen& screen = page.g.m.screen;
  EXPECT_EQ(TextAt(screen, 3, 18, 18), " 1 2 3 4 5 6 7 8 9");
  EXPECT_TRUE(Shows(screen, 3, 40, "R  H  E   SO  W BALLS"));
  EXPECT_TRUE(Shows(screen, 3, 68, "BATTER"));
  EXPECT_TRUE(Shows(screen, 5, 68, "PITCHER"));
  EXPECT_TRUE(Shows(screen, 4, 56, "STRIKES  0"));
  EXPECT_EQ(screen.PixelAt(133, 20), 14) << "the yellow divider";
}

// Forty digits at the new game speed: the typing stops where the dialog's
// cleared part of the board ends, and once the dialog is over no digit is
// left on the board, nor on the row below the prompt.
TEST(SpeedsDialog, LongTypingInTheSpeedDialogLeavesNothingOnTheBoard) {
  GamePage page;
  std::string forty;
  for (int i = 0; i < 4; ++i) forty += "1234567890";
  page.host.TypeText(forty + "\r5\r6\r");
  ChangeSpeedsDialog(page.g);
  EXPECT_EQ(page.g.s.gameSpeedText, "5");
  EXPECT_EQ(Beeps(page.host), 1);
  const Screen& screen = page.g.m.screen;
  for (int row = 1; row <= 7; ++row) {
    for (int col : {1, 2, 79, 80}) {
      EXPECT_EQ(screen.CharAt(row, col), ' ') << "row " << row << ", column " << col;
    }
  }
}

}  // namespace
}  // namespace korvex
