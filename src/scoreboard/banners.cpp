// The banners of a home run and a grand slam, lettered over the scoreboard
// and flashed, each with its tune.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "art/figures.h"
#include "platform/palette.h"
#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"

namespace korvex {
namespace {

// Two big messages are drawn over the scoreboard rows as turtle outlines flooded with colour, then
// recoloured letter by letter so that they flash. Each letter is a table row of outlines and fill
// points, which DrawOutlines and FillLetter step through. The home run wipes and redraws its
// letters for every flash, and its tune is started by a separate call. The grand slam draws its
// letters once, starts its own tune and only refills them. Both take their pace from delayCount
// and leave the board covered and the foreground colour changed.
struct Outline {
  float x, y;
  std::string_view turtle;
};

struct FillPoint {
  float x, y;
};

struct BannerLetter {
  std::array<Outline, 2> outlines;  // an outer outline, and an inner one or a second part
  int outlineCount;
  // One seed for each separate area: the O has two outlines but one fill, in the ring between
  // them, while a ! needs one for its dot and one for its bar.
  std::array<FillPoint, 2> fills;
  int fillCount;
};


constexpr std::array<BannerLetter, 11> kHomeRunLetters = {{
    {{{{7, 46, "U30 R16 D13 R16 U13 R16 D30 L16 U13 L16 D13 L16"}}}, 1, {{{10, 42}}}, 1},
    {{{{70, 46, "U30 R48 D30 L48"}, {86, 41, "U20 R16 D20 L16"}}}, 2, {{{73, 43}}}, 1},
    {{{{133, 46, BANNER_M}}}, 1, {{{136, 43}}}, 1},
    {{{{206, 46, "U30 R48 D6 L32 D6 R26 D6 L26 D6 R32 D6 L48"}}}, 1, {{{209, 43}}}, 1},
    {{{{294, 46, BANNER_R}, {310, 28, BANNER_HOLE}}}, 2, {{{297, 43}}}, 1},
    {{{{359, 46, "U30 R16 D24 R16 U24 R16 D30 L48"}}}, 1, {{{362, 43}}}, 1},
    {{{{423, 46, BANNER_N}}}, 1, {{{426, 43}}}, 1},
    {{{{493, 46, BANG_DOT}, {493, 37, BANG_BAR}}}, 2, {{{496, 43}, {496, 34}}}, 2},
    {{{{531, 44, BANG_DIAMOND}, {527, 37, BANG_BAR}}}, 2, {{{533, 44}, {530, 34}}}, 2},
    {{{{559, 46, BANG_DOT}, {559, 37, BANG_BAR}}}, 2, {{{562, 43}, {562, 34}}}, 2},
    {{{{587, 44, BANG_DIAMOND}, {583, 37, BANG_BAR}}}, 2, {{{590, 44}, {586, 34}}}, 2},
}};
// Index into kHomeRunLetters, so it must change if letters are added or moved before the M.
constexpr int kHomeRunM = 2;

// Each outline must end where it began, or the fill leaks out. The D goes from (257, 46) up to 16,
// right to 299, F6 to (305, 22), down to 40, G6 to (299, 46) and back left to 257.
constexpr std::array<BannerLetter, 10> kGrandSlamLetters = {{
    {{{{7, 46, "U30 R48 D6 L32 D18 R16 U6 R16 D12 L48"}}}, 1, {{{10, 43}}}, 1},
    {{{{70, 46, BANNER_R}, {86, 28, BANNER_HOLE}}}, 2, {{{73, 43}}}, 1},
    {{{{133, 46, BANNER_A}, {149, 28, BANNER_HOLE}}}, 2, {{{136, 43}}}, 1},
    {{{{197, 46, BANNER_N}}}, 1, {{{200, 43}}}, 1},
    {{{{257, 46, "U30 R42 F6 D18 G6 L42"}, {272, 40, "U17 R 16 D17 L16"}}}, 2, {{{260, 43}}}, 1},
    {{{{350, 46, "U6 R32 U6 L32 U18 R48 D6 L32 D6 R32 D18 L48"}}}, 1, {{{353, 43}}}, 1},
    {{{{414, 46, "U30 R16 D24 R32 D6 L48"}}}, 1, {{{417, 43}}}, 1},
    {{{{476, 46, BANNER_A}, {492, 28, BANNER_HOLE}}}, 2, {{{479, 43}}}, 1},
    {{{{532, 46, BANNER_M}}}, 1, {{{535, 43}}}, 1},
    {{{{597, 46, BANG_DOT}, {597, 37, BANG_BAR}}}, 2, {{{600, 43}, {600, 34}}}, 2},
}};
// G R A N D S L A wait after their fill; the M and the ! share one wait.
constexpr int kGrandSlamLettersWithOwnWait = 8;

// What the banners say, for whoever follows the play in words.
constexpr std::string_view kHomeRunWords = "HOME RUN!!!!";
constexpr std::string_view kGrandSlamWords = "GRAND SLAM!";

constexpr std::string_view kHomeRunTune = "T250 L4 O3 C C D E D C D E...C C";
constexpr std::string_view kGrandSlamTune =
    "T240 L4 C2 C2 O3 P4 O4 B- AA2 G+ A A .....G+A A2 G+ A O4 C O3 A. O4 C O3 B-1 G";

void ClearBoard(Game& g, int blanks) {
  for (int row = layout::kBoardTopRow; row <= layout::kBoardBottomRow; ++row) {
    layout::PrintBlanksAt(g.m.screen, {row, 2}, blanks);
  }
}

// The outlines in the foreground colour.
void DrawOutlines(Game& g, const BannerLetter& letter) {
  for (int i = 0; i < letter.outlineCount; ++i) {
    const Outline& o = letter.outlines[static_cast<std::size_t>(i)];
    // The turtle string holds only relative moves, so this plot sets where it starts.
    g.m.screen.Plot(o.x, o.y);
    g.m.screen.Turtle(o.turtle);
  }
}

// The seeds lie inside the outlines, and `border` has to be a colour that encloses them, or the
// flood runs on over the board.
void FillLetter(Game& g, const BannerLetter& letter, int colour, int border) {
  for (int i = 0; i < letter.fillCount; ++i) {
    const FillPoint& p = letter.fills[static_cast<std::size_t>(i)];
    g.m.screen.Fill(p.x, p.y, colour, border);
  }
}

void BannerWait(Game& g) { Wait(g, g.s.delayCount, LoopClass::Field); }

void StartTune(Game& g, std::string_view tune) {
  // MB puts music in the background, so it must come before the tune for the letters to flash
  // while it plays.
  g.m.PlayMusic("MB");
  g.m.PlayMusic(tune);
}

}  // namespace

void StartHomeRunTune(Game& g) { StartTune(g, kHomeRunTune); }

void ShowHomeRunBanner(Game& g) {
  const ObservedPhase phase(g.obs, Phase::Banner);
  PlayMessage(g.obs, kHomeRunWords);
  using colour::kBlack, colour::kWhite;
  constexpr int kRed = colour::kLightRed;
  for (int pass = 0; pass < 5; ++pass) {
    // Both times start from white letters on a cleared board and turn them red from left to right,
    // which makes ten flashes of eleven waits each.
    for (int time = 0; time < 2; ++time) {
      ClearBoard(g, 77);
      g.m.screen.SetForeground(kRed);
      for (const BannerLetter& letter : kHomeRunLetters) {
        DrawOutlines(g, letter);
        FillLetter(g, letter, kWhite, kRed);
      }
      for (std::size_t i = 0; i < kHomeRunLetters.size(); ++i) {
        const BannerLetter& letter = kHomeRunLetters[i];
        BannerWait(g);
        const bool isM = i == kHomeRunM;
        if (isM) DrawOutlines(g, letter);
        // The first time the red outline bounds the fill; the second time the black around the
        // letter does, except for the M, which keeps its redrawn red outline as the border.
        FillLetter(g, letter, kRed, time == 0 || isM ? kRed : kBlack);
      }
    }
  }
}

void ShowGrandSlamBanner(Game& g) {
  const ObservedPhase phase(g.obs, Phase::Banner);
  PlayMessage(g.obs, kGrandSlamWords);
  using colour::kBlue, colour::kLightBlue, colour::kWhite;
  constexpr int kRed = colour::kLightRed;
  ClearBoard(g, 78);
  StartTune(g, kGrandSlamTune);
  g.m.screen.SetForeground(kBlue);
  for (const BannerLetter& letter : kGrandSlamLetters) {
    DrawOutlines(g, letter);
    FillLetter(g, letter, kWhite, kBlue);
  }
  for (int pass = 0; pass < 4; ++pass) {
    // The blue outlines are never painted over, so they bound every refill without being redrawn.
    // Four passes of three colours at nine waits each make 108 waits, and the letters end light
    // blue.
    for (const int fill : {kRed, kWhite, kLightBlue}) {
      for (std::size_t i = 0; i < kGrandSlamLetters.size(); ++i) {
        FillLetter(g, kGrandSlamLetters[i], fill, kBlue);
        if (i < kGrandSlamLettersWithOwnWait) BannerWait(g);
      }
      BannerWait(g);
    }
  }
}

}  // namespace korvex
