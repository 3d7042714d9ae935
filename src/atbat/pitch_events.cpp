// Pitch events: a wild pitch, a passed ball, a hit batter or a balk. Each is
// lettered near home plate, named on the message line, and moves the runners.
#include <span>
#include <string_view>

#include "art/figures.h"
#include "atbat/base_advances.h"
#include "atbat/own.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct PitchEventKind {
  PlayKind play;
  double x, y;                 // start of the lettering
  std::string_view lettering;  // turtle string
  std::string_view message;
  double pause;                // seconds the lettering stays
  std::span<const BaseAdvance> advance;
};

constexpr PitchEventKind kPassedBall{
    PlayKind::PassedBall, 22, 188, PASSED_BALL_LETTERS,
    "Passed ball             ", 3, kEveryRunnerUp};
constexpr PitchEventKind kWildPitch{
    PlayKind::WildPitch, 22, 188, WILD_PITCH_LETTERS,
    "Wild pitch               ", 3, kEveryRunnerUp};
constexpr PitchEventKind kHitByPitch{
    PlayKind::HitByPitch, 23, 187, HIT_BY_PITCH_LETTERS,
    "Batter hit by pitch      ", 3, kForcedAdvance};
constexpr PitchEventKind kBalk{
    PlayKind::Balk, 22, 187, BALK_LETTERS,
    "Balk called on pitcher  ", 3, kLeadRunnerUp};
constexpr std::string_view kBalkFollowUp = "Lead runner moves up    ";
constexpr double kBalkFollowUpPause = 2;

// Which event it is. A pitch that got away on a strike can only be the
// catcher's fault; on a ball it may be anything, but a balk needs a runner.
const PitchEventKind* WhichEvent(Game& g) {
  if (g.s.wildPitchFlag == 1) return &kWildPitch;
  if (g.s.pitchCall != kBallCall) return &kPassedBall;
  switch (g.m.Decide(3)) {
    case 1: return &kPassedBall;
    case 2: return &kHitByPitch;
    default: return g.s.baseState != 0 ? &kBalk : nullptr;
  }
}

}  // namespace

void PitchEvent(Game& g) {
  const PitchEventKind* event = WhichEvent(g);
  if (event == nullptr) return;
  PlayBegins(g.obs, g.s, event->play);
  Screen& screen = g.m.screen;
  const int under = screen.ColourAt(event->x, event->y);
  screen.Plot(event->x, event->y);
  screen.Turtle(event->lettering);
  ShowMessage(g, event->message);
  g.m.Sleep(event->pause);
  // The same letters again in the colour that was under them rub them out.
  screen.Plot(event->x, event->y, under);
  screen.Turtle(event->lettering);
  if (event == &kBalk) {
    ShowMessage(g, kBalkFollowUp);
    g.m.Sleep(kBalkFollowUpPause);
  }
  AdvanceRunners(g.s, event->advance);
}

}  // namespace korvex
