#include "shell/game_state.h"

namespace korvex {

namespace {

constexpr float kReleaseX = 104;  // the pitcher's hand on the mound
constexpr float kLevelGround = 15;

// The flight of the next ball starts plain: no path, no mark.
void ResetFlightStart(GameState& s) {
  s.flightMinX = 1;
  s.markKind = 0;
  s.flightMode = 0;
  s.hopVariant = 0;
}

// Every number the last batted ball's trajectory, path and variant left
// behind, so that the next trajectory writes only what it needs. The fields
// the pitch shares with the free flight (angle, speed, time, ball position,
// the colour under the ball) are left alone: the next pitch sets them again.
void ClearFlightWorkingFields(GameState& s) {
  s.flightMode = 0;
  s.flightMinX = 0;
  s.flightStopX = 0;
  s.flightStopRow = 0;
  s.speedPause = 0;
  s.markKind = 0;

  s.hopVariant = 0;
  s.hopStepX = s.hopMidDX = s.hopMidDY = s.hopStepRow = s.hopEndRow = 0;
  s.hopMidX = 0;
  s.bounceCount = s.bounceStepX = s.bounceStepRow = 0;
  s.bounceX = s.bounceY = 0;
  s.rollEndX = s.rollRise = 0;
  s.creepEndX = s.creepRise = s.creepY = 0;
  s.arcCenterX = s.arcCenterY = s.arcRadiusX = s.arcRadiusY = 0;
  s.arcStart = s.arcStart2 = 0;
  s.arcEnd = s.arcEnd2 = 0;
  s.linerX = s.linerEndX = 0;
  s.linerY = s.linerRise = s.linerStepX = s.linerRiseGain = 0;
  s.driveX = s.driveEndX = 0;
  s.driveY = s.driveRise = s.driveStepX = s.driveRiseLoss = 0;
  s.skipX = s.skipY = s.skipStepX = s.skipUp = s.skipCount = s.skipDown = 0;
  s.hopperX = s.hopperLowY = s.hopperHighX = s.hopperHighY = s.hopperEndX = 0;
  s.zigX = s.zigY = s.zigX2 = s.zigY2 = s.zigEndRow = 0;
  s.zigOutDX = s.zigOutRise = s.zigBackDX = s.zigBackRise = 0;

  s.homeRunFlag = 0;
  s.errorDeepFlag = 0;
  s.buntShown = 0;
  s.triplePlayFlag = 0;
  s.dpPathKind = 0;
  s.runnerOutAtHome = 0;
}

}  // namespace

void ResetProgramStart(GameState& s) { s = GameState{}; }

void ResetNewGame(GameState& s) {
  s.baseState = 0;
  s.inning = 1;
  s.balls = 0;
  s.strikes = 0;
  s.playRuns = 0;
  s.playResult = 0;
  s.outsCode = 0;
  s.visitorRuns = 0;
  s.homeRuns = 0;
  s.visitorLineupSize = 9;
  s.homeLineupSize = 9;
  s.playOver = 0;
  s.replayRequested = 0;
  s.nextBatter = 0;
  s.visitorBatter = 1;
  s.homeBatter = 1;
  s.playErrors = 0;
  s.playHits = 0;
  s.atBatStrikeout = 0;
  s.atBatWalk = 0;
  s.visitorHits = s.homeHits = 0;
  s.visitorErrors = s.homeErrors = 0;
  s.visitorStrikeouts = s.homeStrikeouts = 0;
  s.visitorWalks = s.homeWalks = 0;
  s.halfInningRuns = 0;
  s.delayCount = 0;
  for (int k = 1; k <= 9; ++k) s.inningLabels[k] = static_cast<float>(k);
  s.halfMark = 1;
  s.pickoffPlay = 0;
  s.playResult = 0;


  // The scoreboard's once-a-game caption and the night sky start over too.
  s.labelShown = 0;
  s.nightSky = 0;
}

void ResetNewGameAfterField(GameState& s) {
  s.degreeFactor = 0.0177453f;
  s.sideIndex = 1;
  s.strikes = 0;
  s.balls = 0;
}

void ResetPlay(GameState& s) {
  s.releaseX[1] = kReleaseX;
  for (int x = 1; x <= 640; ++x) s.surfaceHeight[x] = kLevelGround;
}

void ResetAfterBattedBall(GameState& s) {
  ResetPlay(s);
  ClearFlightWorkingFields(s);
  s.playHits = 0;
  s.playErrors = 0;
  s.playRuns = 0;
  s.nextBatter = 0;
  s.runnerNote = 0;
  s.delayCount = 0;
}

void ResetPitchStart(GameState& s) {
  s.playResult = 0;
  s.playHits = 0;
  s.playErrors = 0;
  s.playRuns = 0;
  s.releaseX[1] = kReleaseX;
  ResetFlightStart(s);
  s.delayCount = 0;
  s.nextBatter = 0;
  s.runnerNote = 0;
}

void ResetAfterPitchKey(GameState& s) {
  s.pitchAngleText = "0";
  s.pitchVelocityText = "0";
  s.pitchDrift = 0;
  s.playOver = 0;
  s.pickoffPlay = 0;
  s.skipScoreCheck = 0;
  s.wildPitchFlag = 0;
}

void ResetSwing(GameState& s) {
  s.swingFlag = 0;
  s.contactFlag = 0;
}

void ResetAfterCalledPitch(GameState& s) {
  // The same block as the first half of the pitch start.
  ResetPitchStart(s);
}

}  // namespace korvex
