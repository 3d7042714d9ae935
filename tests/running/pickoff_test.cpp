/*
 * Plays PickoffThrow on a drawn field with its single draw from 25 scripted, and checks the bases,
 * outs, runs, message and pixels that result. The dots and letters are erased before the call
 * returns, so the host is told beforehand which pixels to watch and is asked afterwards what it
 * saw there. Other tests follow a throw that ends the half inning or the game, where the throw
 * itself retires the side, and the wait taken from the game speed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "atbat/own.h"
#include "platform/hosts/virtual_host.h"
#include "running/own.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::MessageText;
using test::ScriptedDraws;

using Field = test::GrassField;

struct Point {
  int x, y;
};

// Where the throw's last dot falls, on the bag and when it gets away, and
// where its outcome is lettered, by the lead runner's base.
struct BagMarks {
  Point lastDot, wideLastDot;
  Point caughtOff, gotBack, scribble;
};
// A throw that gets away ends on a different pixel only at second; at first and third both last
// dots are the same. Only at third do the letters for caught off and back on the bag start at
// different places.
constexpr BagMarks kFirst{{170, 190}, {170, 190}, {177, 187}, {177, 187}, {188, 187}};
constexpr BagMarks kSecond{{170, 146}, {188, 140}, {194, 142}, {194, 142}, {218, 135}};
constexpr BagMarks kThird{{38, 146}, {38, 146}, {31, 140}, {38, 140}, {38, 140}};

// The throw goes to the lead runner's bag. Caught off removes that runner, so 123 becomes 12; an
// error moves each runner up one base, so 123 becomes 23 and the runner from third scores.
struct BaseCase {
  int16_t before;
  const BagMarks* bag;
  int16_t afterCaughtOff, afterError;
  float runOnError;
  float runnerNote;
};
const BaseCase kBaseCases[] = {
    {1, &kFirst, 0, 2, 0, 56},      {2, &kSecond, 0, 3, 0, 57},     {3, &kThird, 0, 0, 1, 16},
    {12, &kSecond, 1, 23, 0, 27},   {13, &kThird, 1, 2, 1, 36},     {23, &kThird, 2, 3, 1, 46},
    {123, &kThird, 12, 23, 1, 55},
};

enum class Outcome { CaughtOff, GetsBack, ThrowingError };
struct OutcomeCase {
  Outcome outcome;
  std::vector<int> rolls;
  const char* message;
};
// The three lists together hold each roll from 1 to 25 once: 5 catch the runner, 17 let him back
// and 3 are errors. A roll moved to another outcome has to leave its old list.
const OutcomeCase kOutcomes[] = {
    {Outcome::CaughtOff, {1, 3, 5, 7, 9}, "Runner caught off!       "},
    {Outcome::GetsBack, {2, 4, 6, 8, 10, 12, 13, 14, 16, 18, 19, 20, 21, 22, 23, 24, 25},
     "Runner gets back         "},
    {Outcome::ThrowingError, {11, 15, 17}, "Error on throw!          "},
};

TEST(PickoffThrow, EachOutcomeByTheLeadRunnersBase) {
  for (const BaseCase& base : kBaseCases) {
    for (const OutcomeCase& outcome : kOutcomes) {
      for (int roll : outcome.rolls) {
        SCOPED_TRACE("bases " + std::to_string(base.before) + " roll " + std::to_string(roll));
        Field f;
        Game& g = f.g;
        g.s.gameSpeedText = "20";  // slow enough for every dot of the throw to be seen
        g.s.baseState = base.before;
        // Code 5 is one out in the bottom half, so catching the runner gives 6 and the inning goes
        // on.
        g.s.outsCode = 5;
        g.s.balls = 2;
        g.s.strikes = 1;
        const BagMarks& bag = *base.bag;
        // Watches are set before the throw, because the final screen no longer holds the letters
        // or the dot.
        f.host.Watch(bag.caughtOff.x, bag.caughtOff.y);
        f.host.Watch(bag.gotBack.x, bag.gotBack.y);
        const Point lastDot =
            outcome.outcome == Outcome::ThrowingError ? bag.wideLastDot : bag.lastDot;
        f.host.Watch(lastDot.x, lastDot.y);
        // The picture before the throw, compared with the one after it to show that nothing drawn
        // is left behind.
        const auto field = f.FieldPixels();
        ScriptedDraws script(g, {{25, roll}});

        PickoffThrow(g);

        // Shows that the scripted draw from 25 was really used by the throw.
        EXPECT_TRUE(script.allDrawn());
        EXPECT_EQ(g.s.pickoffPlay, 1);
        EXPECT_EQ(g.s.pickoffRoll, roll);
        EXPECT_EQ(MessageText(g), outcome.message);
        EXPECT_EQ(g.s.balls, 2);
        EXPECT_EQ(g.s.strikes, 1);
        EXPECT_TRUE(f.host.Saw(lastDot.x, lastDot.y, 15));
        // The throw and the letters are gone again.
        EXPECT_TRUE(f.FieldPixels() == field);
        if (outcome.outcome == Outcome::ThrowingError) {
          EXPECT_EQ(g.s.markX, bag.scribble.x);
          EXPECT_EQ(g.s.markY, bag.scribble.y);
          EXPECT_EQ(g.s.baseState, base.afterError);
          EXPECT_EQ(g.s.outsCode, 5);
          EXPECT_EQ(g.s.playErrors, 1);
          EXPECT_EQ(g.s.playRuns, base.runOnError);
          // The state is new for each roll, so the half-inning total equals the run from this one
          // error.
          EXPECT_EQ(g.s.halfInningRuns, base.runOnError);
          EXPECT_EQ(g.s.runnerNote, base.runnerNote);
        } else {
          // Caught off or back on the bag: lettered there, nothing booked.
          const bool out = outcome.outcome == Outcome::CaughtOff;
          const Point letters = out ? bag.caughtOff : bag.gotBack;
          EXPECT_TRUE(f.host.Saw(letters.x, letters.y, 1));
          EXPECT_EQ(g.s.baseState, out ? base.afterCaughtOff : base.before);
          EXPECT_EQ(g.s.outsCode, out ? 6 : 5);
          EXPECT_EQ(g.s.playErrors + g.s.playRuns, 0);
        }
      }
    }
  }
}

TEST(PickoffThrow, CaughtOffForTheThirdOutRetiresTheSideAtOnce) {
  struct Case {
    float outsBefore, inningBefore;
    float outsAfter, inningAfter;
  };
  // The third out takes the code from 2 past 3 to 4, the start of the bottom half, and from 6 past
  // 7 to 0 with the inning one higher.
  const Case cases[] = {
      {2, 3, 4, 3},  // top half: the home team comes to bat
      {6, 3, 0, 4},  // bottom half: on to the next inning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outsBefore);
    Field f;
    Game& g = f.g;
    g.s.baseState = 12;
    g.s.outsCode = c.outsBefore;
    g.s.inning = c.inningBefore;
    // Count and runs start above zero so that the zeros expected afterwards prove they were
    // cleared.
    g.s.balls = 3;
    g.s.strikes = 2;
    g.s.halfInningRuns = 2;
    ScriptedDraws script(g, {{25, 1}});

    PickoffThrow(g);

    EXPECT_EQ(g.s.outsCode, c.outsAfter);
    EXPECT_EQ(g.s.inning, c.inningAfter);
    EXPECT_EQ(g.s.baseState, 0);
    EXPECT_EQ(g.s.balls, 0);
    EXPECT_EQ(g.s.strikes, 0);
    EXPECT_EQ(g.s.halfInningRuns, 0);
    // Roll 1 puts out the runner on second, but the one on first has to vanish as well when the
    // side is retired.
    EXPECT_EQ(g.m.screen.PixelAt(173, 188), 15);  // nobody left on first
    EXPECT_EQ(g.m.screen.PixelAt(200, 143), 15);
  }
}

// The third out in the bottom of the ninth with the visitors ahead ends the
// game inside the throw; the booking that follows goes by the answer given
// there and asks nothing more.
TEST(PickoffThrow, AThrowThatEndsTheGameShowsTheFinalScreenOnce) {
  struct Case {
    char answer;
    Next next;
  };
  // One answer in upper case and one in lower case, so both ways of typing it are covered.
  for (const Case& c : {Case{'Y', Next::Restart}, Case{'n', Next::Quit}}) {
    SCOPED_TRACE(c.answer);
    Field f;
    Game& g = f.g;
    g.s.inning = 9;
    g.s.outsCode = 6;
    g.s.visitorRuns = 3;
    g.s.homeRuns = 2;
    g.s.baseState = 1;
    int prompts = 0;
    // Stands in for the player: each wait for a key is counted and answered. It has to be
    // installed before PickoffThrow, which already asks the question.
    f.host.onWaitForKey = [&](VirtualHost& host, double) {
      ++prompts;
      host.TypeText(std::string(1, c.answer));
    };
    ScriptedDraws script(g, {{25, 1}});

    PickoffThrow(g);
    // A second question here would raise prompts to 2; the returned value has to match the answer
    // given during the throw.
    EXPECT_EQ(BookCalledPitch(g), c.next);

    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(g.s.replayRequested, c.answer == 'Y' ? 1 : 0);
    EXPECT_EQ(g.s.quitRequested, c.answer == 'Y' ? 0 : 1);
  }
}

TEST(PickoffThrow, TheThrowsWaitFollowsAWholeGameSpeedFrom1To20) {
  struct Case {
    const char* speed;
    float throwDelay;
  };
  const Case cases[] = {
      {"1", 25}, {"9", 275}, {"10", 300}, {"20", 1000},
      {"0", 777}, {"21", 777}, {"2.5", 777}, {"fast", 777},  // the last throw's wait stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Field f;
    Game& g = f.g;
    // 777 is not the wait of any speed listed, so finding it afterwards means the throw left the
    // field alone.
    g.s.gameSpeedText = c.speed;
    g.s.throwDelay = 777;
    g.s.baseState = 1;
    ScriptedDraws script(g, {{25, 2}});
    PickoffThrow(g);
    EXPECT_EQ(g.s.throwDelay, c.throwDelay);
  }
}

}  // namespace
}  // namespace korvex
