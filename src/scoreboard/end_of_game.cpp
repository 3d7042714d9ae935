// The end of the game: the final score, the ninth-inning cells, the
// no-hitter bulletin and the offer of another game.
#include <algorithm>
#include <string>
#include <string_view>

#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"
#include "shell/swing_traps.h"

namespace korvex {
namespace {

using layout::PrintAt;

constexpr int kNinthCellColumn = layout::LineScoreColumn(9);
constexpr int kBoxColour = colour::kLightRed;

constexpr std::string_view kVisitorsHitlessBulletin = "BULLETIN! A NO-HITTER WAS THROWN BY THE ";
constexpr std::string_view kHomeHitlessBulletin = "BULLETIN!  A NO-HITTER WAS THROWN BY THE ";
constexpr std::string_view kBulletinEnd = " PITCHER";

struct PromptLine {
  layout::TextPos at;
  std::string_view text;
};
constexpr PromptLine kPrompt[] = {
    {{15, 40}, "Type Y To Play Another Game"},
    {{16, 40}, "  or Press Any Other Key   "},
    {{17, 40}, "To Exit Korvex Baseball"},
};

void PrintNinthCell(Game& g, int team) {
  layout::SetTextColours(g.m.screen, colour::kWhite);
  layout::PrintUsingAt(g.m.screen, {layout::TeamRow(team == 1), kNinthCellColumn},
                       layout::kLineScoreTemplate, {g.s.lineScore[team][9]});
}

void SettleNinthInning(Game& g) {
  const GameState& s = g.s;
  if (s.homeRuns > s.visitorRuns && s.outsCode == 3) {
    // The home team led after the top of the ninth: its ninth stays empty.
    PrintNinthCell(g, 0);
    PrintAt(g.m.screen, {layout::kHomeRow, kNinthCellColumn}, "  ");
  } else if (s.halfInningRuns > 0 && s.homeRuns > s.visitorRuns) {
    // The winning runs in the last at-bat.
    PrintNinthCell(g, 1);
    g.m.Sleep(1);
    PrintNinthCell(g, 1);
  } else {
    PrintNinthCell(g, 1);
  }
}

void PrintBulletin(Game& g, std::string_view opening, const std::string& team) {
  Screen& screen = g.m.screen;
  layout::SetTextColours(screen, layout::kBulletinColour);
  // Mend: line input stays on its row (docs/fidelity.md)
  // A long name is cut so that the bulletin ends on its own row.
  const std::size_t room = static_cast<std::size_t>(screen.textColumns() - layout::kBulletin.col + 1);
  const std::size_t nameRoom = room - std::min(room, opening.size() + kBulletinEnd.size());
  PrintAt(screen, layout::kBulletin,
          std::string(opening) + team.substr(0, nameRoom) + std::string(kBulletinEnd));
}

void AnnounceNoHitter(Game& g) {
  Screen& screen = g.m.screen;
  if (g.s.visitorHits == 0) {
    g.m.Sleep(5);
    layout::PrintBlanksAt(screen, layout::kBulletinBlank, layout::kBulletinBlanks);
    PrintBulletin(g, kVisitorsHitlessBulletin, g.s.homeName);
  } else if (g.s.homeHits == 0) {
    layout::PrintBlanksAt(screen, layout::kBulletinBlank, layout::kBulletinBlanks);
    g.m.Sleep(5);
    PrintBulletin(g, kHomeHitlessBulletin, g.s.visitorName);
  }
}

}  // namespace

void FinishGame(Game& g) {
  GameState& s = g.s;
  Screen& screen = g.m.screen;

  g.m.Sleep(1);
  layout::PrintBlanksAt(screen, layout::kMessageLine, layout::kEndOfGameBlanks);
  screen.Line(layout::kDividerX, layout::kBoardBottom, layout::kDividerX, 0,
              layout::kDividerColour);
  layout::SetTextColours(screen, layout::kFinalScoreColour);
  PrintAt(screen, layout::kFinalScore, layout::kFinalScoreText);
  layout::SetTextColours(screen, layout::kTextColour);

  UpdateLineScore(g);
  if (s.inning <= 9) SettleNinthInning(g);
  AnnounceNoHitter(g);

  layout::SetTextColours(screen, layout::kTextColour);
  PrintTeamRow(g, false);
  PrintTeamRow(g, true);
  g.m.Sleep(1);

  screen.Line(300, 110, 540, 138, kBoxColour, LineKind::Box);
  screen.Fill(400, 125, 0, kBoxColour);
  layout::SetTextColours(screen, colour::kWhite);
  for (const PromptLine& line : kPrompt) PrintAt(screen, line.at, line.text);

  // Any key but Y leaves, an extended key (no character) too. A game that
  // ends on a batted ball leaves the swing traps held, and a held trap would
  // swallow the space bar; the question is no swing, so they go off first.
  SwingTrapsOff(g);
  // Mend: the end-of-game question waits for its own answer (docs/fidelity.md)
  // A key typed during the last play or the final screen answers nothing.
  g.m.FlushKeys();
  if (g.obs.onGameOver) g.obs.onGameOver();
  const Key key = g.m.ReadKey(WaitKind::YesNo);
  if (key.ch == 'Y' || key.ch == 'y') {
    s.replayRequested += 1;
  } else {
    s.quitRequested = 1;
  }
}

}  // namespace korvex
