// The fast drawing paths of the screen against slow, plain reference drawings:
// lines pixel by pixel with a division per step, fills as a breadth-first
// flood, glyphs bit by bit, turtle strings on a fresh page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/font.h"
#include "platform/screen.h"

namespace korvex {
namespace {

// A small fixed generator, so every run draws the same cases.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  int Roll(int lo, int hi) {  // lo to hi inclusive
    state_ = state_ * 1664525u + 1013904223u;
    return lo + static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::uint32_t state_;
};

Screen PageOf(Mode mode) {
  Screen screen;
  screen.SetMode(mode);
  return screen;
}

// --- lines

using Pixels = std::vector<std::pair<long long, long long>>;

// The line's pixels by the rule itself: from the left end, the longer axis one
// pixel per step, the shorter axis's offset short * i / long rounded up.
Pixels ReferenceLine(long long x1, long long y1, long long x2, long long y2) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long dx = x2 - x1, ady = std::llabs(y2 - y1), sy = y2 < y1 ? -1 : 1;
  auto roundedUp = [](long long a, long long b) { return (a + b - 1) / b; };
  Pixels pixels;
  if (dx >= ady) {
    for (long long i = 0; i <= dx; ++i) pixels.emplace_back(x1 + i, y1 + sy * (dx == 0 ? 0 : roundedUp(ady * i, dx)));
  } else {
    for (long long i = 0; i <= ady; ++i) pixels.emplace_back(x1 + roundedUp(dx * i, ady), y1 + sy * i);
  }
  return pixels;
}

// Draws the line on a black page and checks that exactly the reference pixels
// on the page are lit; leaves the page black again.
void ExpectLineAsReference(Screen& screen, long long x1, long long y1, long long x2, long long y2) {
  screen.Line(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2), 15);
  const Pixels expected = ReferenceLine(x1, y1, x2, y2);
  const std::string where = std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) + "," +
                            std::to_string(y2);
  for (const auto& [x, y] : expected) {
    if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) continue;
    ASSERT_EQ(screen.PixelAt(static_cast<int>(x), static_cast<int>(y)), 15) << where << " at " << x << "," << y;
    screen.Plot(static_cast<double>(x), static_cast<double>(y), 0);
  }
  // Nothing else lit within the line's box.
  const long long left = std::max(0LL, std::min(x1, x2)), right = std::min<long long>(screen.width() - 1, std::max(x1, x2));
  const long long top = std::max(0LL, std::min(y1, y2)), bottom = std::min<long long>(screen.height() - 1, std::max(y1, y2));
  for (long long y = top; y <= bottom; ++y) {
    for (long long x = left; x <= right; ++x) {
      ASSERT_EQ(screen.PixelAt(static_cast<int>(x), static_cast<int>(y)), 0) << where << " stray " << x << "," << y;
    }
  }
}

TEST(ScreenReference, ShortLinesEverywhereAreTheRulesPixels) {
  // Lines around the corners, the edges and the middle of the game page,
  // many of them starting or ending off the page.
  const std::pair<int, int> kAnchors[] = {{0, 0}, {639, 0}, {0, 199}, {639, 199}, {320, 0}, {0, 100}, {320, 100}, {17, 186}};
  Screen screen = PageOf(Mode::Graphics200);
  Dice dice(7);
  for (const auto& [ax, ay] : kAnchors) {
    for (int k = 0; k < 300; ++k) {
      const long long x1 = ax + dice.Roll(-12, 12), y1 = ay + dice.Roll(-12, 12);
      const long long x2 = ax + dice.Roll(-30, 30), y2 = ay + dice.Roll(-30, 30);
      ExpectLineAsReference(screen, x1, y1, x2, y2);
    }
  }
}

TEST(ScreenReference, LongAndFarLinesAreTheRulesPixels) {
  struct LineCase {
    long long x1, y1, x2, y2;
  };
  const LineCase kCases[] = {
      {0, 0, 639, 199},      {639, 0, 0, 199},     {-500, -37, 900, 260}, {-3, 250, 700, -80},
      {5, -400, 7, 600},     {600, 300, 620, -90}, {-1000, 150, 2000, 40}, {100, -1, 500, -1},
      {-2, 0, -2, 199},      {639, 199, 639, 199}, {-100000, -3, 100000, 2}, {3, -100000, -2, 100000},
  };
  Screen screen = PageOf(Mode::Graphics200);
  for (const LineCase& c : kCases) ExpectLineAsReference(screen, c.x1, c.y1, c.x2, c.y2);
  Screen tall = PageOf(Mode::Graphics480);
  for (const LineCase& c : kCases) ExpectLineAsReference(tall, c.x1, c.y1, c.x2, c.y2);
}

// --- fills

// A breadth-first flood over a copy of the page: every pixel 4-connected to
// the start through pixels that are neither fill nor border colour.
std::pair<std::vector<std::uint8_t>, std::uint64_t> ReferenceFill(std::vector<std::uint8_t> pixels, int w, int h,
                                                                  int sx, int sy, std::uint8_t fill,
                                                                  std::uint8_t border) {
  auto open = [&](int x, int y) {
    const std::uint8_t c = pixels[static_cast<std::size_t>(y) * w + x];
    return c != fill && c != border;
  };
  std::uint64_t coloured = 0;
  std::deque<std::pair<int, int>> todo;
  if (open(sx, sy)) {
    pixels[static_cast<std::size_t>(sy) * w + sx] = fill;
    todo.emplace_back(sx, sy);
  }
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    ++coloured;
    const std::pair<int, int> kNeighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : kNeighbours) {
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || !open(nx, ny)) continue;
      pixels[static_cast<std::size_t>(ny) * w + nx] = fill;
      todo.emplace_back(nx, ny);
    }
  }
  return {pixels, coloured};
}

TEST(ScreenReference, FillsColourWhatABreadthFirstFloodColours) {
  struct FillCase {
    int left, top, right, bottom;  // the speckled window
    int borderPercent;             // how many of its pixels are border
    std::uint8_t fill, border;
  };
  const FillCase kCases[] = {
      {0, 0, 639, 199, 30, 1, 2},    // the whole page
      {0, 0, 639, 199, 45, 1, 2},    // near where the open pixels stop joining up
      {0, 0, 639, 199, 10, 3, 3},    // fill and border the same colour
      {0, 50, 37, 90, 35, 4, 2},     // against the left edge
      {601, 120, 639, 199, 35, 4, 2},  // the right and bottom edges
      {200, 0, 263, 20, 25, 0, 2},   // the top edge, filling with black
      {300, 90, 340, 110, 0, 5, 2},  // no border at all in the window
  };
  Dice dice(11);
  for (const FillCase& c : kCases) {
    Screen screen = PageOf(Mode::Graphics200);
    screen.Line(0, 0, 639, 199, 6, LineKind::FilledBox);
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.right; ++x) {
        // Border, the fill colour already, or some other colour.
        const int roll = dice.Roll(1, 100);
        const int colour = roll <= c.borderPercent ? c.border : roll <= c.borderPercent + 5 ? c.fill : dice.Roll(0, 15);
        screen.Plot(x, y, colour);
      }
    }
    for (int k = 0; k < 4; ++k) {
      const int sx = dice.Roll(c.left, c.right), sy = dice.Roll(c.top, c.bottom);
      const auto [expected, coloured] = ReferenceFill(screen.pixels(), 640, 200, sx, sy, c.fill, c.border);
      screen.TakeWork();
      screen.Fill(sx, sy, c.fill, c.border);
      ASSERT_EQ(screen.pixels(), expected) << "window " << c.left << "," << c.top << " seed " << sx << "," << sy;
      EXPECT_EQ(screen.TakeWork().fillPixels, coloured);
    }
  }
}

// --- text

TEST(ScreenReference, EveryGlyphIsItsFontBitsInForegroundAndBackground) {
  struct TextCase {
    Mode mode;
    int fg, bg;
    int shownBg;  // text pages have eight background colours
  };
  const TextCase kCases[] = {
      {Mode::Graphics200, 14, 1, 1},
      {Mode::Graphics480, 0, 15, 15},
      {Mode::Text80, 7, 12, 4},
      {Mode::Text40, 15, 9, 1},
  };
  for (const TextCase& c : kCases) {
    Screen screen = PageOf(c.mode);
    screen.SetColors(c.fg, c.bg, 0);
    const int cellHeight = screen.cellHeight();
    for (int code = 0; code < 256; ++code) {
      if (code == '\n') continue;
      const int row = 1 + code / 32, col = 1 + code % 32;
      const char ch = static_cast<char>(code);
      screen.Locate(row, col);
      screen.PrintText(std::string_view(&ch, 1));
      ASSERT_EQ(screen.CharAt(row, col), ch);
      for (int y = 0; y < cellHeight; ++y) {
        const std::uint8_t bits = GlyphRow(static_cast<unsigned char>(code), cellHeight, y);
        for (int x = 0; x < 8; ++x) {
          const int expected = (bits & (0x80 >> x)) ? c.fg : c.shownBg;
          ASSERT_EQ(screen.PixelAt((col - 1) * 8 + x, (row - 1) * cellHeight + y), expected)
              << "character " << code << " row " << y << " column " << x;
        }
      }
    }
  }
}

TEST(ScreenReference, TextPrintedWholeLooksAsTextPrintedACharacterAtATime) {
  // Runs past the end of rows, newlines, a scrolling viewport.
  const std::string kTexts[] = {
      std::string(200, 'x') + "\nAB\n\nC" + std::string(79, 'y') + "Z",
      "PRESS P TO PITCH\n" + std::string(81, '-') + "\n" + std::string(160, '='),
      "\n\n\n\n\n\nsix down\nseven\neight, and the viewport scrolls",
  };
  for (const std::string& text : kTexts) {
    Screen whole = PageOf(Mode::Graphics200), single = PageOf(Mode::Graphics200);
    for (Screen* s : {&whole, &single}) {
      s->SetColors(14, 1, 0);
      s->SetTextViewport(3, 8);
      s->Locate(7, 70);
    }
    whole.PrintText(text);
    for (const char ch : text) single.PrintText(std::string_view(&ch, 1));
    EXPECT_EQ(whole.pixels(), single.pixels()) << text;
    EXPECT_EQ(whole.cursorRow(), single.cursorRow()) << text;
    EXPECT_EQ(whole.cursorColumn(), single.cursorColumn()) << text;
    for (int row = 1; row <= 25; ++row) {
      for (int col = 1; col <= 80; ++col) ASSERT_EQ(whole.CharAt(row, col), single.CharAt(row, col)) << text;
    }
  }
}

TEST(ScreenReference, NumberFieldsHoldTheWholeDigitsOfAnySize) {
  // The digits as printf gives them for the rounded value, right-aligned in
  // the field, or whole after a '%' when they do not fit.
  auto reference = [](double v, std::size_t width) {
    double rounded = std::round(v);
    if (rounded == 0) rounded = 0;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", rounded);
    const std::string text = digits;
    return text.size() > width ? "%" + text : std::string(width - text.size(), ' ') + text;
  };
  const double kValues[] = {
      0.5, 1.5, -1.5, -0.0, 99.5, -99.5, 123456789012.4, 9.99999999999999872e17, -9.99999999999999872e17,
      1e18, -1e18, 9.5e18, 1.2345e19, 1.5e300, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
  };
  for (const double v : kValues) {
    for (const char* field : {"##", "#####################"}) {
      const std::string tmpl = field;
      EXPECT_EQ(Screen::FormatUsing(tmpl, {v}), reference(v, tmpl.size())) << v;
    }
  }
}

// --- turtle strings

// One turtle drawing: the page, the start, the unit set before, the string.
struct TurtleCase {
  Mode mode;
  double x, y;
  const char* unit;  // a turtle string that sets the unit first
  std::string commands;
};

struct TurtleResult {
  std::vector<std::uint8_t> pixels;
  double lastX, lastY;
  std::uint64_t primitives;
};

TurtleResult DrawTurtle(Screen& screen, const TurtleCase& c, int colour) {
  screen.SetMode(c.mode);
  screen.ClearScreen();
  screen.Turtle(c.unit);
  screen.Plot(c.x, c.y, colour);
  screen.TakeWork();
  screen.Turtle(c.commands);
  return {screen.pixels(), screen.lastX(), screen.lastY(), screen.TakeWork().primitives};
}

TEST(ScreenReference, ATurtleStringDrawnAgainDrawsAsOnAFreshPage) {
  const std::string kCaption =
      "U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4 BR4 R4 U2 L4";
  const std::string kFigure = "R2 BL2 E3 U2 R2 U1 R2 D1 R2 D1 L5 D1 R4 F5 BH5 G3 L1 E2 L3 G2";
  const TurtleCase kCases[] = {
      {Mode::Graphics200, 75, 198, "S4", kCaption},
      {Mode::Graphics200, 75.5, 198, "S4", kCaption},   // the same string from half a pixel along
      {Mode::Graphics200, 75, 198, "S6", kCaption},     // with another unit
      {Mode::Graphics200, 636, 3, "S4", kFigure},       // off the page's right edge
      {Mode::Graphics200, 300, 199, "S4", kFigure},     // off its bottom
      {Mode::Graphics480, 300, 199, "S4", kFigure},     // the same on the tall page, all of it
      {Mode::Graphics480, 636, 478, "S4", kFigure},
      {Mode::Graphics200, -0.0, 100, "S4", "L0 U-3"},   // from -0 it ends on -0
      {Mode::Graphics200, 0.0, 100, "S4", "L0 U-3"},    // from 0 on 0
      {Mode::Graphics200, 6, 188, "S4", kFigure + " S8" + std::string(600, ' ') + "R9 U9"},  // too long to keep
  };
  std::vector<TurtleResult> fresh;
  for (const TurtleCase& c : kCases) {
    Screen screen;
    fresh.push_back(DrawTurtle(screen, c, 12));
  }

  // One page drawing them all over and over, with many other strings between
  // the rounds so that what it keeps of them is pushed out too.
  Screen warm;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const TurtleResult again = DrawTurtle(warm, kCases[i], 12);
      EXPECT_EQ(again.pixels, fresh[i].pixels) << "round " << round << " case " << i;
      EXPECT_EQ(std::signbit(again.lastX), std::signbit(fresh[i].lastX)) << "round " << round << " case " << i;
      EXPECT_EQ(again.lastX, fresh[i].lastX) << "round " << round << " case " << i;
      EXPECT_EQ(again.lastY, fresh[i].lastY) << "round " << round << " case " << i;
      EXPECT_EQ(again.primitives, fresh[i].primitives) << "round " << round << " case " << i;
    }
    for (int other = 0; other < 100 * round; ++other) {
      warm.Plot(300, 100, 3);
      std::string move = "R";
      move += std::to_string(other);
      move += " U2";
      warm.Turtle(move);
    }
  }
}

TEST(ScreenReference, ATurtleStringDrawnAgainTakesTheColourOfItsStart) {
  Screen screen = PageOf(Mode::Graphics200);
  const std::string kBox = "R4 D4 L4 U4";
  screen.Plot(50, 50, 12);
  screen.Turtle(kBox);
  screen.Plot(50, 50, 2);  // drawn over in another colour, as the game erases its figures
  screen.Turtle(kBox);
  for (int x = 50; x <= 54; ++x) {
    EXPECT_EQ(screen.PixelAt(x, 50), 2) << x;
    EXPECT_EQ(screen.PixelAt(x, 54), 2) << x;
  }
}

}  // namespace
}  // namespace korvex
