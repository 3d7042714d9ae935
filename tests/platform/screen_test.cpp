#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/figure.h"
#include "platform/font.h"

namespace korvex {
namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel of the page that is not black.
Points LitPixels(const Screen& screen) {
  Points lit;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      if (screen.PixelAt(x, y) != 0) lit.insert({x, y});
    }
  }
  return lit;
}

// A fresh game page.
Screen GamePage() {
  Screen screen;
  screen.SetMode(Mode::Graphics200);
  return screen;
}

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : screen(GamePage()) {}

  Points Lit() const { return LitPixels(screen); }

  std::string Row(int row, int from, int count) const {
    std::string s;
    for (int col = from; col < from + count; ++col) s += screen.CharAt(row, col);
    return s;
  }

  Screen screen;
};

// --- turtle

struct TurtleCase {
  const char* commands;
  Points pixels;  // besides the start point (10, 10)
  double endX, endY;
};

TEST_F(ScreenTest, TurtleStringsSetExactlyTheirPixels) {
  const TurtleCase kCases[] = {
      {"R3", {{11, 10}, {12, 10}, {13, 10}}, 13, 10},
      {"U2 L1", {{10, 9}, {10, 8}, {9, 8}}, 9, 8},
      {"D1R1", {{10, 11}, {11, 11}}, 11, 11},
      {"E2", {{11, 9}, {12, 8}}, 12, 8},
      {"F1 G1 H1", {{11, 11}, {10, 12}, {9, 11}}, 9, 11},
      {"BR2 D1", {{12, 10}, {12, 11}}, 12, 11},        // B moves without drawing, then draws
      {"BE 2", {}, 12, 8},                       // blanks between command and number
      {"b d 2 l1", {{10, 12}, {9, 12}}, 9, 12},          // lower case, blanks everywhere
      {"r2u1", {{11, 10}, {12, 10}, {12, 9}}, 12, 9},
      {"S8 R2", {{11, 10}, {12, 10}, {13, 10}, {14, 10}}, 14, 10},  // S8: a unit is 2 pixels
      {"S2 R4", {{11, 10}, {12, 10}}, 12, 10},   // S2: half a pixel
      {"R", {{11, 10}}, 11, 10},                 // no number is one unit
      {"X7 R1 ; Q", {{11, 10}}, 11, 10},         // unknown characters are passed over
  };
  for (const auto& c : kCases) {
    Screen s = GamePage();
    s.Plot(10, 10, 12);
    s.Turtle(c.commands);
    Points expected = c.pixels;
    expected.insert({10, 10});
    EXPECT_EQ(LitPixels(s), expected) << c.commands;
    EXPECT_EQ(s.lastX(), c.endX) << c.commands;
    EXPECT_EQ(s.lastY(), c.endY) << c.commands;
    for (const auto& [x, y] : expected) EXPECT_EQ(s.PixelAt(x, y), 12) << c.commands;
  }
}

TEST_F(ScreenTest, TurtleDrawsInThePenColour) {
  screen.SetColors(5, 0, 0);
  screen.Plot(10, 10, 12);  // a colour given: the pen takes it
  screen.Turtle("R1");
  EXPECT_EQ(screen.PixelAt(11, 10), 12);
  screen.Plot(20, 20);      // no colour: the foreground, which becomes the pen colour
  screen.Turtle("R1");
  EXPECT_EQ(screen.PixelAt(21, 20), 5);
  EXPECT_EQ(screen.penColour(), 5);
  screen.Line(0, 30, 1, 30, 9);
  screen.Turtle("R1");
  EXPECT_EQ(screen.PixelAt(2, 30), 9);
}

TEST_F(ScreenTest, TurtleSurvivesAnyText) {
  const std::string kNasty[] = {
      "", "B", "S", "S0 R1", "S99999999 R1", "R99999999999999999999", "U-5", "-", "+", "BBBB",
      std::string("R1\0D1", 5), std::string(10000, 'R'), "E999999 F999999 G999999 H999999", "S255 L999999",
  };
  for (const auto& s : kNasty) {
    screen.SetLastPoint(320, 100);
    screen.Turtle(s);
    EXPECT_TRUE(std::isfinite(screen.lastX()) && std::isfinite(screen.lastY()));
  }
}

// A lettered string lies over its box, gaps and all: drawn over a busy page,
// first and again, it sets its own pixels and leaves those between its strokes.
TEST_F(ScreenTest, ATurtleStringOverAPictureLeavesThePixelsBetweenItsStrokes) {
  const std::string kLetters = "U4 R3 F1 G1 L3 BD2 BR8 U4 R3 F1 G1 L3 R2 F2 BR4 U4 R4 BL4 BD2 R3 BL3 BD2 R4";
  Screen plain = GamePage();
  plain.Plot(75, 198, 12);
  plain.Turtle(kLetters);
  const Points strokes = LitPixels(plain);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    screen.Line(0, 150, 639, 199, 5, LineKind::FilledBox);
    screen.Plot(75, 198, 12);
    screen.Turtle(kLetters);
    for (int y = 150; y < 200; ++y) {
      for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(screen.PixelAt(x, y), strokes.count({x, y}) ? 12 : 5) << x << "," << y;
      }
    }
  }
}

// --- lines

struct LineCase {
  int x1, y1, x2, y2;
  Points pixels;
};

TEST_F(ScreenTest, SlantedLinesRoundTheShortAxisAwayFromTheLeftEnd) {
  const LineCase kCases[] = {
      // The plate's outline: its fill point (14, 188) must stay off the line.
      {10, 190, 17, 186, {{10, 190}, {11, 189}, {12, 188}, {13, 188}, {14, 187}, {15, 187}, {16, 186}, {17, 186}}},
      {17, 186, 10, 190, {{10, 190}, {11, 189}, {12, 188}, {13, 188}, {14, 187}, {15, 187}, {16, 186}, {17, 186}}},
      {0, 0, 2, 5, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {2, 0, 0, 5, {{0, 5}, {1, 4}, {1, 3}, {2, 2}, {2, 1}, {2, 0}}},
      {0, 0, 3, 1, {{0, 0}, {1, 1}, {2, 1}, {3, 1}}},
      {5, 5, 5, 5, {{5, 5}}},
      {3, 3, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const auto& c : kCases) {
    Screen s = GamePage();
    s.Line(c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(LitPixels(s), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(ScreenTest, BoxesAndRelativeLines) {
  screen.Line(12, 11, 10, 10, 4, LineKind::Box);
  EXPECT_EQ(Lit(), (Points{{10, 10}, {11, 10}, {12, 10}, {10, 11}, {11, 11}, {12, 11}}));
  screen.Line(2, 2, 0, 0, 3, LineKind::FilledBox);
  screen.Line(20, 20, 24, 24, 6, LineKind::Box);
  EXPECT_EQ(screen.PixelAt(1, 1), 3);
  EXPECT_EQ(screen.PixelAt(22, 20), 6);
  EXPECT_EQ(screen.PixelAt(22, 22), 0);  // an outline only
  EXPECT_EQ(screen.lastX(), 24);

  screen.SetLastPoint(50, 50);
  screen.LineBy(3, 0, 7);
  screen.LineBy(0, 2, 7);  // on from the end of the previous line
  EXPECT_EQ(screen.PixelAt(53, 50), 7);
  EXPECT_EQ(screen.PixelAt(53, 52), 7);
  EXPECT_EQ(screen.lastY(), 52);
}

// --- fills

TEST_F(ScreenTest, FillStopsAtBorderAndFillColours) {
  screen.Line(0, 0, 10, 10, 4, LineKind::Box);
  screen.Line(5, 1, 5, 9, 2);   // a wall in the fill colour
  screen.Plot(3, 3, 9);         // any other colour is filled over
  screen.Fill(2, 2, 2, 4);
  EXPECT_EQ(screen.PixelAt(1, 1), 2);
  EXPECT_EQ(screen.PixelAt(3, 3), 2);
  EXPECT_EQ(screen.PixelAt(7, 5), 0);   // beyond the wall
  EXPECT_EQ(screen.PixelAt(20, 5), 0);  // outside the box
  EXPECT_EQ(screen.TakeWork().fillPixels, 4u * 9u);  // columns 1 to 4 of rows 1 to 9
}

TEST_F(ScreenTest, FillOfARingLeavesTheHole) {
  screen.Circle(100, 100, 30, 4, 1.0);
  screen.Circle(100, 100, 10, 4, 1.0);
  screen.Fill(120, 100, 14, 4);
  EXPECT_EQ(screen.PixelAt(120, 100), 14);
  EXPECT_EQ(screen.PixelAt(80, 100), 14);   // all round the ring
  EXPECT_EQ(screen.PixelAt(100, 100), 0);   // the hole
  EXPECT_EQ(screen.PixelAt(100, 65), 0);    // outside
  EXPECT_EQ(screen.PixelAt(0, 0), 0);
}

TEST_F(ScreenTest, FillStartingOnBorderOrFillColourDoesNothing) {
  screen.Line(0, 0, 10, 10, 4, LineKind::Box);
  const Points before = Lit();
  screen.Fill(0, 5, 2, 4);     // on the border
  screen.Plot(5, 5, 2);
  screen.Fill(5, 5, 2, 4);     // on the fill colour
  screen.Fill(-1, 5, 2, 4);    // off the page
  Points expected = before;
  expected.insert({5, 5});
  EXPECT_EQ(Lit(), expected);
}

// A fill from the same point in the same colours over the very same pixels
// colours the same again, at the same cost; a gap opened in its border since
// lets it through.
TEST_F(ScreenTest, AFillAgainColoursWhatThePageNowLetsItColour) {
  screen.Line(10, 10, 30, 20, 2, LineKind::Box);
  screen.TakeWork();
  screen.Fill(15, 15, 4, 2);
  const std::vector<std::uint8_t> first = screen.pixels();
  const DrawWork firstWork = screen.TakeWork();
  EXPECT_EQ(firstWork.fillPixels, 19u * 9u);
  screen.Fill(15, 15, 0, 2);  // black again inside
  EXPECT_EQ(screen.PixelAt(15, 15), 0);
  screen.TakeWork();
  screen.Fill(15, 15, 4, 2);
  EXPECT_EQ(screen.pixels(), first);
  EXPECT_EQ(screen.TakeWork().fillPixels, firstWork.fillPixels);

  screen.Fill(15, 15, 0, 2);
  screen.Plot(30, 15, 0);  // a gap in the right side
  screen.TakeWork();
  screen.Fill(15, 15, 4, 2);
  EXPECT_EQ(screen.PixelAt(50, 50), 4) << "out through the gap";
  EXPECT_EQ(screen.PixelAt(30, 15), 4);
  EXPECT_GT(screen.TakeWork().fillPixels, 60000u);
}

TEST_F(ScreenTest, FillIsBoundedByThePage) {
  screen.Fill(320, 100, 1, 15);
  EXPECT_EQ(screen.TakeWork().fillPixels, 640u * 200u);
  EXPECT_EQ(screen.PixelAt(639, 199), 1);
}

// --- circles

TEST_F(ScreenTest, OutlinesOfEllipsesAreClosed) {
  struct Ellipse {
    double x, y, radius, aspect;
  };
  const Ellipse kEllipses[] = {{104, 168, 18, 0.2777778}, {137, 100, 106, 0.36}, {65, 50, 5, 1}, {300, 100, 48, 0.4}};
  for (const auto& e : kEllipses) {
    Screen s = GamePage();
    s.Circle(e.x, e.y, e.radius, 6, e.aspect);
    s.Fill(e.x, e.y, 2, 6);
    EXPECT_EQ(s.PixelAt(0, 0), 0) << "radius " << e.radius;
    EXPECT_EQ(s.PixelAt(static_cast<int>(e.x), static_cast<int>(e.y)), 2) << "radius " << e.radius;
    EXPECT_EQ(s.PixelAt(static_cast<int>(e.x + e.radius), static_cast<int>(e.y)), 6) << "radius " << e.radius;
  }
}

TEST_F(ScreenTest, CircleAspectSquashesTheVerticalRadius) {
  screen.Circle(100, 100, 20, 15, 0.5);
  for (auto [x, y] : {std::pair{120, 100}, {80, 100}, {100, 90}, {100, 110}}) EXPECT_EQ(screen.PixelAt(x, y), 15);
  EXPECT_EQ(screen.PixelAt(100, 80), 0);
  EXPECT_EQ(screen.lastX(), 100);
}

TEST_F(ScreenTest, ArcsRunCounterClockwiseAndNegativeAnglesDrawRadii) {
  constexpr double pi = std::numbers::pi;
  // The lower half with both radius lines, as the bunting is drawn.
  screen.Circle(100, 100, 10, 1, -pi, -2 * pi, 1.0);
  for (int x = 90; x <= 110; ++x) EXPECT_EQ(screen.PixelAt(x, 100), 1) << x;
  EXPECT_EQ(screen.PixelAt(100, 110), 1);
  EXPECT_EQ(screen.PixelAt(100, 90), 0);

  // Positive angles: no radius lines; an end below the start wraps through 0.
  screen.Circle(300, 100, 10, 2, 5.5, 0.5, 1.0);
  EXPECT_EQ(screen.PixelAt(310, 100), 2);
  EXPECT_EQ(screen.PixelAt(290, 100), 0);
  EXPECT_EQ(screen.PixelAt(300, 100), 0);
  // Both end points drawn.
  EXPECT_EQ(screen.PixelAt(static_cast<int>(std::nearbyint(300 + 10 * std::cos(0.5))),
                           static_cast<int>(std::nearbyint(100 - 10 * std::sin(0.5)))), 2);

  // One negative end: only that radius.
  screen.Circle(500, 100, 10, 3, 0, -pi / 2, 1.0);
  EXPECT_EQ(screen.PixelAt(500, 95), 3);   // the radius up to the end at 90 degrees
  EXPECT_EQ(screen.PixelAt(505, 100), 0);  // none to the start
}

// --- clipping and coordinates

// The ball park paints a quarter of the white ring round home plate brown
// again with an arc of the same ellipse; the arc must cover the ring's own pixels.
TEST_F(ScreenTest, AnArcCoversExactlyItsEllipsesPixels) {
  screen.Circle(14, 193, 48, 15, 0.4);
  screen.Circle(14, 193, 48, 6, 0, 1.57, 0.4);
  for (int y = 0; y < 193; ++y) {
    for (int x = 15; x < 640; ++x) {
      EXPECT_NE(screen.PixelAt(x, y), 15) << x << "," << y;
    }
  }
  EXPECT_EQ(screen.PixelAt(14 - 48, 193), kOffPage);
  EXPECT_EQ(screen.PixelAt(14, 193 + 19), kOffPage);
  EXPECT_EQ(screen.PixelAt(62, 193), 6);  // the arc's first end
}

TEST_F(ScreenTest, EverythingIsClippedToThePage) {
  screen.Line(-10, 5, 3, 5, 15);
  screen.Line(-1e12, -1e12, 1e12, 1e12, 15);
  screen.Line(630, 195, 700, 230, 15, LineKind::FilledBox);
  screen.Circle(-5, -5, 8, 15, 1.0);
  screen.Circle(320, 100, 1e9, 15, 1.0);
  screen.Plot(std::nan(""), 3, 15);
  screen.Plot(1e300, 3, 15);
  screen.SetLastPoint(-3, 192);
  screen.Turtle("R2 U1 R1 BD1 R3 BL1 D1 L4 D1 R4 D1 L4 BR4 R2 G2 BE 2 L2 G2");
  EXPECT_EQ(screen.PixelAt(0, 5), 15);
  EXPECT_EQ(screen.PixelAt(3, 5), 15);
  EXPECT_EQ(screen.PixelAt(639, 199), 15);
  EXPECT_EQ(screen.PixelAt(640, 0), kOffPage);
  EXPECT_EQ(screen.ColourAt(-1, 0), kOffPage);
  EXPECT_EQ(screen.ColourAt(0, 200), kOffPage);
  EXPECT_EQ(screen.ColourAt(std::nan(""), 0), kOffPage);
}

TEST_F(ScreenTest, CoordinatesRoundHalfToEvenAndColoursKeepTheirLowBits) {
  struct PlotCase {
    double x;
    int pixel;
  };
  const PlotCase kCases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.6, 3}, {-0.5, 0}, {3.49, 3}};
  for (const auto& c : kCases) {
    Screen s = GamePage();
    s.Plot(c.x, 0, 87);
    EXPECT_EQ(s.PixelAt(c.pixel, 0), 7) << c.x;
  }
  screen.Plot(639.5, 0, 15);  // rounds to 640: off the page
  EXPECT_EQ(screen.PixelAt(639, 0), 0);
}

// --- text

TEST_F(ScreenTest, TextRepaintsWholeCells) {
  screen.Line(0, 0, 639, 199, 4, LineKind::FilledBox);
  screen.SetColors(15, 0, 0);
  screen.Locate(2, 3);
  screen.PrintText("A ");
  EXPECT_EQ(Row(2, 3, 2), "A ");
  int lit = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 16; x < 32; ++x) {
      const int c = screen.PixelAt(x, y);
      EXPECT_TRUE(c == 15 || c == 0);
      lit += c == 15;
    }
  }
  EXPECT_GT(lit, 8);                     // the A
  EXPECT_EQ(screen.PixelAt(15, 8), 4);   // the cells around are untouched
  EXPECT_EQ(screen.PixelAt(16, 16), 4);
  EXPECT_EQ(screen.cursorColumn(), 5);
}

// A cell that shows a character already is not drawn again when the same
// character is printed there in the same colours; anything drawn over the
// cell meanwhile makes it drawn again, so the cell shows just the character.
TEST_F(ScreenTest, TextPrintedAgainOverDrawingShowsTheCharacter) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> drawOver;  // over the cell at row 2, column 3
  };
  const Case cases[] = {
      {"a plot", [](Screen& s) { s.Plot(18, 10, 4); }},
      {"a line", [](Screen& s) { s.Line(10, 4, 30, 14, 4); }},
      {"a box", [](Screen& s) { s.Line(12, 6, 20, 12, 4, LineKind::Box); }},
      {"a filled box", [](Screen& s) { s.Line(20, 14, 40, 40, 4, LineKind::FilledBox); }},
      {"a circle", [](Screen& s) { s.Circle(26, 12, 4, 4, 1.0); }},
      {"a radius line", [](Screen& s) { s.Circle(40, 10, 30, 4, -3.0, -3.1, 1.0); }},
      {"a fill of the background", [](Screen& s) { s.Fill(16, 8, 4, 15); }},
      {"a turtle string", [](Screen& s) { s.SetLastPoint(10, 9); s.Turtle("R12 D3"); }},
      {"the same turtle string again", [](Screen& s) { s.SetLastPoint(10, 9); s.Turtle("R12 D3"); }},
      {"a turtle figure", [](Screen& s) {
         FigureMemory memory;
         TurtleFigure(s, memory, FigurePen::Draw, 19, 20, "U10 R2", 4);
       }},
      {"the text cursor", [](Screen& s) { s.Locate(2, 3); s.ShowTextCursor(4); }},
      {"a scroll bringing up a drawn row", [](Screen& s) {
         s.Plot(18, 18, 4);
         s.SetTextViewport(2, 5);
         s.Locate(5, 1);
         s.PrintText("", true);
         s.SetTextViewport(1, 25);
       }},
      {"another character", [](Screen& s) { s.Locate(2, 3); s.PrintText("B"); }},
      {"the character in other colours", [](Screen& s) {
         s.SetColors(14, 1, 0);
         s.Locate(2, 3);
         s.PrintText("A");
         s.SetColors(15, 0, 0);
       }},
  };
  Screen reference = GamePage();
  reference.Locate(2, 3);
  reference.PrintText("A");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s = GamePage();
    s.Locate(2, 3);
    s.PrintText("A");
    c.drawOver(s);
    s.HideTextCursor();
    s.Locate(2, 3);
    s.PrintText("A");
    int wrong = 0;
    for (int y = 8; y < 16; ++y) {
      for (int x = 16; x < 24; ++x) wrong += s.PixelAt(x, y) != reference.PixelAt(x, y);
    }
    EXPECT_EQ(wrong, 0) << "pixels of the cell that do not show the character";
  }
}

TEST(Font, GlyphsCameFromTheConsoleFonts) {
  for (int height : {8, 16}) {
    int a = 0, blank = 0;
    for (int row = 0; row < height; ++row) {
      a += GlyphRow('A', height, row) != 0;
      blank += GlyphRow(' ', height, row) != 0;
    }
    EXPECT_GT(a, height / 2) << height;
    EXPECT_EQ(blank, 0) << height;
  }
}

TEST_F(ScreenTest, PrintingWrapsAndScrollsOnlyTheViewport) {
  screen.Locate(1, 1);
  screen.PrintText("TOP");
  screen.Locate(25, 1);
  screen.PrintText("BOTTOM");
  screen.SetTextViewport(3, 5);
  screen.PrintText("one", true);
  screen.PrintText("two", true);
  screen.Locate(5, 79);
  screen.PrintText("thre");  // wraps after column 80, off the viewport's last row
  EXPECT_EQ(Row(3, 1, 3), "two");
  EXPECT_EQ(Row(4, 79, 2), "th");
  EXPECT_EQ(Row(5, 1, 3), "re ");
  EXPECT_EQ(Row(1, 1, 3), "TOP");
  EXPECT_EQ(Row(25, 1, 6), "BOTTOM");
  EXPECT_EQ(screen.cursorRow(), 5);

  // The pixels moved with the characters: "th" is now on row 4, and row 5 was
  // cleared before "re" was printed.
  int moved = 0, left = 0;
  for (int x = 624; x < 640; ++x) {
    for (int y = 24; y < 32; ++y) moved += screen.PixelAt(x, y) != 0;
    for (int y = 32; y < 40; ++y) left += screen.PixelAt(x, y) != 0;
  }
  EXPECT_GT(moved, 0);
  EXPECT_EQ(left, 0);
  screen.ClearScreen(ClearKind::Viewport);
  EXPECT_EQ(Row(3, 1, 3), "   ");
  EXPECT_EQ(Row(1, 1, 3), "TOP");
  EXPECT_EQ(screen.cursorRow(), 3);
}

TEST_F(ScreenTest, PrintNumberHasABlankOrSignBeforeAndABlankAfter) {
  const std::pair<double, const char*> kCases[] = {
      {5, " 5 "}, {-5, "-5 "}, {0, " 0 "}, {2.5, " 2.5 "}, {0.25, " .25 "}, {-0.5, "-.5 "},
      {12345678, " 1.234568E+07 "}, {1234567, " 1234567 "},
  };
  for (const auto& [v, text] : kCases) EXPECT_EQ(Screen::FormatNumber(v), text) << v;
  screen.Locate(6, 19);
  screen.PrintNumber(-7);
  EXPECT_EQ(Row(6, 19, 3), "-7 ");
}

// --- templates

struct TemplateCase {
  const char* tmpl;
  std::vector<PrintValue> values;
  const char* text;
};

TEST_F(ScreenTest, TemplatesFillTheirFields) {
  const TemplateCase kCases[] = {
      {"OUTS    ##", {2}, "OUTS     2"},
      {"## ## ##   ## ##", {1, 12, 3, 0, 5}, " 1 12  3    0  5"},
      {"\\            \\", {"Philadelphia Athletics"}, "Philadelphia A"},
      {"\\            \\", {"Cubs"}, "Cubs          "},
      {"##", {2.5}, " 3"},
      {"##", {2.4f}, " 2"},
      {"##", {-2.5}, "-3"},
      {"###", {-7}, " -7"},
      {"##", {-0.4}, " 0"},
      {"##", {123}, "%123"},
      {"#", {-5}, "%-5"},
      {" # # #", {1, 2, 3}, " 1 2 3"},
      {"##", {1, 2, 3}, " 1 2 3"},              // more values than fields: from the start again
      {"A## B## C", {4}, "A 4 B"},               // fewer: stops at the first field without one
      {"BALLS   ##", {}, "BALLS   "},
      {"a\\b \\", {}, "a\\b \\"},                // backslashes that make no field stand as they are
      {"no fields", {1, 2}, "no fields"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Screen::FormatUsing(c.tmpl, c.values), c.text) << c.tmpl;

  screen.Locate(5, 56);
  screen.PrintUsing("OUTS    ##", {3});
  EXPECT_EQ(Row(5, 56, 10), "OUTS     3");
}

// --- modes and work

TEST_F(ScreenTest, ModesHaveTheirPagesAndReselectingKeepsThePicture) {
  struct ModeCase {
    Mode mode;
    int width, height, columns, rows, cellHeight;
  };
  const ModeCase kModes[] = {
      {Mode::Text40, 320, 400, 40, 25, 16},
      {Mode::Text80, 640, 400, 80, 25, 16},
      {Mode::Graphics200, 640, 200, 80, 25, 8},
      {Mode::Graphics480, 640, 480, 80, 30, 16},
  };
  for (const auto& m : kModes) {
    screen.SetMode(m.mode);
    EXPECT_EQ(screen.width(), m.width);
    EXPECT_EQ(screen.height(), m.height);
    EXPECT_EQ(screen.textColumns(), m.columns);
    EXPECT_EQ(screen.textRows(), m.rows);
    EXPECT_EQ(screen.cellHeight(), m.cellHeight);
    EXPECT_EQ(screen.pixels().size(), static_cast<std::size_t>(m.width * m.height));
  }

  screen.SetMode(Mode::Text40);
  screen.SetColors(15, 1, 2);
  screen.ClearScreen();
  EXPECT_EQ(screen.PixelAt(319, 399), 1);
  screen.PrintText("WIDE", true);
  EXPECT_EQ(Row(1, 1, 4), "WIDE");

  screen.SetMode(Mode::Graphics200);
  EXPECT_EQ(screen.background(), 0);
  screen.Plot(5, 5, 14);
  screen.SetMode(Mode::Graphics200);
  EXPECT_EQ(screen.PixelAt(5, 5), 14);
  screen.SetMode(Mode::Graphics480);
  screen.SetMode(Mode::Graphics200);
  EXPECT_EQ(screen.PixelAt(5, 5), 0);
}

TEST_F(ScreenTest, DrawingWorkIsCountedAndTaken) {
  screen.TakeWork();
  screen.Plot(1, 1, 2);
  screen.ColourAt(1, 1);
  screen.Turtle("R1 U1 BL1");
  screen.Line(0, 0, 3, 3, 1, LineKind::FilledBox);
  screen.Circle(50, 50, 5, 3, 1.0);
  screen.Fill(50, 50, 4, 3);
  const DrawWork work = screen.TakeWork();
  EXPECT_EQ(work.primitives, 8u);
  EXPECT_GT(work.fillPixels, 50u);
  EXPECT_EQ(screen.TakeWork().primitives, 0u);
}

// --- whole pictures

// A picture with every kind of drawing in it: a fill that reads the page,
// white dots that glow, the foreground and the last point moved.
void DrawTestPicture(Screen& s) {
  s.LineTo(200, 120, 6);  // from the last point
  s.Plot(250, 20);        // in the foreground
  s.Line(10, 10, 200, 120, 6, LineKind::Box);
  s.Line(10, 10, 200, 120, 6);
  s.Fill(100, 30, 2, 6);
  s.Circle(300, 100, 40, 14, 0.5);
  s.Plot(50, 100, 15);
  s.SetForeground(3);
  s.Plot(60, 100);
  s.Turtle("R9 D9 L9");
  s.ColourAt(1, 1);
}

constexpr int kTestPicture = 0;  // its name: the address

struct PictureResult {
  std::vector<std::uint8_t> pixels;
  std::string row;
  double lastX, lastY;
  int pen, foreground;
  std::vector<std::pair<int, int>> glowing;
  std::uint64_t primitives, fillPixels, changes;
  bool operator==(const PictureResult&) const = default;
};

// `before` sets the page up; the picture is drawn plainly or as a picture.
PictureResult DrawnPicture(Screen& s, const std::function<void(Screen&)>& before, bool asPicture) {
  s.SetMode(Mode::Graphics200);
  s.SetColors(15, 0, 0);
  s.ClearScreen();
  s.ClearGlowing();
  before(s);
  s.TakeWork();
  const std::uint64_t changes = s.changes();
  if (asPicture) {
    s.DrawPicture(&kTestPicture, [&] { DrawTestPicture(s); });
  } else {
    DrawTestPicture(s);
  }
  const DrawWork work = s.TakeWork();
  return {s.pixels(), std::string(s.RowText(3)), s.lastX(), s.lastY(), s.penColour(), s.foreground(),
          s.glowing(), work.primitives, work.fillPixels, s.changes() - changes};
}

// Put down from its record, a picture leaves what drawing it leaves; on a
// page that differs in a pixel, or in the drawing state, it is drawn anew.
TEST_F(ScreenTest, APictureDrawnAgainIsAsDrawnOnThePageItFinds) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> before;
  };
  const Case cases[] = {
      {"a clean page", [](Screen&) {}},
      {"a dot in the fill's way", [](Screen& s) { s.Plot(120, 40, 6); }},
      {"text on the page", [](Screen& s) { s.Locate(3, 2); s.PrintText("AB"); }},
      {"another last point", [](Screen& s) { s.SetLastPoint(7, 7); }},
      {"another foreground", [](Screen& s) { s.SetForeground(9); }},
      {"a clean page once more", [](Screen&) {}},
  };
  Screen warm;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      Screen fresh;
      const PictureResult plain = DrawnPicture(fresh, c.before, false);
      EXPECT_TRUE(DrawnPicture(warm, c.before, true) == plain);
      EXPECT_FALSE(plain.glowing.empty());
    }
  }
}

// The host looks at the page again only when this count moved, so whatever
// can change what the page shows must move it.
TEST_F(ScreenTest, EveryChangeOfThePageMovesTheChangeCount) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"a plot", [](Screen& s) { s.Plot(3, 3, 4); }},
      {"a line", [](Screen& s) { s.Line(0, 0, 9, 4, 2); }},
      {"a box", [](Screen& s) { s.Line(0, 0, 9, 4, 2, LineKind::FilledBox); }},
      {"a circle", [](Screen& s) { s.Circle(40, 40, 6, 3, 1.0); }},
      {"an arc", [](Screen& s) { s.Circle(40, 40, 9, 5, 0.5, 2.0, 1.0); }},
      {"a fill", [](Screen& s) { s.Fill(40, 40, 6, 3); }},
      {"a turtle string", [](Screen& s) { s.Turtle("BM100,100 R5 D5"); }},
      {"the same turtle string again", [](Screen& s) { s.Turtle("BM100,100 R5 D5"); }},
      {"text", [](Screen& s) { s.PrintText("A"); }},
      {"a template", [](Screen& s) { s.PrintUsing("##", {7}); }},
      {"a scroll", [](Screen& s) { s.Locate(25, 1); s.PrintText("x", true); }},
      {"a cleared viewport", [](Screen& s) { s.ClearScreen(ClearKind::Viewport); }},
      {"a cleared page", [](Screen& s) { s.ClearScreen(); }},
      {"the text cursor shown", [](Screen& s) { s.ShowTextCursor(14); }},
      {"the text cursor hidden", [](Screen& s) { s.HideTextCursor(); }},
      {"colours", [](Screen& s) { s.SetColors(14, 1, 2); }},
      {"the key line hidden", [](Screen& s) { s.HideKeyLine(); }},
      {"another mode", [](Screen& s) { s.SetMode(Mode::Graphics480); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = screen.changes();
    c.change(screen);
    EXPECT_GT(screen.changes(), before);
  }
  // Reading the page, moving the cursor and taking the work change nothing.
  const std::uint64_t before = screen.changes();
  screen.ColourAt(5, 5);
  screen.Locate(3, 3);
  screen.TakeWork();
  screen.SetMode(screen.mode());
  EXPECT_EQ(screen.changes(), before);
}

// Text printed over what a cell shows already changes no pixel, so it leaves
// the count alone; a blank glyph shows the same in any foreground colour, but
// not on another background, and nothing else passes for what a cell shows.
TEST_F(ScreenTest, TextPrintedOverItselfLeavesTheChangeCountAlone) {
  struct Case {
    const char* what;
    int fg, bg;
    int col;
    const char* text;  // printed at row 2 over "A B" in 15 on 0, from column 3
    bool changes;
  };
  const Case cases[] = {
      {"the same text", 15, 0, 3, "A B", false},
      {"the same text, shorter", 15, 0, 3, "A ", false},
      {"its blank in another foreground", 14, 0, 4, " ", false},
      {"its blank on another background", 15, 1, 4, " ", true},
      {"a letter in another foreground", 14, 0, 3, "A", true},
      {"another character", 15, 0, 3, "A C", true},
      {"a letter where the blank is", 15, 0, 3, "AA", true},
      {"a blank where a letter is", 15, 0, 3, "  ", true},
      {"a letter in the background colour", 0, 0, 3, "A", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s = GamePage();
    s.SetColors(15, 0, 0);
    s.Locate(2, 3);
    s.PrintText("A B");
    const std::vector<std::uint8_t> before = s.pixels();
    const std::uint64_t count = s.changes();
    s.SetColors(c.fg, c.bg, 0);
    const std::uint64_t afterColours = s.changes();
    EXPECT_GT(afterColours, count);
    s.Locate(2, c.col);
    s.PrintText(c.text);
    EXPECT_EQ(s.changes() != afterColours, c.changes);
    EXPECT_EQ(s.pixels() != before, c.changes);
  }
}

}  // namespace
}  // namespace korvex
