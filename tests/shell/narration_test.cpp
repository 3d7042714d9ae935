// The lines a listener hears: the count, the outs, the bases and the score
// after a play, the end of a half-inning, the first and the last line of a
// game, for a table of situations.
#include "shell/narration.h"

#include <gtest/gtest.h>

#include "shell/result_codes.h"

namespace korvex {
namespace {

// With neither balls nor strikes there are no words at all, and with only one of them nonzero that
// one is named alone. Both together give the pair, except that 3-2 is a full count. A fourth ball
// or third strike is named alone too: 4-1 gives "Ball four." and drops the strike.
TEST(Narration, TheCountInWords) {
  struct Case {
    int balls, strikes;
    const char* words;
  };
  const Case cases[] = {
      {0, 0, ""},
      {1, 0, "Ball one."},
      {3, 0, "Ball three."},
      {0, 1, "Strike one."},
      {0, 2, "Strike two."},
      {1, 1, "One ball, one strike."},
      {2, 1, "Two balls, one strike."},
      {1, 2, "One ball, two strikes."},
      {3, 1, "Three balls, one strike."},
      {3, 2, "Full count."},
      {4, 1, "Ball four."},
      {2, 3, "Strike three."},
  };
  for (const Case& c : cases) EXPECT_EQ(CountWords(c.balls, c.strikes), c.words) << c.balls << "-" << c.strikes;
}

TEST(Narration, AfterEachPlayTheCountOutsBasesAndScore) {
  struct Case {
    // Padding is trimmed before the name is spoken, so "Tigers  " is heard as "Tigers 1", and a
    // name of spaces counts as empty.
    const char* visitor;
    const char* home;
    int balls, strikes;
    // The kind varies from row to row, yet no expected line names it: the sentence tells where the
    // game stands, not what happened.
    PlayKind kind;
    // Heard only at the third out, where it picks top or bottom; the inning number is spoken only
    // there as well.
    bool homeBatting;
    // The digits of basesAfter are the occupied bases: 13 is first and third, 123 is loaded, 0 is
    // empty.
    int inning, outsAfter, basesAfter;
    // Visitors first, then home, whichever side is batting.
    std::array<float, 2> score;
    const char* line;
  };
  const Case cases[] = {
      {"Visitors", "Home", 0, 2, PlayKind::BattedBall, false, 4, 2, 2, {3, 2},
       "Strike two. Two outs, a runner on second. Visitors 3, Home 2."},
      {"Visitors", "Home", 0, 0, PlayKind::BattedBall, true, 1, 0, 1, {0, 0},
       "No outs, a runner on first. Visitors 0, Home 0."},
      {"Tigers  ", "Cubs", 2, 1, PlayKind::Steal, false, 3, 1, 13, {1, 0},
       "Two balls, one strike. One out, runners on first and third. Tigers 1, Cubs 0."},
      {"Tigers", "Cubs", 0, 0, PlayKind::Walk, true, 7, 1, 123, {2, 5},
       "One out, bases loaded. Tigers 2, Cubs 5."},
      {"Visitors", "Home", 3, 2, PlayKind::Pickoff, false, 2, 0, 12, {0, 0},
       "Full count. No outs, runners on first and second. Visitors 0, Home 0."},
      {"Visitors", "Home", 1, 0, PlayKind::WildPitch, true, 5, 2, 3, {4, 4},
       "Ball one. Two outs, a runner on third. Visitors 4, Home 4."},
      {"Visitors", "Home", 0, 0, PlayKind::BattedBall, true, 9, 0, 0, {2, 3},
       "No outs, bases empty. Visitors 2, Home 3."},
      {"Visitors", "Home", 0, 1, PlayKind::BattedBall, false, 6, 1, 23, {0, 0},
       "Strike one. One out, runners on second and third. Visitors 0, Home 0."},
      // The third out: the half-inning ends, whatever the count and the runners left on.
      {"Visitors", "Home", 0, 0, PlayKind::Strikeout, false, 3, 3, 12, {1, 0},
       "Three outs, end of the top of the 3rd. Visitors 1, Home 0."},
      {"Visitors", "Home", 0, 0, PlayKind::BattedBall, true, 11, 3, 0, {6, 6},
       "Three outs, end of the bottom of the 11th. Visitors 6, Home 6."},
      // Names never typed: the board's own words.
      {"", "   ", 0, 0, PlayKind::BattedBall, false, 2, 1, 0, {0, 1},
       "One out, bases empty. Visitors 0, Home 1."},
  };
  for (const Case& c : cases) {
    // A fresh state for each row, so no name or count carries over. The state supplies the names
    // and the count, the play all the rest.
    GameState s;
    s.visitorName = c.visitor;
    s.homeName = c.home;
    s.balls = static_cast<int16_t>(c.balls);
    s.strikes = static_cast<int16_t>(c.strikes);
    PlayEvent play;
    play.kind = c.kind;
    play.homeBatting = c.homeBatting;
    play.inning = c.inning;
    play.outsAfter = c.outsAfter;
    play.basesAfter = c.basesAfter;
    // The state's own run totals are left unset here, so the spoken score has to come from the
    // play.
    play.score = c.score;
    EXPECT_EQ(SituationLine(s, play), c.line);
  }
}

TEST(Narration, TheFirstAndTheLastLineOfAGame) {
  GameState s;
  s.visitorName = "Royals";
  s.homeName = "Mets";
  EXPECT_EQ(GameBeginsLine(s), "Royals at Mets. Top of the 1st.");
  // The closing line, unlike the situation line, takes its runs from the state.
  s.visitorRuns = 0;
  s.homeRuns = 1;
  s.visitorHits = 4;
  s.homeHits = 7;
  EXPECT_EQ(GameOverLine(s), "Game over: Royals 0, Mets 1. Type Y to play another game, any other key to leave.");
  // The visitors are now hitless, so the credit goes to the other side's pitcher, the Mets'.
  s.visitorHits = 0;
  EXPECT_EQ(GameOverLine(s),
            "Game over: Royals 0, Mets 1. A no-hitter was thrown by the Mets pitcher. "
            "Type Y to play another game, any other key to leave.");
}

}  // namespace
}  // namespace korvex
