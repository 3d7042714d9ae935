// The one record of the game. Every part of the game reads and writes it
// directly; it is plain data. Numbers are single precision unless the field is
// one of the game's 16-bit integers; every counter and flag holds
// a whole number and is compared with exact equality.
//
// A fresh record (GameState{}) is the cleared state: every number 0, every
// string empty, every array element 0 or empty. Arrays are sized to their
// highest index + 1 and used from the index the game uses (mostly 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvex {

struct GameState {
  // --- Settings, as typed at start-up. The speeds are kept as text and their
  // numeric value is taken again wherever it is used.
  std::string gameSpeedText;
  std::string pitchSpeedText;
  std::string visitorName;
  std::string homeName;

  // --- Inning, count and bases.
  float inning = 0;
  float outsCode = 0;  // outs, plus 4 in the bottom half; 3 and 7 the third out until the side change
  int16_t balls = 0;
  int16_t strikes = 0;
  int16_t baseState = 0;  // occupied bases as digits: 0, 1, 2, 3, 12, 13, 23, 123
  float halfMark = 0;     // 1 while the visitors bat, 2 while the home team bats
  float halfInningRuns = 0;

  // --- Team totals (errors are charged to the fielding side).
  float visitorRuns = 0, homeRuns = 0;
  float visitorHits = 0, homeHits = 0;
  float visitorErrors = 0, homeErrors = 0;
  float visitorStrikeouts = 0, homeStrikeouts = 0;
  float visitorWalks = 0, homeWalks = 0;

  // --- What the pitch or play being booked adds to the totals.
  float playRuns = 0;
  float playHits = 0;
  float playErrors = 0;
  float atBatWalk = 0;
  float atBatStrikeout = 0;
  float playResult = 0;   // result code of the play, 0 = none
  float runnerNote = 0;   // which runners the announcer moves, 0 = none
  float playOver = 0;     // 1 once the pitch or play is resolved and booked
  float nextBatter = 0;   // 1 when the plate appearance has ended
  float pickoffPlay = 0;  // non-zero when a pick-off took the place of the pitch
  int16_t skipScoreCheck = 0;  // after a running play: the next pitch start skips the scoreboard

  // --- Batting order. Lineups: 1 to 9 the batters, 10 the pitcher; never filled.
  float visitorLineupSize = 0, homeLineupSize = 0;
  int16_t visitorBatter = 0, homeBatter = 0;
  std::array<std::string, 11> visitorLineup{};
  std::array<std::string, 11> homeLineup{};

  // --- The pitch in progress: curved pitches (the same fields carry the free
  // flight of a batted ball) and the straight deliveries.
  float pitchKind = 0;      // 1 to 15
  float deliveryStyle = 0;  // 1 to 3 straight, 4 and 5 curved
  std::string pitchAngleText;     // degrees; "0" means no curved pitch
  std::string pitchVelocityText;  // ten times the velocity
  float pitchAngle = 0, pitchSpeed = 0;
  float pitchVX = 0, pitchVY = 0;
  float pitchStartX = 0, pitchStartHeight = 0;
  float pitchTime = 0;
  float pitchDrift = 0;
  float ballX = 0, ballHeight = 0;
  float straightX = 0, straightY = 0;    // deliveries 1 and 3
  float straight2X = 0, straight2Y = 0;  // delivery 2
  float straightStepX = 0, straightStepY = 0;
  float straight2StepX = 0, straight2StepY = 0;
  float changeOfPaceX = 0, changeOfPaceDelay = 0;  // delivery 3
  float pitchDelay = 0;  // busy-wait per pitch step, from the pitching speed
  float pixelUnderBall = 0;
  float wildPitchFlag = 0;
  std::string pitchCall;  // "BALL  " or "STRIKE"; empty before the first pitch
  float pitchRoll = 0, pitchRollRange = 0;  // the pitch-table row rolled, and the table's size

  // --- The swing.
  int16_t swingFlag = 0;  // 1 once the batter has swung at this pitch
  float contactFlag = 0;  // 1 when the swing met the ball
  float foulFlag = 0;     // 1 when the last pitch was hit foul

  // --- Ground under the pitch and the batted ball.
  std::array<float, 3> releaseX{};         // element 1: release x
  std::array<float, 641> surfaceHeight{};  // a height per screen column, 1 to 640
  float sideIndex = 0;                     // index into releaseX, always 1
  float degreeFactor = 0;                  // turns degrees into the sine and cosine argument

  // --- Display and control.
  float batterColor = 0;   // 11 while the visitors bat, 15 while the home team bats
  float fielderColor = 0;  // the other of 11 and 15
  int16_t delayCount = 0;  // busy-wait per animation step, from the game speed
  float speedPause = 0;    // second wait of each paced step of a free flight
  float quitRequested = 0;
  float replayRequested = 0;
  std::array<float, 10> inningLabels{};  // 1 to 9: the line-score header

  // --- Play resolution and the announcer.
  float playRoll = 0, playRollRange = 0;  // the play number rolled, and the procedure's range
  float runnerOutAtHome = 0;  // a runner from third thrown out at the plate on a fly
  float announcerDelay = 0;   // runner-dot wait, kept from one announcement to the next
  float homeRunFlag = 0;      // 1 after a home run, 123 with the bases loaded
  float errorDeepFlag = 0;    // 1 when the misplayed ball went deep
  int16_t buntShown = 0;      // 1 when the bunt caption is already on the message line
  float triplePlayFlag = 0;
  float dpPathKind = 0;       // path of the last double play: 1 hop, 2 creeper

  // --- Trajectory of the batted ball. Free flights:
  float flightMode = 0;  // path kind 0 to 15
  float flightMinX = 0, flightStopX = 0;  // the paced stretch lies between them
  float flightStopRow = 0;                // the row that ends the tail of the flight
  // Mode 3, the hopping ground ball (variant 1) and the bouncer (variant 2):
  float hopVariant = 0;
  float hopStepX = 0, hopMidDX = 0, hopMidDY = 0, hopStepRow = 0, hopEndRow = 0;
  float hopMidX = 0;  // x of the last mid-step dot
  float bounceCount = 0, bounceStepX = 0, bounceStepRow = 0;
  float bounceX = 0, bounceY = 0;
  // Mode 4, the roller, and mode 5, the creeper:
  float rollEndX = 0, rollRise = 0;
  float creepEndX = 0, creepRise = 0;
  float creepY = 0;
  // Modes 9 and 10, the arcs:
  float arcCenterX = 0, arcCenterY = 0, arcRadiusX = 0, arcRadiusY = 0;
  int16_t arcStart = 0, arcStart2 = 0;  // whole radians
  float arcEnd = 0, arcEnd2 = 0;
  // Mode 11, the liner, and mode 12, the drive:
  int16_t linerX = 0, linerEndX = 0;
  float linerY = 0, linerRise = 0, linerStepX = 0, linerRiseGain = 0;
  int16_t driveX = 0, driveEndX = 0;
  float driveY = 0, driveRise = 0, driveStepX = 0, driveRiseLoss = 0;
  // Mode 13, the skipper, mode 14, the hopper, mode 15, the zigzag:
  float skipX = 0, skipY = 0, skipStepX = 0, skipUp = 0, skipCount = 0, skipDown = 0;
  float hopperX = 0, hopperLowY = 0, hopperHighX = 0, hopperHighY = 0, hopperEndX = 0;
  float zigX = 0, zigY = 0, zigX2 = 0, zigY2 = 0, zigEndRow = 0;
  float zigOutDX = 0, zigOutRise = 0, zigBackDX = 0, zigBackRise = 0;

  // --- Field marks.
  float markKind = 0;  // 1 hit, 2 out, 3 error, 5 foul, 6 double play, 7 home run, 8 triple play
  float markX = 0, markY = 0;  // start of an error scribble

  // --- Pick-off throws.
  float throwX = 0, throwStartY = 0;
  float throwDelay = 0;  // busy-wait per throw step, from the game speed
  float pickoffRoll = 0;

  // --- Scoreboard.
  // Runs per inning: [0] the visitors, [1] the home team; cells 1 to 9 for the
  // innings, cell 10 shared by every inning after the ninth.
  std::array<std::array<float, 11>, 2> lineScore{};
  float labelShown = 0;  // 1 once the two-line caption has been shown this game
  // 1 once the game has gone past the twelfth inning. Nothing draws from it:
  // the sky stays as it is however long the game goes.
  float nightSky = 0;
};

// What outsCode says: the outs plus 4 in the bottom half; 3 and 7 are the
// third out of a half until the next scoreboard update turns it over.
inline bool VisitorsBatting(const GameState& s) { return s.outsCode <= 3; }
inline bool TopHalfInProgress(const GameState& s) {
  return s.outsCode == 0 || s.outsCode == 1 || s.outsCode == 2;
}
inline bool BottomHalfInProgress(const GameState& s) {
  return s.outsCode == 4 || s.outsCode == 5 || s.outsCode == 6;
}
inline bool NoOuts(const GameState& s) { return s.outsCode == 0 || s.outsCode == 4; }
inline bool OneOut(const GameState& s) { return s.outsCode == 1 || s.outsCode == 5; }
inline bool TwoOuts(const GameState& s) { return s.outsCode == 2 || s.outsCode == 6; }
inline bool FewerThanTwoOuts(const GameState& s) { return NoOuts(s) || OneOut(s); }
inline bool ThirdOut(const GameState& s) { return s.outsCode == 3 || s.outsCode == 7; }

// The reset groups, each applied as one block at its moment of the game.

// Launch and every restart: everything cleared, the arrays created empty.
void ResetProgramStart(GameState& s);
// A new game, once the settings are typed: count, bases, totals, batting
// order, inning labels and the print templates.
void ResetNewGame(GameState& s);
// The rest of the new game, applied after the field has been drawn.
void ResetNewGameAfterField(GameState& s);
// The play reset, before the first pitch of a game and after every batted
// ball: the ground under the pitch back to level.
void ResetPlay(GameState& s);
// The play reset after a batted ball: ResetPlay, the play's accumulators and
// every working field the ball's flight left behind.
void ResetAfterBattedBall(GameState& s);
// First half of the pitch start, before the pre-pitch wait.
void ResetPitchStart(GameState& s);
// After the player has pressed P: the curved pitch and the pitch's flags.
void ResetAfterPitchKey(GameState& s);
// Once the pitch is chosen, before the ball leaves the pitcher's hand.
void ResetSwing(GameState& s);
// After a called pitch has been booked.
void ResetAfterCalledPitch(GameState& s);

}  // namespace korvex
