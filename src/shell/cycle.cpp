#include "shell/own.h"

#include <string_view>

#include "atbat/atbat.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/swing_traps.h"

namespace korvex {

namespace {

// The crowd's tunes at a pitch start with the bases loaded, one for each side.
constexpr std::string_view kVisitorsLoadedTune = "T150 L4 O3 B F# G# A#. B F# G# A#.";
constexpr std::string_view kHomeLoadedTune = "T255 L4 O3 D D D. O2 B A O3 D D D..";

void PlayBasesLoadedTune(Game& g) {
  if (g.s.baseState != 123) return;
  g.m.PlayMusic("MB");
  g.m.PlayMusic(VisitorsBatting(g.s) ? kVisitorsLoadedTune : kHomeLoadedTune);
}

CycleSteps GameSteps() {
  return {StartProgram, PitchStartChecked, PitchStart, PlayReset, Restart};
}

}  // namespace

Next PitchStartChecked(Game& g) {
  if (g.s.skipScoreCheck <= 0) {
    if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::CheckedStart);
    UpdateScoreboard(g);
    // Mend: a game finished at a pitch start goes by its answer (docs/fidelity.md)
    // Should this refresh finish the game, the answer to the prompt is
    // honoured here rather than pitching on into a finished game.
    if (auto leave = LeaveOrRestart(g)) return *leave;
  }
  UpdateLineScore(g);
  return PitchStart(g);
}

Next PitchStart(Game& g) {
  ResetPitchStart(g.s);
  PlayBasesLoadedTune(g);
  return PrePitchWait(g);
}

Next PlayReset(Game& g) {
  ResetPlay(g.s);
  if (g.s.swingFlag == 1 && g.s.contactFlag == 1) {
    // The ball was hit and its play is booked: on to the next pitch.
    g.s.foulFlag = 0;
    g.s.nextBatter = 0;
    HoldSwingTraps(g);
    return Next::PitchStart;
  }
  // Nothing hit (the first pitch of a game): the pitch ends as any pitch
  // not hit does, with its call booked, here an empty one.
  return EndOfPitch(g);
}

void Restart(Game& g) {
  Screen& screen = g.m.screen;
  screen.ClearScreen();
  screen.SetMode(Mode::Text80);
  screen.SetColors(colour::kYellow, colour::kGreen, colour::kGreen);
  screen.ClearScreen();
  g.s.swingFlag = 0;
  g.s.contactFlag = 0;
  g.s.balls = 0;
  g.s.strikes = 0;
  g.s.pitchCall.clear();
  // Keys typed after the answer to the last game's question skip no page of
  // the next one; a key pressed while the title page is drawn still answers it.
  g.m.FlushKeys();
}

Next RunCycle(Game& g, Next next, const CycleSteps& steps) {
  for (;;) {
    switch (next) {
      case Next::PitchStartChecked:
        next = steps.pitchStartChecked(g);
        break;
      case Next::PitchStart:
        next = steps.pitchStart(g);
        break;
      case Next::PlayResetThenPitchStart:
        next = steps.playReset(g);
        break;
      case Next::Restart:
      case Next::Quit:
        return next;
    }
  }
}

void RunProgram(Game& g, const CycleSteps& steps) {
  Next next = steps.startProgram(g);
  for (;;) {
    next = RunCycle(g, next, steps);
    if (next == Next::Quit) return;
    steps.restart(g);
    next = steps.startProgram(g);
  }
}

Next RunCycle(Game& g, Next next) { return RunCycle(g, next, GameSteps()); }

void RunProgram(Game& g) { RunProgram(g, GameSteps()); }

}  // namespace korvex
