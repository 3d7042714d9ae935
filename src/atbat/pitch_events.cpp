// Pitch events: a wild pitch, a passed ball, a hit batter or a balk. Each is
// lettered near home plate, named on the message line, and moves the runners.
#include <span>
#include <string_view>

#include "atbat/atbat.h"
#include "atbat/base_advances.h"
#include "scoreboard/layout.h"
#include "shell/game.h"

namespace korvex {
namespace {

struct PitchEventKind {
  double x, y;                 // start of the lettering
  std::string_view lettering;  // turtle string
  std::string_view message;
  double pause;                // seconds the lettering stays
  std::span<const BaseAdvance> advance;
};

constexpr PitchEventKind kPassedBall{
    22, 188, "U6 R5 F1 D1 G1 L5 BD3 BR11 U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5",
    "Passed ball             ", 3, kEveryRunnerUp};
constexpr PitchEventKind kWildPitch{
    22, 188, "BU1 U5 BD5 F1 R2 E1 U5 BD5 F1 R2 E1 U5 BD6 BR5 U6 R5 F1 D1 G1 L5",
    "Wild pitch               ", 3, kEveryRunnerUp};
constexpr PitchEventKind kHitByPitch{
    23, 187, "U6 BD3 R5 U3 BD3 D3 BR5 U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5 BR11 U6 R5 F1 D1 G1 L5 BD3",
    "Batter hit by pitch      ", 3, kForcedAdvance};
constexpr PitchEventKind kBalk{
    22, 187, " U6 R5 F1 D1 G1 L5 BR5 F1 D1 G1 L5",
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

void PrintMessage(Game& g, std::string_view text) {
  g.m.screen.Locate(layout::kMessageLine.row, layout::kMessageLine.col);
  g.m.screen.PrintText(text);
}

}  // namespace

void PitchEvent(Game& g) {
  const PitchEventKind* event = WhichEvent(g);
  if (event == nullptr) return;
  Screen& screen = g.m.screen;
  const int under = screen.ColourAt(event->x, event->y);
  screen.Plot(event->x, event->y);
  screen.Turtle(event->lettering);
  PrintMessage(g, event->message);
  g.m.Sleep(event->pause);
  // The same letters again in the colour that was under them rub them out.
  screen.Plot(event->x, event->y, under);
  screen.Turtle(event->lettering);
  if (event == &kBalk) {
    PrintMessage(g, kBalkFollowUp);
    g.m.Sleep(kBalkFollowUpPause);
  }
  AdvanceRunners(g.s, event->advance);
}

}  // namespace korvex
