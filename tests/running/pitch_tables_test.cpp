/*
 * Runs the three pitch tables with scripted rolls and checks what each roll sets up: a curve, a
 * straight pitch, a wild pitch or a throw to a base. The bases decide the range of the first draw,
 * and a throw to a base takes a second draw from 25 for its outcome. The tables also turn the
 * pitching speed text into waits, whichever way the roll goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "running/running.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"

namespace korvex {
namespace {

using test::Draw;
using test::GamePage;
using test::ScriptedDraws;

struct Table {
  const char* name;
  void (*run)(Game&);
  int rollsBasesEmpty, rollsRunnersOn;
  std::vector<int> pickoffRolls;  // with runners on
  bool straight;
};

// Runners on add rolls for the throw to a base. Table B goes through its rows twice: 1 to 21, a
// throw on 22, the same rows again on 23 to 43, a throw on 44 and the last roll, 45.
const Table kTables[] = {
    {"A", PitchTableA, 21, 22, {22}, false},
    {"B", PitchTableB, 21, 45, {22, 44}, false},
    {"C", PitchTableC, 14, 15, {15}, true},
};

// A pitch is ready to be thrown: a curve with its angle and velocity, or a
// straight pitch with its delivery.
bool PitchChosen(const Game& g, bool straight) {
  // For curves this depends on the caller having set both texts to "0" first; otherwise a leftover
  // pitch would count as a new one.
  if (straight) return g.s.deliveryStyle >= 1 && g.s.deliveryStyle <= 3;
  return g.s.pitchAngleText != "0" && g.s.pitchVelocityText != "0";
}

TEST(PitchTables, EveryRollThrowsAPitchOrThrowsOverWithRunnersOn) {
  for (const Table& table : kTables) {
    for (int16_t baseState : std::initializer_list<int16_t>{0, 1, 23}) {
      // Any occupied base selects the longer range, so bases 1 and 23 have to behave alike.
      const int rolls = baseState == 0 ? table.rollsBasesEmpty : table.rollsRunnersOn;
      for (int roll = 1; roll <= rolls; ++roll) {
        SCOPED_TRACE(std::string(table.name) + " bases " + std::to_string(baseState) +
                     " roll " + std::to_string(roll));
        GamePage page;
        Game& g = page.g;
        g.s.baseState = baseState;
        g.s.pitchAngleText = g.s.pitchVelocityText = "0";
        const bool pickoff = baseState != 0 && std::find(table.pickoffRolls.begin(),
                                                         table.pickoffRolls.end(),
                                                         roll) != table.pickoffRolls.end();
        std::vector<Draw> draws{{rolls, roll}};
        // Without this second draw the outcome of the throw would not be fixed; 2 leaves the bases
        // and outs as they were.
        if (pickoff) draws.push_back({25, 2});  // the runner gets back
        ScriptedDraws script(g, draws);
        table.run(g);
        EXPECT_TRUE(script.allDrawn());
        EXPECT_EQ(g.s.pickoffPlay, pickoff ? 1 : 0);
        EXPECT_EQ(PitchChosen(g, table.straight), !pickoff);
        // Only table B's last roll with runners on is the wild pitch.
        EXPECT_EQ(g.s.wildPitchFlag, std::string(table.name) == "B" && roll == 45 ? 1 : 0);
      }
    }
  }
}

TEST(PitchTables, TableBsLastRollIsAWildPitchUnlessTheCountHasThreeBalls) {
  struct Case {
    int roll;
    int16_t balls;
    const char *angle, *velocity;
    float drift, wildPitch;
  };
  // Subtracting 22 from a roll of the second run gives its row: 34 is row 12 and 40 is row 18.
  // With three balls roll 45 plays row 1, the same angle, velocity and drift as roll 23.
  const Case cases[] = {
      {45, 0, "9", "140", 43, 1}, {45, 2, "9", "140", 43, 1},
      {45, 3, "7", "140", 43, 0},  // row 1
      {23, 0, "7", "140", 43, 0},  // the second run of rows starts over at row 1
      {34, 1, "9", "225", -48, 0}, // row 12
      {40, 3, "9", "225", 0, 0},   // row 18 leaves the drift alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.roll) + " with " + std::to_string(c.balls) + " balls");
    GamePage page;
    Game& g = page.g;
    // The 45-roll range needs a runner on; with the bases empty table B draws from 21.
    g.s.baseState = 12;
    g.s.balls = c.balls;
    ScriptedDraws script(g, {{45, c.roll}});
    PitchTableB(g);
    EXPECT_EQ(g.s.pitchAngleText, c.angle);
    EXPECT_EQ(g.s.pitchVelocityText, c.velocity);
    EXPECT_EQ(g.s.pitchDrift, c.drift);
    EXPECT_EQ(g.s.wildPitchFlag, c.wildPitch);
  }
}

TEST(PitchTables, StraightRowsSetTheirDeliveryAndOnlyTheirOwnSteps) {
  GamePage page;
  Game& g = page.g;
  // Values no row used here sets, so a field that still holds one was left alone. The start
  // position 3 is the exception and must be replaced by 104.
  g.s.straightX = 3;
  g.s.straightStepX = 9;
  g.s.changeOfPaceX = 60;
  {
    // The block ends the first script before the second one arranges the same generator. With the
    // bases empty the range is 14.
    ScriptedDraws script(g, {{14, 2}});
    PitchTableC(g);
  }
  EXPECT_EQ(g.s.deliveryStyle, 2);
  EXPECT_EQ(g.s.straight2StepX, 3.5f);
  EXPECT_EQ(g.s.straight2StepY, 1);
  EXPECT_EQ(g.s.straightStepX, 9);
  EXPECT_EQ(g.s.changeOfPaceX, 60);
  EXPECT_EQ(g.s.straightX, 104);  // every pitch starts from the mound
  EXPECT_EQ(g.s.straight2Y, 168);
  {
    ScriptedDraws script(g, {{14, 5}});
    PitchTableC(g);
  }
  EXPECT_EQ(g.s.deliveryStyle, 3);
  // Delivery 3 writes the step of the plain straight pitch as well as its own field, so the 9 kept
  // by the first pitch is now replaced.
  EXPECT_EQ(g.s.straightStepX, 4);
  EXPECT_EQ(g.s.changeOfPaceX, 75);
}

TEST(PitchTables, ThePitchingSpeedSetsTheWaitsOnlyWhenItIsAWholeNumberFromOneToTwenty) {
  struct Case {
    const char* speed;
    float curved, straight, changeOfPace;  // -1: left as it was
  };
  // The text is judged by its value, not its digits: "1e1" counts as 10 and is accepted, while
  // "2.5" is a number but not a whole one.
  const Case cases[] = {
      {"1", 3, 2, 10},          {"13", 880, 650, 1100}, {"14", 850, 700, 1190},
      {"20", 1200, 1000, 1700}, {"1e1", 600, 500, 850}, {"2.5", -1, -1, -1},
      {"21", -1, -1, -1},       {"0", -1, -1, -1},       {"abc", -1, -1, -1},
  };
  constexpr float kEarlier = 777;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    for (const Table& table : kTables) {
      GamePage page;
      Game& g = page.g;
      g.s.pitchSpeedText = c.speed;
      g.s.pitchDelay = g.s.changeOfPaceDelay = kEarlier;
      // No roll is scripted, since the waits do not depend on it; with the bases empty no throw to
      // a base can come up.
      table.run(g);
      const float wantDelay = table.straight ? c.straight : c.curved;
      EXPECT_EQ(g.s.pitchDelay, wantDelay < 0 ? kEarlier : wantDelay) << table.name;
      // Tables A and B leave the change-of-pace wait alone even for a valid speed, so they expect
      // 777 in each row.
      const float wantChange = table.straight && c.changeOfPace >= 0 ? c.changeOfPace : kEarlier;
      EXPECT_EQ(g.s.changeOfPaceDelay, wantChange) << table.name;
    }
  }
}

TEST(PitchTables, APickoffStillSetsThePitchingWait) {
  GamePage page;
  Game& g = page.g;
  g.s.baseState = 1;
  g.s.pitchSpeedText = "5";
  // Roll 22 of 22 is table A's throw to a base, and the 2 lets the runner get back. No pitch
  // follows, yet speed 5 must still set the wait to 250.
  ScriptedDraws script(g, {{22, 22}, {25, 2}});
  PitchTableA(g);
  EXPECT_EQ(g.s.pickoffPlay, 1);
  EXPECT_EQ(g.s.pitchDelay, 250);
}

}  // namespace
}  // namespace korvex
