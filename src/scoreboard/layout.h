// Where everything on the scoreboard is printed: the rows and columns (text
// grid of the game page, 80 x 25 cells of 8 x 8 pixels, 1-based) of every
// item, its template and its colours. Every folder that prints on the
// scoreboard takes its positions from here.
//
// Example: g.m.screen.Locate(layout::kMessageLine.row, layout::kMessageLine.col);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"

namespace korvex::layout {

struct TextPos {
  int row;
  int col;
};

// --- colours
inline constexpr int kTextColour = colour::kWhite;  // everything, on background 0
inline constexpr int kTextBackground = colour::kBlack;
inline constexpr int kCurrentCellColour = colour::kYellow;  // the line-score cell of the half-inning being played
inline constexpr int kCaptionColour = colour::kLightRed;  // the two-line caption under BATTER / PITCHER
inline constexpr int kFinalScoreColour = colour::kYellow;
inline constexpr int kBulletinColour = colour::kLightRed;

// --- the frame (drawn with the ball park)
inline constexpr int kBoardBottom = 49;             // the frame's bottom edge
inline constexpr int kDividerX = 133;           // the yellow divider, (133, 49) to (133, 0)
inline constexpr int kDividerColour = colour::kYellow;

// The board's text rows, 3 to 6; a whole-board clear blanks them.
inline constexpr int kBoardTopRow = 3, kBoardBottomRow = 6;

// --- row 3: the header
inline constexpr TextPos kInningNumbers{3, 18};
inline constexpr std::string_view kInningNumbersTemplate = " # # # # # # # # #";
inline constexpr TextPos kExtraInningNumber{3, 36};    // the inning when above 9
inline constexpr std::string_view kExtraInningTemplate = "##";
inline constexpr TextPos kColumnHeads{3, 40};
inline constexpr std::string_view kColumnHeadsText = "R  H  E   SO  W BALLS";
// The heads as they are reprinted from the tenth inning on.
inline constexpr std::string_view kExtraColumnHeadsText = "R  H  E   SO  W BALLS    0   BATTER";
inline constexpr TextPos kBalls{3, 56};
inline constexpr std::string_view kBallsTemplate = "BALLS   ##";
inline constexpr TextPos kBatterLabel{3, 68};
inline constexpr std::string_view kBatterLabelText = "BATTER";

// --- rows 4 (visitors) and 5 (home team): the team rows
inline constexpr int kVisitorRow = 4;
inline constexpr int kHomeRow = 5;
constexpr int TeamRow(bool home) { return home ? kHomeRow : kVisitorRow; }

inline constexpr int kBlankCellColumn = 2;      // one blank the scoreboard update prints
inline constexpr int kTeamNameColumn = 3;
inline constexpr std::string_view kTeamNameTemplate = "\\            \\";  // 14 characters
// Runs of inning k (1 to 9) at column 16 + 2k; cell 10 holds every inning above 9.
constexpr int LineScoreColumn(int cell) { return 16 + 2 * cell; }
inline constexpr std::string_view kLineScoreTemplate = "##";
inline constexpr int kTotalsColumn = 39;        // R 39-40, H 42-43, E 45-46, SO 50-51, W 53-54
inline constexpr std::string_view kTotalsTemplate = "## ## ##   ## ##";

inline constexpr TextPos kStrikes{4, 56};
inline constexpr std::string_view kStrikesTemplate = "STRIKES ##";
inline constexpr std::string_view kStrikesZeroText = "STRIKES  0";
inline constexpr TextPos kOuts{5, 56};
inline constexpr std::string_view kOutsTemplate = "OUTS    ##";
// The outs of a bottom half are printed as fixed texts, 0 to 3 outs.
inline constexpr std::string_view kOutsTexts[4] = {"OUTS     0", "OUTS     1", "OUTS     2",
                                                   "OUTS     3"};

inline constexpr TextPos kBatterName{4, 66};
inline constexpr TextPos kPitcherName{6, 66};
inline constexpr std::string_view kPlayerNameTemplate = "\\           \\";  // 13 characters
// The caption under BATTER and PITCHER; before each pitch it is blanked
// with 13 blanks on row 4 and 7 on row 6.
inline constexpr TextPos kCaptionLine1{4, 68};
inline constexpr int kCaptionLine1Blanks = 13;
inline constexpr TextPos kPitcherLabel{5, 68};
inline constexpr std::string_view kPitcherLabelText = "PITCHER";
inline constexpr TextPos kCaptionLine2{6, 68};
inline constexpr int kCaptionLine2Blanks = 7;

// --- row 6
// The message line: the announcer's and the running plays' messages.
inline constexpr TextPos kMessageLine{6, 19};
inline constexpr int kMessageWidth = 25;         // messages are padded with blanks to this
inline constexpr int kMessageBlanks = 24;        // the usual blanking (some places blank 25)
inline constexpr int kPrePitchBlanks = 44;       // blanked before a pitch
inline constexpr int kEndOfGameBlanks = 60;      // blanked at the end of a game

inline constexpr TextPos kFinalScore{6, 29};
inline constexpr std::string_view kFinalScoreText = "F I N A L  S C O R E";

inline constexpr TextPos kBaseStateCaption{6, 46};
inline constexpr int kBaseStateBlanks = 18;

// The no-hitter bulletin: the row is blanked from column 2, then the text
// goes in from column 3.
inline constexpr TextPos kBulletinBlank{6, 2};
inline constexpr int kBulletinBlanks = 61;
inline constexpr TextPos kBulletin{6, 3};

// The change-speeds dialog asks on the board: rows 3 to 6 are blanked
// from column 18, then the two prompts.
inline constexpr int kSpeedDialogColumn = 18;
inline constexpr int kSpeedDialogBlanks = 61;
inline constexpr TextPos kGameSpeedPrompt{3, 18};
inline constexpr TextPos kPitchSpeedPrompt{5, 18};

// --- base lights on the field: filled boxes, 14 with a runner, 15 without
struct Box {
  int x1, y1, x2, y2;
};
inline constexpr Box kFirstBaseLight{173, 188, 176, 190};
inline constexpr Box kSecondBaseLight{200, 143, 203, 145};
inline constexpr Box kThirdBaseLight{52, 143, 55, 145};
inline constexpr int kRunnerLightColour = colour::kYellow;
inline constexpr int kEmptyLightColour = colour::kWhite;

// --- printing at a place of the board
inline void PrintAt(Screen& screen, TextPos at, std::string_view text) {
  screen.Locate(at.row, at.col);
  screen.PrintText(text);
}
inline void PrintUsingAt(Screen& screen, TextPos at, std::string_view tmpl, PrintValues values) {
  screen.Locate(at.row, at.col);
  screen.PrintUsing(tmpl, values);
}
// `count` blanks from the cursor on, a row's worth at a time: printed one
// after another, the pieces wrap just as one long run of blanks would.
inline void PrintBlanks(Screen& screen, int count) {
  static constexpr std::string_view kRowOfBlanks =
      "                                                                                ";
  for (int left = count; left > 0; left -= static_cast<int>(kRowOfBlanks.size())) {
    screen.PrintText(kRowOfBlanks.substr(0, static_cast<std::size_t>(left)));
  }
}
inline void PrintBlanksAt(Screen& screen, TextPos at, int count) {
  screen.Locate(at.row, at.col);
  PrintBlanks(screen, count);
}
// The message line: a message, and the usual blanking of it.
inline void PrintMessage(Screen& screen, std::string_view text) { PrintAt(screen, kMessageLine, text); }
inline void BlankMessageLine(Screen& screen) { PrintBlanksAt(screen, kMessageLine, kMessageBlanks); }
// Text colours; the border stays as it is.
inline void SetTextColours(Screen& screen, int fg, int bg = kTextBackground) {
  screen.SetColors(fg, bg, screen.border());
}

}  // namespace korvex::layout
