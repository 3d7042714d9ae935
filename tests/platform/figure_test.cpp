// Figures drawn over a picture and taken away again: the page as it was, the
// drawing work as plain drawing.
#include "platform/figure.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/screen.h"

namespace korvex {
namespace {

constexpr int kGrass = 2, kDirt = 6, kWhite = 15, kCyan = 11;

// Grass above row 20, dirt below, a white line down column 30.
Screen Picture() {
  Screen screen;
  screen.SetMode(Mode::Graphics200);
  screen.Line(0, 0, 639, 19, kGrass, LineKind::FilledBox);
  screen.Line(0, 20, 639, 199, kDirt, LineKind::FilledBox);
  screen.Line(30, 0, 30, 199, kWhite);
  screen.TakeWork();
  return screen;
}

// A figure is its start point plotted in a colour, then drawn from there.
using Drawing = std::function<void(Screen&, int colour)>;

void TurtleFigure(Screen& s, int colour) {
  s.Plot(25, 22, colour);
  s.Turtle("U6 R8 D6 L8 E3 R9");
}
void ScribbleFigure(Screen& s, int colour) {
  for (int i = 0; i < 8; ++i) s.Plot(26 + i, 17 + i % 5, colour);
}
void CircleFigure(Screen& s, int colour) { s.Circle(30, 20, 4, colour, -0.5, -2.5, 1.0); }

void Draw(Screen& s, FigureMemory& m, const Drawing& figure, int colour) {
  const FigureScope drawn(s, m, FigurePen::Draw);
  figure(s, colour);
}
void Erase(Screen& s, FigureMemory& m, const Drawing& figure, int colour) {
  const FigureScope erased(s, m, FigurePen::Erase);
  figure(s, colour);
}

struct FigureCase {
  const char* what;
  Drawing figure;
};
const FigureCase kFigures[] = {
    {"turtle string", TurtleFigure},
    {"plotted points", ScribbleFigure},
    {"circle with its radius lines", CircleFigure},
};

// Drawn across grass, dirt and a white line, erased in the colour under its
// start: the written way would leave a figure of that colour behind.
TEST(Figure, ErasedItLeavesThePictureAsItWas) {
  for (const FigureCase& c : kFigures) {
    SCOPED_TRACE(c.what);
    Screen screen = Picture();
    const std::vector<std::uint8_t> before = screen.pixels();
    FigureMemory memory;
    Draw(screen, memory, c.figure, kCyan);
    EXPECT_NE(screen.pixels(), before);
    Erase(screen, memory, c.figure, kDirt);
    EXPECT_EQ(screen.pixels(), before);
    EXPECT_TRUE(memory.empty());
  }
}

TEST(Figure, DrawingAndErasingCostWhatPlainDrawingCosts) {
  for (const FigureCase& c : kFigures) {
    SCOPED_TRACE(c.what);
    Screen plain = Picture(), kept = Picture();
    FigureMemory memory;
    c.figure(plain, kCyan);
    Draw(kept, memory, c.figure, kCyan);
    EXPECT_EQ(kept.pixels(), plain.pixels()) << "drawn the same";
    c.figure(plain, kDirt);
    Erase(kept, memory, c.figure, kDirt);
    const DrawWork p = plain.TakeWork(), k = kept.TakeWork();
    EXPECT_EQ(k.primitives, p.primitives);
    EXPECT_EQ(k.fillPixels, p.fillPixels);
    EXPECT_EQ(kept.penColour(), plain.penColour());
    EXPECT_EQ(kept.lastX(), plain.lastX());
    EXPECT_EQ(kept.lastY(), plain.lastY());
  }
}

// What something else drew over the figure stays; so does every pixel the
// figure never covered; and a figure drawn twice remembers what lay under
// it the first time.
TEST(Figure, OnlyPixelsStillShowingTheFigureAreGivenBack) {
  Screen screen = Picture();
  const std::vector<std::uint8_t> before = screen.pixels();
  FigureMemory memory;
  Draw(screen, memory, TurtleFigure, kCyan);
  Draw(screen, memory, TurtleFigure, kWhite);  // over itself, in another colour
  screen.Plot(28, 16, 14);                      // a runner's dot lands on it
  Erase(screen, memory, TurtleFigure, kDirt);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const int expected = x == 28 && y == 16 ? 14 : before[static_cast<std::size_t>(y) * 640 + x];
      EXPECT_EQ(screen.PixelAt(x, y), expected) << x << "," << y;
    }
  }

  // A figure that was never drawn takes nothing away.
  Screen untouched = Picture();
  FigureMemory none;
  untouched.Plot(25, 22, kCyan);
  Erase(untouched, none, TurtleFigure, kDirt);
  EXPECT_EQ(untouched.PixelAt(25, 22), kCyan);
}

// Two pixels 4096 apart in the page share a place in the memory.
TEST(Figure, PixelsSharingAPlaceInTheMemoryAreBothKept) {
  Screen screen = Picture();
  const std::vector<std::uint8_t> before = screen.pixels();
  const Drawing apart = [](Screen& s, int colour) {
    s.Plot(30, 0, colour);   // offset 30, on the white line
    s.Plot(286, 6, colour);  // offset 4126, on the grass
    s.Plot(30, 0, colour);
  };
  FigureMemory memory;
  Draw(screen, memory, apart, kCyan);
  Erase(screen, memory, apart, kDirt);
  EXPECT_EQ(screen.pixels(), before);
  EXPECT_TRUE(memory.empty());
}

// The pixel that waited beside a taken place is still found there when its
// place comes free and it is drawn again.
TEST(Figure, APixelWaitingBesideItsPlaceIsFoundThereWhenDrawnAgain) {
  Screen screen = Picture();
  const std::vector<std::uint8_t> before = screen.pixels();
  const Drawing first = [](Screen& s, int colour) { s.Plot(30, 0, colour); };    // offset 30
  const Drawing second = [](Screen& s, int colour) { s.Plot(286, 6, colour); };  // offset 4126
  FigureMemory memory;
  Draw(screen, memory, first, kCyan);
  Draw(screen, memory, second, kCyan);
  Erase(screen, memory, first, kDirt);
  Draw(screen, memory, second, kWhite);
  Erase(screen, memory, second, kDirt);
  EXPECT_EQ(screen.PixelAt(286, 6), kGrass);
  EXPECT_EQ(screen.pixels(), before);
  EXPECT_TRUE(memory.empty());
}

// A page cleared since the figure was drawn holds nothing of it.
TEST(Figure, APageClearedSinceForgetsTheFigure) {
  Screen screen = Picture();
  FigureMemory memory;
  Draw(screen, memory, TurtleFigure, kCyan);
  screen.ClearScreen();
  screen.Line(0, 0, 639, 199, kCyan, LineKind::FilledBox);
  Erase(screen, memory, TurtleFigure, kDirt);
  EXPECT_EQ(screen.PixelAt(25, 22), kCyan);
  EXPECT_EQ(screen.PixelAt(29, 16), kCyan);
}

}  // namespace
}  // namespace korvex
