/*
 * Checks which fields each reset of the game record writes and which it leaves alone. Apart from
 * the test of a fresh record, a test takes its own copy of a half-played record filled with marker
 * values, mostly 7, runs a reset on it and reads the fields back. A marker that survives proves
 * the reset did not touch that field, so clearing too much fails as surely as clearing too little.
 * Two tests run a second reset on the same record to show which step does which part.
 */
#include "shell/game_state.h"

#include <gtest/gtest.h>

#include <string>

#include "scoreboard/layout.h"

namespace korvex {
namespace {

// A record in the middle of a game: every field the resets touch, and a few
// they must not, holds a value no reset writes.
GameState MidGame() {
  // Fields not assigned below keep their fresh values. Give a new field a marker here before
  // testing that a reset clears it, or the check passes even when the reset does nothing.
  GameState s;
  s.gameSpeedText = "10";
  s.pitchSpeedText = "5";
  s.visitorName = "Visitors";
  s.homeName = "Home";
  s.inning = 7;
  s.outsCode = 5;
  s.balls = 3;
  s.strikes = 2;
  s.baseState = 13;
  s.halfMark = 2;
  s.halfInningRuns = 2;
  s.visitorRuns = s.homeRuns = s.visitorHits = s.homeHits = 7;
  s.visitorErrors = s.homeErrors = s.visitorStrikeouts = s.homeStrikeouts = 7;
  s.visitorWalks = s.homeWalks = 7;
  s.playRuns = s.playHits = s.playErrors = s.atBatWalk = s.atBatStrikeout = 7;
  s.playResult = s.runnerNote = s.playOver = s.nextBatter = s.pickoffPlay = 7;
  s.skipScoreCheck = 7;
  s.visitorLineupSize = s.homeLineupSize = 7;
  s.visitorBatter = s.homeBatter = 7;
  s.pitchAngleText = "30";
  s.pitchVelocityText = "120";
  s.pitchDrift = s.wildPitchFlag = 7;
  s.pitchCall = "STRIKE";
  s.swingFlag = 1;
  s.contactFlag = 1;
  s.foulFlag = 1;
  s.ballX = s.ballHeight = s.pixelUnderBall = 7;
  s.releaseX[1] = 7;
  // This fills subscript 0 too, which lets the ground test see that levelling leaves that element
  // alone.
  s.surfaceHeight.fill(7);
  s.sideIndex = 7;
  s.degreeFactor = 7;
  s.delayCount = 7;
  s.speedPause = 7;
  s.replayRequested = 7;
  s.flightMode = s.flightMinX = s.flightStopX = s.flightStopRow = 7;
  s.markKind = s.hopVariant = s.hopMidX = s.bounceX = s.zigY2 = 7;
  s.linerX = s.driveEndX = s.arcStart = 7;
  s.homeRunFlag = s.errorDeepFlag = s.triplePlayFlag = s.dpPathKind = 7;
  s.buntShown = 1;
  s.runnerOutAtHome = 1;
  s.announcerDelay = 7;
  s.lineScore[1][4] = 7;
  s.labelShown = 1;
  s.nightSky = 1;
  return s;
}

TEST(GameState, FreshRecordIsCleared) {
  const GameState s;
  for (float v : {s.inning, s.outsCode, s.halfMark, s.visitorRuns, s.homeRuns, s.visitorHits,
                  s.homeWalks, s.playRuns, s.playResult, s.playOver, s.quitRequested,
                  s.replayRequested, s.pitchDelay, s.degreeFactor, s.flightMode})
    EXPECT_EQ(v, 0.0f);
  // A braced list in a range-for needs a single element type, so int fields cannot join the float
  // list above. The loop variable is a copy, so a failure shows the value but not the field's
  // name.
  for (int v : {s.balls, s.strikes, s.baseState, s.visitorBatter, s.homeBatter, s.swingFlag,
                s.delayCount, s.skipScoreCheck})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(s.pitchCall, "");
  EXPECT_EQ(s.visitorName, "");
  EXPECT_EQ(s.homeName, "");
  EXPECT_EQ(s.homeLineup[10], "");
  EXPECT_EQ(s.surfaceHeight[640], 0.0f);
  EXPECT_EQ(s.lineScore[0][10], 0.0f);
}

TEST(GameState, ProgramStartWipesAPlayedGame) {
  GameState s = MidGame();
  // This reset also drops the typed speeds and names, which ResetNewGame keeps, so it has to come
  // before the prompts and not after them.
  ResetProgramStart(s);
  EXPECT_EQ(s.inning, 0.0f);
  EXPECT_EQ(s.balls, 0);
  EXPECT_EQ(s.pitchCall, "");
  EXPECT_EQ(s.gameSpeedText, "");
  EXPECT_EQ(s.visitorName, "");
  // The ground is zero at this point, not level: the height of 15 comes from the play resets.
  EXPECT_EQ(s.surfaceHeight[320], 0.0f);
  EXPECT_EQ(s.lineScore[1][4], 0.0f);
  EXPECT_EQ(s.announcerDelay, 0.0f);
  EXPECT_EQ(s.nightSky, 0.0f);
}

TEST(GameState, NewGameSetsUpTheBoard) {
  GameState s = MidGame();
  ResetNewGame(s);
  EXPECT_EQ(s.inning, 1.0f);
  EXPECT_EQ(s.halfMark, 1.0f);
  EXPECT_EQ(s.visitorLineupSize, 9.0f);
  EXPECT_EQ(s.homeLineupSize, 9.0f);
  EXPECT_EQ(s.visitorBatter, 1);
  EXPECT_EQ(s.homeBatter, 1);
  for (float v : {s.outsCode, s.halfInningRuns, s.visitorRuns, s.homeRuns, s.visitorHits,
                  s.homeHits, s.visitorErrors, s.homeErrors, s.visitorStrikeouts,
                  s.homeStrikeouts, s.visitorWalks, s.homeWalks, s.playRuns, s.playHits,
                  s.playErrors, s.atBatWalk, s.atBatStrikeout, s.playResult, s.playOver,
                  s.nextBatter, s.pickoffPlay, s.replayRequested, s.labelShown, s.nightSky})
    EXPECT_EQ(v, 0.0f);
  for (int v : {s.balls, s.strikes, s.baseState, s.delayCount}) EXPECT_EQ(v, 0);
  // Labels count from 1, so slot 4 holds 4.0. Slot 0 is not checked.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.inningLabels[k], static_cast<float>(k));

  // The scoreboard prints from the layout's templates.
  EXPECT_EQ(layout::kOutsTemplate, "OUTS    ##");
  EXPECT_EQ(layout::kTotalsTemplate, "## ## ##   ## ##");
  // BALLS with three spaces, STRIKES with one and OUTS with four all put the number at the ninth
  // of ten characters, so the digits line up.
  EXPECT_EQ(layout::kBallsTemplate, "BALLS   ##");
  EXPECT_EQ(layout::kStrikesTemplate, "STRIKES ##");
  EXPECT_EQ(layout::kLineScoreTemplate, "##");
  // Each escaped pair is one backslash, so the team field is 1 + 12 + 1 = 14 wide and the player
  // field 1 + 11 + 1 = 13. A wrong width ends the test here.
  ASSERT_EQ(layout::kTeamNameTemplate.size(), 14u);
  EXPECT_EQ(layout::kTeamNameTemplate, "\\" + std::string(12, ' ') + "\\");
  ASSERT_EQ(layout::kPlayerNameTemplate.size(), 13u);
  EXPECT_EQ(layout::kPlayerNameTemplate, "\\" + std::string(11, ' ') + "\\");

  // The settings just typed and the ground under the pitch are not this block's.
  EXPECT_EQ(s.gameSpeedText, "10");
  EXPECT_EQ(s.visitorName, "Visitors");
  EXPECT_EQ(s.degreeFactor, 7.0f);
  EXPECT_EQ(s.pitchCall, "STRIKE");
  EXPECT_EQ(s.surfaceHeight[100], 7.0f);

  // The second step runs on the same record. degreeFactor still held 7 after the first, so its new
  // value is this call's work.
  ResetNewGameAfterField(s);
  EXPECT_EQ(s.degreeFactor, 0.0177453f);
  EXPECT_EQ(s.sideIndex, 1.0f);
}

TEST(GameState, PlayResetLevelsTheGround) {
  // Both resets level the ground, but only one clears the flight. The flag turns the same checks
  // round: for ResetPlay the markers must still be there.
  struct Case {
    const char* name;
    void (*reset)(GameState&);
    bool clearsTheFlight;
  };
  for (const Case& c : {Case{"play reset", ResetPlay, false},
                        Case{"after a batted ball", ResetAfterBattedBall, true}}) {
    SCOPED_TRACE(c.name);
    GameState s = MidGame();
    c.reset(s);
    EXPECT_EQ(s.releaseX[1], 104.0f);
    // Samples both ends of the levelled range, 1 and 640. A loop that began at 0 would pass here
    // and fail on the next check.
    for (int x : {1, 2, 104, 639, 640}) EXPECT_EQ(s.surfaceHeight[x], 15.0f) << x;
    EXPECT_EQ(s.surfaceHeight[0], 7.0f);

    const float flight = c.clearsTheFlight ? 0.0f : 7.0f;
    // flightMinX goes to 0 after a batted ball, whereas the pitch start sets it to 1.
    for (float v : {s.flightMode, s.flightMinX, s.flightStopX, s.flightStopRow, s.speedPause,
                    s.markKind, s.hopVariant, s.hopMidX, s.bounceX, s.zigY2, s.homeRunFlag,
                    s.errorDeepFlag, s.triplePlayFlag, s.dpPathKind, s.playHits, s.playErrors,
                    s.playRuns, s.nextBatter, s.runnerNote})
      EXPECT_EQ(v, flight);
    for (int v : {s.linerX, s.driveEndX, s.arcStart, s.delayCount})
      EXPECT_EQ(v, c.clearsTheFlight ? 0 : 7);
    // These two carry the marker 1 instead of 7, so they cannot share the loops above.
    EXPECT_EQ(s.buntShown, c.clearsTheFlight ? 0 : 1);
    EXPECT_EQ(s.runnerOutAtHome, c.clearsTheFlight ? 0.0f : 1.0f);

    // The ball's last position and the count belong to the pitch.
    EXPECT_EQ(s.ballX, 7.0f);
    EXPECT_EQ(s.pixelUnderBall, 7.0f);
    EXPECT_EQ(s.foulFlag, 1.0f);
    EXPECT_EQ(s.strikes, 2);
    // The result outlives both resets; the pitch start and the called pitch clear it.
    EXPECT_EQ(s.playResult, 7.0f);
  }
}

TEST(GameState, PitchStartAndCalledPitchClearThePlay) {
  struct Case {
    const char* name;
    void (*reset)(GameState&);
  };
  // Both resets must meet the same expectations, each on a new record so that the first cannot
  // hide a gap in the second.
  for (const Case& c : {Case{"pitch start", ResetPitchStart},
                        Case{"after a called pitch", ResetAfterCalledPitch}}) {
    SCOPED_TRACE(c.name);
    GameState s = MidGame();
    c.reset(s);
    for (float v : {s.playResult, s.playHits, s.playErrors, s.playRuns, s.markKind,
                    s.flightMode, s.hopVariant, s.nextBatter, s.runnerNote})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(s.delayCount, 0);
    // The one flight field here that resets to 1, which keeps it out of the zero loop.
    EXPECT_EQ(s.flightMinX, 1.0f);
    EXPECT_EQ(s.releaseX[1], 104.0f);

    // Outside the block: the rest of the flight, the ground, the count and
    // the flags that the P key and the bookings clear.
    EXPECT_EQ(s.flightStopRow, 7.0f);
    // The release point is restored without levelling the ground, so a height changed during a
    // play stays until a play reset runs.
    EXPECT_EQ(s.surfaceHeight[50], 7.0f);
    EXPECT_EQ(s.balls, 3);
    EXPECT_EQ(s.playOver, 7.0f);
    EXPECT_EQ(s.atBatWalk, 7.0f);
    EXPECT_EQ(s.swingFlag, 1);
    EXPECT_EQ(s.pitchAngleText, "30");
  }
}

TEST(GameState, PitchKeyClearsThePitchAndItsFlags) {
  GameState s = MidGame();
  ResetAfterPitchKey(s);
  // Cleared pitch settings are the text "0", not an empty string as pitchCall is after a program
  // start.
  EXPECT_EQ(s.pitchAngleText, "0");
  EXPECT_EQ(s.pitchVelocityText, "0");
  for (float v : {s.pitchDrift, s.playOver, s.pickoffPlay, s.wildPitchFlag}) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(s.skipScoreCheck, 0);
  EXPECT_EQ(s.swingFlag, 1);  // cleared only once the pitch is chosen
  EXPECT_EQ(s.playResult, 7.0f);

  // Run second on purpose: swingFlag was still 1 just above, so its drop to 0 belongs to this
  // call. The foul mark is not part of the swing and stays.
  ResetSwing(s);
  EXPECT_EQ(s.swingFlag, 0);
  EXPECT_EQ(s.contactFlag, 0.0f);
  EXPECT_EQ(s.foulFlag, 1.0f);
}

}  // namespace
}  // namespace korvex
