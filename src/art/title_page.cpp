// The title page: a batter and a pitcher in line drawings, pennants along the
// top and down the right edge, red-white-blue bunting along the bottom, the
// title in hollow block letters, a tune and a ball rolling across the page.
//
// The intro pages that follow print in text rows 5 to 25 of this same page,
// so the pennants along the top and the bunting stay on show behind them.
#include <array>
#include <span>
#include <string_view>

#include "art/art.h"
#include "art/figures.h"
#include "platform/palette.h"
#include "shell/game.h"

namespace korvex {
namespace {

constexpr int kDarkGrey = 8;

// --- the two line drawings: relative steps from a start point

enum class Pen { Draw, Black, Move };

struct Step {
  Pen pen;
  int dx, dy;
};

constexpr Step Draw(int dx, int dy) { return {Pen::Draw, dx, dy}; }
constexpr Step Black(int dx, int dy) { return {Pen::Black, dx, dy}; }
constexpr Step Move(int dx, int dy) { return {Pen::Move, dx, dy}; }

struct LineDrawing {
  int x, y;
  std::span<const Step> steps;
};

// The batter on the right, facing the pitcher, bat cocked over his shoulder.
constexpr Step kBatterSteps[] = {
    // shoes, legs, body and helmet in one outline
    Draw(-25, 0), Draw(2, -5), Draw(8, -2), Draw(-2, -31), Draw(-6, -22), Draw(-7, 15),
    Draw(-4, 23), Draw(5, 14), Draw(3, 2), Draw(-16, 0), Draw(0, -4), Draw(6, -3),
    Draw(-6, -25), Draw(4, -34), Draw(2, -20), Draw(6, -18), Draw(0, -6), Draw(-5, -3),
    Draw(-2, -6), Draw(3, -3), Draw(-7, -3), Draw(9, -4), Draw(8, -6), Draw(9, 0),
    Draw(6, 7), Draw(-1, 11), Draw(-6, 3), Draw(0, 6), Draw(6, 6), Draw(1, 18),
    Draw(-5, 18), Draw(6, 32), Draw(4, 32), Draw(4, 8),
    // the arms up to the hands
    Move(-31, -106), Draw(4, 17), Draw(15, -12), Draw(6, -11), Draw(10, -4), Draw(2, 6),
    Draw(-14, 8),
    // the bat
    Move(-1, -4), Draw(15, -45), Draw(2, -3), Draw(4, 1), Draw(0, 4), Draw(-17, 44),
    Draw(-4, -1),
    // back across the empty space over the helmet, in black
    Move(9, -40), Black(-36, -4),
    // ear flap, eye, the button of the helmet, belt, trouser stripe, cleats
    Move(20, 22), Draw(-4, 4), Draw(4, 4),
    Move(-14, -7), Draw(2, 0),
    Move(6, -9), Draw(3, 0),
    Move(-17, 50), Draw(27, 0),
    Move(-11, 2), Draw(3, 24), Draw(3, 22),
    Move(-9, 38), Draw(0, 2), Move(13, -2), Draw(0, 2),
};

// The pitcher on the left, striding towards the plate, the ball held back low.
constexpr Step kPitcherSteps[] = {
    // from the hand with the ball round arm, cap, glove, legs and back in one outline
    Draw(6, -7), Draw(14, -21), Draw(22, -16), Draw(8, -3), Draw(0, -6), Draw(-3, -6),
    Draw(0, -7), Draw(2, -4), Draw(5, -2), Draw(6, 3), Draw(7, 2), Draw(-7, 2),
    Draw(1, 5), Draw(-4, 7), Draw(0, 6), Draw(7, 4), Draw(17, 9), Draw(9, -6),
    Draw(8, 2), Draw(0, 8), Draw(-8, 2), Draw(-9, 2), Draw(-15, -6), Draw(-2, 18),
    Draw(4, 8), Draw(20, 12), Draw(2, 32), Draw(12, 2), Draw(4, 4), Draw(0, 2),
    Draw(-24, 0), Draw(0, -6), Draw(-2, -28), Draw(-24, -8), Draw(-20, 18), Draw(-14, 16),
    Draw(-4, 8), Draw(-10, 0), Draw(-2, -6), Draw(6, -4), Draw(16, -22), Draw(14, -22),
    Draw(4, -24), Draw(-22, 12), Draw(-16, 20), Draw(-4, 4), Draw(-4, -4),
    // the ball
    Move(-2, 2), Draw(-2, 2), Draw(2, 2), Draw(2, -2), Draw(-2, -2),
    // up through the empty space in front of him, in black
    Move(106, -12), Black(-1, -10),
    // the lacing of the glove, two socks, the collar, the belt, the button of the cap
    Move(-11, -16), Draw(4, 2), Draw(-4, 2),
    Move(-9, 66), Draw(7, 0),
    Move(-75, -2), Draw(12, 0),
    Move(24, -78), Draw(3, 5), Draw(3, -5),
    Move(7, 34), Draw(-20, 2),
    Move(9, -62), Draw(2, 0),
    // the mound under his feet and the rubber
    Move(-69, 121), Draw(28, -2), Draw(30, -1), Draw(30, 0), Draw(34, 1), Draw(12, 2),
    Move(-86, -3), Draw(20, 0), Draw(0, 2), Draw(-20, 0), Draw(0, -2),
};

constexpr LineDrawing kBatter{620, 390, kBatterSteps};
constexpr LineDrawing kPitcher{16, 350, kPitcherSteps};

void DrawLineDrawing(Screen& screen, const LineDrawing& drawing) {
  screen.SetLastPoint(drawing.x, drawing.y);
  for (const Step& step : drawing.steps) {
    switch (step.pen) {
      case Pen::Draw: screen.LineBy(step.dx, step.dy, screen.foreground()); break;
      case Pen::Black: screen.LineBy(step.dx, step.dy, 0); break;
      case Pen::Move: screen.SetLastPoint(screen.lastX() + step.dx, screen.lastY() + step.dy); break;
    }
  }
}

template <std::size_t N>
void DrawWord(Screen& screen, double x, double y, const std::array<std::string_view, N>& word) {
  screen.Plot(x, y);
  for (std::string_view run : word) screen.Turtle(run);
}

// --- the rest of the page

constexpr std::string_view kTitleTune = "L8 O3 G O4 C E G4 E G2";
constexpr int kBallRow = 300, kBallRadius = 4;
constexpr int kBallFirstX = 500, kBallStepX = -20;
constexpr double kBallPause = 500;  // iterations at each place

struct Credit {
  int row, col, colour;
  std::string_view text;
};
constexpr Credit kCredits[] = {
    {17, 5, colour::kWhite, "The Pennant Race Edition: nine innings at the old ball park"},
    {20, 32, kDarkGrey, "By"},
    {20, 38, colour::kWhite, "The Korvex Ball Club"},
    {22, 38, kDarkGrey, "Made for the 16-colour PC"},
    {24, 38, kDarkGrey, "Tunes by the PC speaker"},
    {25, 38, kDarkGrey, "Play ball!"},
};

void RollTheBall(Game& g) {
  FigureMemory covered;
  for (int x = kBallFirstX; x >= 0; x += kBallStepX) {
    {
      const FigureScope drawn(g.m.screen, covered, FigurePen::Draw);
      g.m.screen.Circle(x, kBallRow, kBallRadius, colour::kWhite);
    }
    Wait(g, kBallPause, LoopClass::Field);
    // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
    // A black circle alone would bite into the pitcher's shoulder.
    const FigureScope erased(g.m.screen, covered, FigurePen::Erase);
    g.m.screen.Circle(x, kBallRow, kBallRadius, 0);
  }
}

void PrintAt(Screen& screen, int row, int col, std::string_view text) {
  screen.Locate(row, col);
  screen.PrintText(text);
}

// --- the pennants and the bunting

constexpr int kPennantXs[] = {2, 112, 222, 332, 442, 552};
struct FillAt {
  int x, y, colour;
};
constexpr FillAt kTopPennantFills[] = {
    {5, 5, 4}, {114, 5, 8}, {235, 15, 9}, {345, 15, 14}, {457, 15, 2}, {557, 15, 3},
};

// A pennant on the right edge: a triangle pointing right from (552, top).
void EdgePennant(Screen& screen, int top, const FillAt& fill) {
  screen.SetLastPoint(552, top);
  screen.LineBy(84, 25, colour::kWhite);
  screen.LineBy(-84, 25, colour::kWhite);
  screen.LineBy(0, -50, colour::kWhite);
  screen.Fill(fill.x, fill.y, fill.colour, colour::kWhite);
}

struct FanArc {
  double radius, aspect, start, end;
};
// Lower halves of ellipses; a negative angle also draws the radius to that end.
constexpr FanArc kFanArcs[] = {
    {38, 0.5, -3.14, -6.28},
    {58, 0.7, -3.14, 6.28},
    {78, 0.8, -3.14, -6.28},
};
struct FanFill {
  int dx, colour;
};
constexpr FanFill kFanFills[] = {{0, 4}, {-45, 15}, {-75, 1}};
constexpr int kBlue = 1;
constexpr int kFanFirstX = 84, kFanStepX = 159, kFanCount = 4, kFanY = 400;

}  // namespace

void DrawPennants(Game& g) {
  Screen& screen = g.m.screen;
  for (int x : kPennantXs) {
    screen.Line(x, 2, x, 52, colour::kWhite);
    screen.LineTo(x + 84, 27, colour::kWhite);
    screen.LineTo(x, 2, colour::kWhite);
  }
  EdgePennant(screen, 70, {554, 75, 12});
  EdgePennant(screen, 138, {554, 160, 10});
  for (const FillAt& f : kTopPennantFills) screen.Fill(f.x, f.y, f.colour, colour::kWhite);
}

void DrawBunting(Game& g) {
  Screen& screen = g.m.screen;
  for (int k = 0; k < kFanCount; ++k) {
    const int x = kFanFirstX + k * kFanStepX;
    for (const FanArc& arc : kFanArcs) {
      screen.Circle(x, kFanY, arc.radius, kBlue, arc.start, arc.end, arc.aspect);
    }
    for (const FanFill& f : kFanFills) screen.Fill(x + f.dx, kFanY + 2, f.colour, kBlue);
  }
}

void DrawTitlePage(Game& g) {
  Screen& screen = g.m.screen;
  screen.SetMode(Mode::Graphics480);
  screen.DrawPicture(&kBatter, [&] {  // the picture named by its first drawing
    DrawLineDrawing(screen, kBatter);
    DrawLineDrawing(screen, kPitcher);
    DrawPennants(g);
    DrawBunting(g);
    DrawWord(screen, 15, 140, TITLE_WORD);
    DrawWord(screen, 80, 230, BASEBALL_WORD);
  });

  g.m.Sleep(2);
  g.m.PlayMusic("MB");
  g.m.PlayMusic(kTitleTune);
  RollTheBall(g);

  for (const Credit& c : kCredits) {
    screen.SetForeground(c.colour);
    PrintAt(screen, c.row, c.col, c.text);
  }
  g.m.Sleep(2);
  screen.SetForeground(colour::kWhite);
  PrintAt(screen, 25, 60, "Press any key");
  g.m.ReadKey();
}

}  // namespace korvex
