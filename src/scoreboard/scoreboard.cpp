// The scoreboard update after every booked pitch or play: the totals, the
// batting order, the count and the outs, and the changes of sides.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"

namespace korvex {
namespace {

using layout::PrintAt;
using layout::PrintBlanksAt;
using layout::PrintUsingAt;

// The caption under BATTER and PITCHER, shown once a game until the name
// fields cover it: both lines fit under the name fields, and the second is
// short enough for the blanking before each pitch to take it away whole.
constexpr std::string_view kCaptionLine1 = "Space=Swing";
constexpr std::string_view kCaptionLine2 = "P=Pitch";
constexpr int kCaptionColour = layout::kCaptionColour;

constexpr int kLineupPitcher = 10;

// Stores a sum into a 16-bit field as the PC does: rounded half to even.
int16_t ToInt16(float v) { return static_cast<int16_t>(std::nearbyint(v)); }

// A name of the lineup; a place outside it reads as no name.
const std::string& LineupName(const std::array<std::string, 11>& lineup, int place) {
  static const std::string kNoName;
  return place >= 0 && place < static_cast<int>(lineup.size()) ? lineup[place] : kNoName;
}

void PrintName(Game& g, layout::TextPos at, const std::string& name) {
  PrintUsingAt(g.m.screen, at, layout::kPlayerNameTemplate, {name});
}

void PrintBallsAndStrikes(Game& g) {
  PrintUsingAt(g.m.screen, layout::kBalls, layout::kBallsTemplate, {int{g.s.balls}});
  PrintUsingAt(g.m.screen, layout::kStrikes, layout::kStrikesTemplate, {int{g.s.strikes}});
}

void PrintOuts(Game& g) {
  PrintUsingAt(g.m.screen, layout::kOuts, layout::kOutsTemplate, {g.s.outsCode});
}

void PrintInningHeader(Game& g) {
  const auto& labels = g.s.inningLabels;
  PrintUsingAt(g.m.screen, layout::kInningNumbers, layout::kInningNumbersTemplate,
               {labels[1], labels[2], labels[3], labels[4], labels[5], labels[6], labels[7],
                labels[8], labels[9]});
}

// The labels that stay on the board; the header is reprinted while a pitch
// is still open in the first nine innings.
void PrintFixedLabels(Game& g) {
  GameState& s = g.s;
  Screen& screen = g.m.screen;
  if (s.inning <= 9 && s.playOver == 1) return;
  if (s.inning <= 9 && s.playOver == 0) {
    PrintInningHeader(g);
    PrintAt(screen, layout::kColumnHeads, layout::kColumnHeadsText);
    PrintAt(screen, layout::kBatterLabel, layout::kBatterLabelText);
    if (s.labelShown == 0) {
      layout::SetTextColours(screen, kCaptionColour);
      PrintAt(screen, layout::kCaptionLine1, kCaptionLine1);
      layout::SetTextColours(screen, layout::kTextColour);
    }
    PrintBallsAndStrikes(g);
  }
  PrintAt(screen, layout::kPitcherLabel, layout::kPitcherLabelText);
  if (s.labelShown == 0) {
    layout::SetTextColours(screen, kCaptionColour);
    PrintAt(screen, layout::kCaptionLine2, kCaptionLine2);
    layout::SetTextColours(screen, layout::kTextColour);
    s.labelShown = 1;
  }
}

void AdvanceBattingOrder(GameState& s) {
  if (!VisitorsBatting(s)) {
    s.homeBatter = ToInt16(s.homeBatter + s.nextBatter);
    if (s.homeBatter > s.homeLineupSize) s.homeBatter = 1;
  } else {
    s.visitorBatter = ToInt16(s.visitorBatter + s.nextBatter);
    if (s.visitorBatter > s.visitorLineupSize) s.visitorBatter = 1;
  }
}

// One team's totals, place in the order and lineup, as they stand in the record.
struct Team {
  const std::string& name;
  float &runs, &hits, &errors, &strikeouts, &walks;
  const int16_t& batter;
  const std::array<std::string, 11>& lineup;
};
Team Visitors(GameState& s) {
  return {s.visitorName,      s.visitorRuns,   s.visitorHits,  s.visitorErrors,
          s.visitorStrikeouts, s.visitorWalks, s.visitorBatter, s.visitorLineup};
}
Team Home(GameState& s) {
  return {s.homeName,       s.homeRuns,  s.homeHits,   s.homeErrors,
          s.homeStrikeouts, s.homeWalks, s.homeBatter, s.homeLineup};
}

// The play folded into the totals: the batting side's runs, hits, strikeouts
// and walks, the fielding side's errors.
void BookHalf(GameState& s, Team batting, Team fielding) {
  batting.runs += s.playRuns;
  batting.hits += s.playHits;
  fielding.errors += s.playErrors;
  batting.strikeouts += s.atBatStrikeout;
  batting.walks += s.atBatWalk;
}
void BookTopHalf(GameState& s) { BookHalf(s, Visitors(s), Home(s)); }
void BookBottomHalf(GameState& s) { BookHalf(s, Home(s), Visitors(s)); }

// The names of the batting side's batter and the fielding side's pitcher.
void PrintAtBatNames(Game& g, Team batting, Team fielding) {
  PrintName(g, layout::kBatterName, LineupName(batting.lineup, batting.batter));
  PrintName(g, layout::kPitcherName, LineupName(fielding.lineup, kLineupPitcher));
}
void PrintHomeAtBatNames(Game& g) { PrintAtBatNames(g, Home(g.s), Visitors(g.s)); }
void PrintVisitorsAtBatNames(Game& g) { PrintAtBatNames(g, Visitors(g.s), Home(g.s)); }

// After the third out of a top half: the home team comes to bat.
void ChangeToBottomHalf(Game& g) {
  GameState& s = g.s;
  s.baseState = 0;
  g.m.Sleep(3);
  s.halfMark = 2;
  layout::BlankMessageLine(g.m.screen);
  PrintHomeAtBatNames(g);
  PrintBallsAndStrikes(g);
  PrintAt(g.m.screen, layout::kOuts, layout::kOutsTexts[0]);
  RedrawFielders(g);
  PrintTeamRowsAndWait(g);
  s.halfInningRuns = 0;
  s.outsCode = 4;
  RedrawFielders(g);
}

// After the third out of a bottom half: the next inning begins.
void ChangeToNextInning(Game& g) {
  GameState& s = g.s;
  Screen& screen = g.m.screen;
  g.m.Sleep(1);
  s.halfInningRuns = 0;
  s.inning += 1;
  s.outsCode = 0;
  s.baseState = 0;
  s.halfMark = 1;

  RedrawFielders(g);
  layout::BlankMessageLine(g.m.screen);
  PrintVisitorsAtBatNames(g);
  PrintBallsAndStrikes(g);

  if (s.inning >= 10) {
    PrintInningHeader(g);
    PrintUsingAt(screen, layout::kExtraInningNumber, layout::kExtraInningTemplate, {s.inning});
    PrintAt(screen, layout::kColumnHeads, layout::kExtraColumnHeadsText);
    PrintAt(screen, layout::kStrikes, layout::kStrikesZeroText);
  }

  PrintOuts(g);
  PrintTeamRow(g, false);
  PrintBlanksAt(screen, {layout::kHomeRow, layout::kBlankCellColumn}, 1);
  PrintTeamRow(g, true);
  PrintVisitorsAtBatNames(g);
  PrintBallsAndStrikes(g);
}

}  // namespace

void PrintTeamRow(Game& g, bool home) {
  Screen& screen = g.m.screen;
  const Team team = home ? Home(g.s) : Visitors(g.s);
  const int row = layout::TeamRow(home);
  PrintUsingAt(screen, {row, layout::kTeamNameColumn}, layout::kTeamNameTemplate, {team.name});
  PrintUsingAt(screen, {row, layout::kTotalsColumn}, layout::kTotalsTemplate,
               {team.runs, team.hits, team.errors, team.strikeouts, team.walks});
}

void PrintTeamRows(Game& g) {
  PrintTeamRow(g, false);
  PrintTeamRow(g, true);
  PrintBallsAndStrikes(g);
  // Ball four or strike three stays on the board for a moment.
  if (g.s.balls > 3 || g.s.strikes > 2) g.m.Sleep(1);
}

void PrintTeamRowsAndWait(Game& g) {
  Screen& screen = g.m.screen;
  layout::SetTextColours(screen, layout::kTextColour);
  PrintBlanksAt(screen, {layout::kVisitorRow, layout::kBlankCellColumn}, 1);
  PrintTeamRow(g, false);
  PrintTeamRow(g, true);
  PrintBallsAndStrikes(g);
  g.m.Sleep(1);
}

void RedrawBoardHeader(Game& g) {
  Screen& screen = g.m.screen;
  const GameState& s = g.s;
  std::vector<PrintValue> labels;
  for (int k = 1; k <= 9; ++k) labels.emplace_back(s.inningLabels[k]);
  layout::PrintUsingAt(screen, layout::kInningNumbers, layout::kInningNumbersTemplate, labels);
  if (s.inning > 9) {
    layout::PrintUsingAt(screen, layout::kExtraInningNumber, layout::kExtraInningTemplate, {s.inning});
  }
  layout::PrintAt(screen, layout::kColumnHeads, layout::kColumnHeadsText);
  layout::PrintAt(screen, layout::kBatterLabel, layout::kBatterLabelText);
  layout::PrintUsingAt(screen, layout::kBalls, layout::kBallsTemplate, {static_cast<int>(s.balls)});
  layout::PrintUsingAt(screen, layout::kStrikes, layout::kStrikesTemplate, {static_cast<int>(s.strikes)});
  layout::PrintAt(screen, layout::kPitcherLabel, layout::kPitcherLabelText);
}

void UpdateScoreboard(Game& g) {
  PlayBooked(g.obs, g.s);
  const ObservedScoreboard observed(g.obs);
  GameState& s = g.s;
  Screen& screen = g.m.screen;
  s.quitRequested = 0;
  if (s.inning > 12) s.nightSky = 1;  // kept, though nothing draws from it
  layout::SetTextColours(screen, layout::kTextColour);

  PrintFixedLabels(g);
  AdvanceBattingOrder(s);

  const bool ninthOrLater = s.inning > 8;
  if (TopHalfInProgress(s)) {
    BookTopHalf(s);
    PrintOuts(g);
    PrintTeamRows(g);
    PrintBallsAndStrikes(g);
  } else if (s.outsCode == 3) {
    BookTopHalf(s);
    PrintOuts(g);
    PrintTeamRows(g);
    // The home team leads after the top of the ninth: no bottom half.
    if (ninthOrLater && s.homeRuns > s.visitorRuns) {
      FinishGame(g);
      return;
    }
    ChangeToBottomHalf(g);
  } else if (BottomHalfInProgress(s)) {
    BookBottomHalf(s);
    PrintAt(screen, layout::kOuts, layout::kOutsTexts[static_cast<int>(s.outsCode) - 4]);
    PrintTeamRowsAndWait(g);
    // The home team takes the lead in its last at-bat: the game ends on that play.
    if (ninthOrLater && s.homeRuns > s.visitorRuns) {
      FinishGame(g);
      return;
    }
    PrintHomeAtBatNames(g);
  } else if (s.outsCode == 7) {
    BookBottomHalf(s);
    PrintAt(screen, layout::kOuts, layout::kOutsTexts[3]);
    PrintVisitorsAtBatNames(g);
    PrintTeamRowsAndWait(g);
    PrintBallsAndStrikes(g);
    // Visitors ahead or a tie after nine: the game is over.
    if (ninthOrLater && s.visitorRuns >= s.homeRuns) {
      FinishGame(g);
      return;
    }
    ChangeToNextInning(g);
  }
}

void ShowMessage(Game& g, std::string_view text) {
  layout::PrintMessage(g.m.screen, text);
  PlayMessage(g.obs, text);
}

void CountFoulStrike(Game& g) {
  GameState& s = g.s;
  if (s.foulFlag != 0 && (s.strikes == 0 || s.strikes == 1)) s.strikes += 1;
}

}  // namespace korvex
