#include "test_picture.h"

#include <array>

#include "platform/screen.h"

namespace korvex {
namespace {

// A pennant on a pole: the cloth is a long triangle from the pole's top.
struct Pennant {
  int x;       // the pole
  int colour;
};
constexpr std::array<Pennant, 3> kPennants = {{{100, 4}, {260, 9}, {420, 14}}};

constexpr int kPoleTop = 30, kPoleColour = 7;
constexpr int kClothLength = 68, kClothHalfHeight = 12;
constexpr int kFieldTop = 130;
constexpr double kRound = 5.0 / 12;  // a circle that looks round on the tall pixels

void DrawPennant(Screen& screen, const Pennant& p) {
  screen.Line(p.x, kPoleTop, p.x, kFieldTop - 1, kPoleColour);
  const int left = p.x + 2, tipX = left + kClothLength;
  const int top = kPoleTop + 4, middle = top + kClothHalfHeight, bottom = middle + kClothHalfHeight;
  screen.Line(left, top, tipX, middle, p.colour);
  screen.Line(tipX, middle, left, bottom, p.colour);
  screen.Line(left, bottom, left, top, p.colour);
  screen.Fill(left + 10, middle, p.colour, p.colour);
}

}  // namespace

void DrawTestPicture(Screen& screen) {
  screen.SetMode(Mode::Graphics200);
  screen.SetColors(15, 1, 0);
  screen.ClearScreen();
  screen.Line(0, 0, 639, kFieldTop - 1, 1, LineKind::FilledBox);
  screen.Line(0, kFieldTop, 639, 199, 2, LineKind::FilledBox);

  for (const Pennant& p : kPennants) DrawPennant(screen, p);

  // The ball: white inside a light red ring, and a yellow arc of its flight.
  screen.Circle(560, 70, 44, 12, kRound);
  screen.Fill(560, 70, 12, 12);
  screen.Circle(560, 70, 36, 15, kRound);
  screen.Fill(560, 70, 15, 15);
  screen.Circle(560, 128, 110, 14, 1.6, 3.0, kRound);

  // A box of dirt on the field.
  screen.Line(280, 150, 360, 180, 6, LineKind::FilledBox);

  screen.Locate(3, 30);
  screen.PrintText("Korvex Baseball");
}

}  // namespace korvex
