// A pitch that was not hit: the call on the count, the rare event or steal
// that may follow it, the walk, the strikeout, and the booking of them all.
#include <algorithm>
#include <array>
#include <string>

#include "atbat/base_advances.h"
#include "atbat/own.h"
#include "resolve/resolve.h"
#include "running/running.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

// One ball or strike in 150 that leaves the count short brings a pitch event
// with runners on, three in 150 a steal attempt with fewer than two outs.
constexpr int kEventRange = 150;
constexpr int kPitchEventRoll = 57;
constexpr std::array<int, 3> kStealRolls{86, 103, 140};

void EventChance(Game& g) {
  const int roll = g.m.Decide(kEventRange);
  if (roll == kPitchEventRoll) {
    if (g.s.baseState != 0) PitchEvent(g);
  } else if (std::find(kStealRolls.begin(), kStealRolls.end(), roll) != kStealRolls.end()) {
    if (FewerThanTwoOuts(g.s)) AttemptSteal(g);
  }
}

// The call goes on the count. Ball three, ball four and strike three are
// booked as they are; only a pitch that leaves the count short may bring
// more, and a wild pitch shows only then.
void CountThePitch(Game& g) {
  GameState& s = g.s;
  if (s.pitchCall == kBallCall) {
    s.balls += 1;
    if (s.balls > 2) return;
    if (s.wildPitchFlag == 1) {
      PitchEvent(g);
      return;
    }
  } else if (s.pitchCall == kStrikeCall) {
    s.strikes += 1;
    if (s.strikes > 2) return;
  } else {
    return;  // no call yet: the first pitch of a game
  }
  EventChance(g);
}

void ShowTheBooking(Game& g) {
  g.s.playOver = 1;
  AnnouncePlay(g);
  ShowBaseState(g);
  UpdateScoreboard(g);
  UpdateLineScore(g);
}

// Where the cycle goes once a called pitch or a running play is on the board.
Next AfterTheBooking(Game& g) {
  if (auto leave = LeaveOrRestart(g)) return *leave;
  if (g.s.pickoffPlay > 0) return Next::PitchStart;
  if (g.s.balls >= 4) return Walk(g);
  if (g.s.strikes >= 3) return Strikeout(g);
  return Next::PitchStartChecked;
}

// A walk or a strikeout goes on the batting side's sheet and the line score.
void BookTheBatter(Game& g, ScoreboardSite site) {
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(site);
  UpdateScoreboard(g);
  UpdateLineScore(g);
}

// After a walk or a strikeout, a moment's pause, then the next batter up
// unless the player leaves; `ended` is the tally that told the board why.
Next NextBatterUp(Game& g, float& ended) {
  g.s.playOver = 1;
  g.m.Sleep(1);
  if (auto leave = LeaveOrRestart(g)) return *leave;
  ended = 0;
  g.s.nextBatter = 0;
  return Next::PitchStart;
}

}  // namespace

std::optional<Next> LeaveOrRestart(Game& g) {
  if (g.s.quitRequested > 0) {
    EndProgram(g);
    return Next::Quit;
  }
  if (g.s.replayRequested == 1) return Next::Restart;
  return std::nullopt;
}

Next BookCalledPitch(Game& g) {
  // Mend: a game ended by a pick-off ends once (docs/fidelity.md)
  // A pick-off for the third out books itself, and that can end the game
  // inside the throw with the final screen already answered: the game ends
  // once, on that answer, without booking the throw a second time.
  if (g.s.pickoffPlay > 0) {
    if (auto leave = LeaveOrRestart(g)) return *leave;
  }
  if (g.s.pickoffPlay <= 0) CountThePitch(g);
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::Called);
  ShowTheBooking(g);
  ResetAfterCalledPitch(g.s);
  return AfterTheBooking(g);
}

Next BookRunningPlay(Game& g) {
  g.s.balls += 1;  // the pitch the runner broke on was a ball
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::StealHome);
  ShowTheBooking(g);
  return AfterTheBooking(g);
}

Next Walk(Game& g) {
  GameState& s = g.s;
  PlayBegins(g.obs, s, PlayKind::Walk);
  s.atBatWalk += 1;
  s.balls = 0;
  s.strikes = 0;
  AwardWalk(g);
  s.nextBatter = 1;
  AnnouncePlay(g);
  ShowBaseState(g);
  BookTheBatter(g, ScoreboardSite::Walk);
  return NextBatterUp(g, s.atBatWalk);
}

void AwardWalk(Game& g) {
  layout::BlankMessageLine(g.m.screen);
  g.m.screen.SetForeground(colour::kWhite);
  ShowMessage(g, "Base on balls            ");
  g.m.Sleep(4);
  AdvanceRunners(g.s, kForcedAdvance);
}

Next Strikeout(Game& g) {
  GameState& s = g.s;
  PlayBegins(g.obs, s, PlayKind::Strikeout);
  layout::BlankMessageLine(g.m.screen);
  g.m.screen.SetColors(colour::kWhite, colour::kBlack, g.m.screen.border());
  ShowMessage(g, "Strikeout                ");
  s.atBatStrikeout += 1;
  s.balls = 0;
  s.strikes = 0;
  s.outsCode += 1;
  s.nextBatter = 1;
  BookTheBatter(g, ScoreboardSite::Strikeout);
  ShowBaseState(g);
  return NextBatterUp(g, s.atBatStrikeout);
}

}  // namespace korvex
