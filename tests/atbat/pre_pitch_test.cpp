/*
 * Feeds typed keys to PrePitchWait and checks the step it returns, the screen and the game state.
 * The help test supplies its later keys from the wait callback, so each stage is inspected before
 * the next key arrives.
 */
#include <gtest/gtest.h>

#include <string>

#include "atbat/own.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using PrePitch = test::AtBatGame;

constexpr const char* kHelpLine = "S=Change Speeds, Q=Exit, P=Pitch           ";

TEST_F(PrePitch, HShowsTheKeysOnceAndOtherKeysAreIgnoredUntilQ) {
  g.s.outsCode = 5;
  int waits = 0;
  host.TypeText("xh");
  host.onWaitForKey = [&](VirtualHost& h, double) {
    // The count goes up after the switch reads it, so the first wait is case 0, reached once x and
    // h are used up.
    switch (waits++) {
      case 0:
        EXPECT_EQ(test::MessageText(g, 43), kHelpLine);
        EXPECT_EQ(g.m.screen.PixelAt(6, 183), 15);  // the home team's batter
        // Marks one cell of the help line, so that a second drawing would overwrite the dash and
        // be noticed.
        g.m.screen.Locate(6, 19);
        g.m.screen.PrintText("-");
        h.TypeText("Hz");
        break;
      case 1:
        EXPECT_EQ(g.m.screen.CharAt(6, 19), '-');  // H again shows nothing
        h.TypeText("Q");
        break;
    }
  };
  EXPECT_EQ(PrePitchWait(g), Next::Quit);
  EXPECT_EQ(waits, 2);
}

TEST_F(PrePitch, PClearsTheNameFieldsAndPitches) {
  g.m.screen.Locate(4, 68);
  g.m.screen.PrintText("FIELDS");
  g.m.screen.Locate(6, 68);
  g.m.screen.PrintText("NAMES");
  host.TypeText("p");
  test::ScriptedDraws script(g, {{15, 11}, {14, 1}, {150, 1}});
  EXPECT_EQ(PrePitchWait(g), Next::PitchStartChecked);
  EXPECT_EQ(g.s.strikes, 1);
  EXPECT_EQ(g.m.screen.CharAt(4, 68), ' ');
  EXPECT_EQ(g.m.screen.CharAt(6, 72), ' ');
  EXPECT_EQ(g.s.batterColor, 11);
}

}  // namespace
}  // namespace korvex
