// The swing: the space bar, whether the bat meets the ball, and what the
// batter does with a ball he hits.
#include <array>
#include <cmath>

#include "atbat/own.h"
#include "platform/keyboard.h"
#include "resolve/resolve.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/swing_traps.h"

namespace korvex {

void BindSwingTraps(Game& g, const float& x) {
  const float* ball = &x;
  for (const SwingTrap& t : kSwingTraps) {
    g.m.keyboard.SetTrapHandler(t.number, [&g, ball] { SwingHandler(g, *ball); });
  }
}

void SwingHandler(Game& g, double x) {
  GameState& s = g.s;
  if (s.swingFlag == 0) {
    if (g.obs.onSwing) g.obs.onSwing(x);
    if (InHittingWindow(x)) {
      g.m.Tone(1200, 2);
      s.swingFlag = 1;
      s.contactFlag = 1;
    } else {
      g.m.Tone(150, 3);
      s.swingFlag = 1;
      s.contactFlag = 0;
      EraseBatter(g, BatterPose::Stance);
      DrawBatter(g, BatterPose::Miss, static_cast<int>(s.batterColor));
    }
  }
  // One swing a pitch: later presses wait in the held traps and find the swing taken.
  HoldSwingTraps(g);
}

Next ResolveContact(Game& g) {
  GameState& s = g.s;
  PlayBegins(g.obs, s, PlayKind::BattedBall);
  EraseBatter(g, BatterPose::Stance);
  DrawBatter(g, BatterPose::Contact, static_cast<int>(s.batterColor));
  DrawSwingCaption(g, colour::kGreen);  // painted over in the grass colour
  DispatchPlay(g);
  EraseBatter(g, BatterPose::Contact);
  DrawBatter(g, BatterPose::Stance, static_cast<int>(s.batterColor));

  CountFoulStrike(g);
  AnnouncePlay(g);
  ShowBaseState(g);
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::Contact);
  UpdateScoreboard(g);
  UpdateLineScore(g);
  if (auto leave = LeaveOrRestart(g)) return *leave;

  const bool curved = s.pitchKind <= 10;
  ResetAfterBattedBall(s);
  if (curved) s.pitchDelay = 0;
  // Both swing flags stay up, so the play reset that follows sends the
  // flow on to the next pitch.
  return Next::PlayResetThenPitchStart;
}

}  // namespace korvex
