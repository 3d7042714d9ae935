// Before every pitch the game waits for the player: P pitches, S changes the
// speeds, H shows which keys there are, Q leaves the game.
#include <algorithm>
#include <cctype>
#include <string>

#include "atbat/own.h"
#include "flight/flight.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

constexpr std::string_view kHelpLine = "S=Change Speeds, Q=Exit, P=Pitch           ";

enum class Choice { Pitch, Quit, ChangeSpeeds, Help, Nothing };

Choice ChoiceOf(const Key& key) {
  switch (std::toupper(static_cast<unsigned char>(key.ch))) {
    case 'P': return Choice::Pitch;
    case 'Q': return Choice::Quit;
    case 'S': return Choice::ChangeSpeeds;
    case 'H': return Choice::Help;
    default: return Choice::Nothing;
  }
}

// The field edge under the scoreboard, the batter at the plate, the caption asking for P.
void SetTheScene(Game& g) {
  Screen& screen = g.m.screen;
  screen.Line(0, 49, 639, 49, colour::kDarkGrey);
  screen.Line(layout::kDividerX, 49, layout::kDividerX, 0, layout::kDividerColour);
  const bool homeBats = BottomHalfInProgress(g.s);
  g.s.batterColor = homeBats ? colour::kWhite : colour::kLightCyan;
  DrawBatter(g, BatterPose::Stance, static_cast<int>(g.s.batterColor));
  screen.SetColors(colour::kWhite, colour::kBlack, screen.border());
  DrawSwingCaption(g, colour::kGreen);
  DrawPitchCaption(g, colour::kWhite);
}

// --- the change-speeds dialog, on the scoreboard

constexpr std::string_view kNewGameSpeedPrompt = "Select New Game Speed (1 - 20) ";
constexpr std::string_view kNewPitchSpeedPrompt = "Select New Pitching Speed (1 - 20) ";

void ClearTheBoard(Game& g) {
  for (int row = layout::kBoardTopRow; row <= layout::kBoardBottomRow; ++row) {
    layout::PrintBlanksAt(g.m.screen, {row, layout::kSpeedDialogColumn}, layout::kSpeedDialogBlanks);
  }
}

std::string AskOnTheBoard(Game& g, layout::TextPos at, std::string_view prompt, const LineQuestion& question) {
  g.m.screen.Locate(at.row, at.col);
  // Mend: line input stays on its row (docs/fidelity.md)
  // Typing stays within the part of the board the dialog clears again.
  const int clearedEnd = layout::kSpeedDialogColumn + layout::kSpeedDialogBlanks;
  const int room = clearedEnd - (at.col + static_cast<int>(prompt.size()));
  return g.m.InputLine(prompt, static_cast<std::size_t>(std::max(room, 0)), question);
}

}  // namespace

void ChangeSpeedsDialog(Game& g) {
  for (;;) {
    ClearTheBoard(g);
    g.s.gameSpeedText = AskOnTheBoard(g, layout::kGameSpeedPrompt, kNewGameSpeedPrompt, kGameSpeedQuestion);
    if (SpeedAccepted(g.s.gameSpeedText)) break;
    g.m.Beep();
  }
  for (;;) {
    ClearTheBoard(g);
    g.s.pitchSpeedText = AskOnTheBoard(g, layout::kPitchSpeedPrompt, kNewPitchSpeedPrompt, kPitchSpeedQuestion);
    if (SpeedAccepted(g.s.pitchSpeedText)) break;
    g.m.Beep();
  }
  ClearTheBoard(g);

  Screen& screen = g.m.screen;
  screen.Line(layout::kDividerX, layout::kBoardBottom, layout::kDividerX, 0, layout::kDividerColour);
  layout::SetTextColours(screen, layout::kTextColour);
  RedrawBoardHeader(g);
  ShowBaseState(g);
  if (g.obs.onScoreboardSite) g.obs.onScoreboardSite(ScoreboardSite::Speeds);
  UpdateScoreboard(g);
  UpdateLineScore(g);
}

Next PrePitchWait(Game& g) {
  for (;;) {
    SetTheScene(g);
    bool helpShown = false;
    Choice choice = Choice::Nothing;
    while (choice == Choice::Nothing) {
      choice = ChoiceOf(g.m.ReadKey(WaitKind::Keys));
      if (choice == Choice::Help) {
        // Once the help line is up, H has nothing more to show.
        if (!helpShown) layout::PrintAt(g.m.screen, layout::kMessageLine, kHelpLine);
        helpShown = true;
        choice = Choice::Nothing;
      }
    }
    switch (choice) {
      case Choice::Pitch:
        // The name fields under BATTER and PITCHER give way to the pitch.
        layout::PrintBlanksAt(g.m.screen, layout::kCaptionLine1, layout::kCaptionLine1Blanks);
        layout::PrintBlanksAt(g.m.screen, layout::kCaptionLine2, layout::kCaptionLine2Blanks);
        PitcherWindup(g);
        return DeliverPitch(g);
      case Choice::Quit:
        EndProgram(g);
        return Next::Quit;
      default:
        ChangeSpeedsDialog(g);
        break;
    }
  }
}

}  // namespace korvex
