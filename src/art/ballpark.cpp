// The ball park: sky, scoreboard frame, the field in perspective, the stands
// with their crowd and the shadows of the stands.
//
// The colours are part of the game's geometry: the crowd stops at the brown
// outline, every moving dot reads the colour under it, so each step below
// is drawn in its order and colours, and every fill relies on the outlines
// drawn before it.
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "art/art.h"
#include "shell/game.h"

namespace korvex {
namespace {

constexpr int kBrown = 6;        // dirt, stands and their outlines
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;     // the shadows, the scoreboard frame
constexpr int kForegroundColour = -1;  // "draw in the foreground colour"

constexpr double kWholeEllipse = std::numeric_limits<double>::quiet_NaN();

enum class Op { FilledBox, Box, Line, Plot, Fill, Turtle, Ellipse, Foreground, Again };

// One step of a drawing: a primitive with its points and colours.
struct Step {
  Op op;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // ellipse: centre (x1, y1), radius x2
  int colour = 0;                         // fill: the fill colour
  int border = 0;                         // fill: the border colour
  double start = kWholeEllipse, end = kWholeEllipse, aspect = 1.0;
  std::string_view turtle{};
  std::span<const Step> again{};          // a group of steps drawn once more
};

constexpr Step FilledBox(double x1, double y1, double x2, double y2, int c) {
  return {.op = Op::FilledBox, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = c};
}
constexpr Step Box(double x1, double y1, double x2, double y2, int c) {
  return {.op = Op::Box, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = c};
}
constexpr Step Line(double x1, double y1, double x2, double y2, int c) {
  return {.op = Op::Line, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = c};
}
constexpr Step LineBy(double x, double y, double dx, double dy, int c) {
  return Line(x, y, x + dx, y + dy, c);
}
constexpr Step Plot(double x, double y, int c) {
  return {.op = Op::Plot, .x1 = x, .y1 = y, .colour = c};
}
constexpr Step Fill(double x, double y, int fill, int border) {
  return {.op = Op::Fill, .x1 = x, .y1 = y, .colour = fill, .border = border};
}
constexpr Step Turtle(std::string_view commands) {
  return {.op = Op::Turtle, .turtle = commands};
}
constexpr Step Ellipse(double x, double y, double radius, int c, double aspect) {
  return {.op = Op::Ellipse, .x1 = x, .y1 = y, .x2 = radius, .colour = c, .aspect = aspect};
}
constexpr Step Arc(double x, double y, double radius, int c, double start, double end,
                   double aspect) {
  return {.op = Op::Ellipse, .x1 = x, .y1 = y, .x2 = radius, .colour = c, .start = start,
          .end = end, .aspect = aspect};
}
constexpr Step Foreground(int c) { return {.op = Op::Foreground, .colour = c}; }
constexpr Step Again(std::span<const Step> steps) { return {.op = Op::Again, .again = steps}; }

void Draw(Screen& screen, std::span<const Step> steps) {
  for (const Step& s : steps) {
    switch (s.op) {
      case Op::FilledBox: screen.Line(s.x1, s.y1, s.x2, s.y2, s.colour, LineKind::FilledBox); break;
      case Op::Box: screen.Line(s.x1, s.y1, s.x2, s.y2, s.colour, LineKind::Box); break;
      case Op::Line: screen.Line(s.x1, s.y1, s.x2, s.y2, s.colour); break;
      case Op::Plot: screen.Plot(s.x1, s.y1, s.colour); break;
      case Op::Fill: screen.Fill(s.x1, s.y1, s.colour, s.border); break;
      case Op::Turtle: screen.Turtle(s.turtle); break;
      case Op::Ellipse: {
        const int colour = s.colour == kForegroundColour ? screen.foreground() : s.colour;
        screen.Circle(s.x1, s.y1, s.x2, colour, s.start, s.end, s.aspect);
        break;
      }
      case Op::Foreground: screen.SetForeground(s.colour); break;
      case Op::Again: Draw(screen, s.again); break;
    }
  }
}

// --- the field

constexpr double kMoundAspect = 0.2777778;  // 5 / 18
constexpr double kInfieldAspect = 0.36;

// The bases: the outline of a bag from its lower left corner; third and
// second are filled, first is an outline.
constexpr std::string_view kBagOutline = "u2 r3 d2 l3";
constexpr Step kBases[] = {
    Plot(52, 145, 15),  Turtle(kBagOutline), Fill(53, 144, 15, 15),   // third
    Plot(173, 190, 15), Turtle(kBagOutline),                          // first
    Plot(200, 145, 15), Turtle(kBagOutline), Fill(201, 144, 15, 15),  // second
};

// The outline of home plate: from its left corner on the foul line at
// (10, 190) up to its top, down to its right corner, and back.
template <int TopX, int TopY, int RightX, int Colour>
constexpr Step kPlateOutline[] = {
    Line(10, 190, TopX, TopY, Colour),
    Line(TopX, TopY, RightX, 190, Colour),
    Line(RightX, 190, 10, 190, Colour),
};

// The edge of the infield grass, in the colour given.
template <int Colour>
constexpr Step kInfieldOutline[] = {
    Line(43, 178, 60, 157, Colour),   Line(82, 149, 160, 149, Colour),
    Line(60, 157, 82, 149, Colour),   Line(160, 149, 176, 157, Colour),
    Line(59, 183, 143, 183, Colour),  Line(43, 178, 59, 183, Colour),
    Line(160, 178, 176, 157, Colour), Line(143, 183, 160, 178, Colour),
};

// The arc of the infield dirt behind the bases.
constexpr Step InfieldArc(int c) { return Arc(137, 160, 106, c, 5.2, 2.6, kInfieldAspect); }

constexpr Step kField[] = {
    // sky, scoreboard frame and its divider
    FilledBox(0, 0, 639, 12, 9),
    Box(0, 13, 639, 49, 0),
    Line(133, 49, 133, 0, 14),
    // the left stand and the fence
    Line(0, 114, 42, 65, kBrown), Line(42, 65, 125, 49, kBrown), Line(0, 114, 0, 191, kBrown),
    Line(560, 191, 620, 161, kBrown), Line(620, 161, 620, 80, kBrown),
    Line(620, 80, 525, 49, kBrown), Line(0, 114, 0, 128, kBrown), Line(0, 128, 55, 68, kBrown),
    Line(55, 68, 127, 55, kBrown), Line(127, 55, 130, 50, kBrown),
    Line(130, 50, 123, 50, kBrown), Line(123, 50, 43, 65, kBrown),
    Fill(126, 52, kBrown, kBrown),
    // the foul lines' outline, then the grass inside it
    Line(133, 49, 10, 190, kBrown), Line(9, 190, 1, 190, kBrown), Line(1, 190, 1, 129, kBrown),
    Line(0, 191, 560, 191, kBrown),
    Fill(50, 100, 2, kBrown),
    // the top and right stands
    Line(131, 55, 520, 55, kBrown), Line(520, 55, 601, 81, kBrown),
    Line(599, 81, 601, 161, kBrown), Line(601, 161, 543, 190, kBrown),
    Line(525, 50, 133, 50, kBrown), Line(133, 50, 132, 55, kBrown),
    Fill(400, 52, kBrown, kBrown),
    Again(kBases),
    // home plate, first in brown
    Again(kPlateOutline<17, 186, 22, kBrown>),
    Fill(14, 188, 15, kBrown),
    // infield and mound
    Again(kInfieldOutline<kBrown>),
    Foreground(kBrown),
    Ellipse(104, 168, 18, kBrown, kMoundAspect),
    Fill(104, 168, kBrown, kBrown),
    Fill(150, 175, 2, kBrown), Fill(200, 70, 2, kBrown),
    Line(0, 191, 560, 191, 2),
    Fill(90, 145, kBrown, 2),
    // the white foul lines and plate
    Line(9, 191, 132, 49, 15), Line(10, 191, 133, 49, 15), Line(8, 191, 560, 191, 15),
    Again(kPlateOutline<16, 188, 20, 15>),
    Fill(14, 188, 15, 15),
    // the strip of grass under the first-base line, the right-field corner
    FilledBox(0, 192, 543, 199, 2),
    Line(540, 192, 559, 192, kBrown), Line(559, 192, 540, 199, kBrown),
    Line(540, 199, 523, 199, kBrown), Line(523, 199, 540, 192, kBrown),
    Fill(533, 198, kBrown, kBrown),
    Line(540, 199, 543, 199, kBrown), Plot(542, 199, kBrown),
    // the frame in grey over the first black one
    Box(0, 13, 639, 49, kDarkGrey),
    Line(133, 49, 133, 0, 14),
    Line(9, 190, 1, 190, 2),
    // the infield dirt: its arc, the grass inside, the mound again
    InfieldArc(15),
    Fill(125, 160, 2, 15),
    Again(kInfieldOutline<15>),
    Ellipse(104, 168, 18, kForegroundColour, kMoundAspect),
    Fill(104, 168, kBrown, kBrown),
    Fill(90, 145, kBrown, 15),
    Again(kPlateOutline<17, 188, 20, 15>),
    Plot(14, 188, 11), Fill(14, 188, 15, 15),
    Again(kBases),
    InfieldArc(2),
    // the outlines back in brown, and the batter's box along the third-base line
    Again(kInfieldOutline<kBrown>),
    Line(10, 191, 133, 49, kBrown), Line(51, 141, 46, 141, kBrown),
    Line(46, 141, 16, 174, kBrown), Line(16, 174, 22, 174, kBrown),
    Line(22, 174, 51, 141, kBrown),
    Fill(19, 172, kBrown, kBrown),
    LineBy(49, 140, 5, 0, kBrown), LineBy(50, 139, 5, 0, kBrown),
    LineBy(51, 138, 5, 0, kBrown), LineBy(52, 137, 5, 0, kBrown),
    // the dirt round home plate
    Ellipse(14, 193, 48, 15, 0.4),
    Fill(12, 193, kBrown, 15),
    Arc(14, 193, 48, kBrown, 0, 1.57, 0.4),
    InfieldArc(kBrown),
    Line(17, 188, 20, 190, kBrown), Line(17, 187, 20, 187, kBrown),
    Line(18, 188, 20, 190, kBrown), Line(8, 192, 192, 192, kBrown),
    Line(8, 193, 186, 193, kBrown),
    // the foul lines once more in white
    Line(8, 191, 560, 191, 15), Line(9, 191, 132, 49, 15), Line(10, 191, 133, 49, 15),
};

// The light banks above the scoreboard: four banks of two rows of six.
constexpr int kBankLeftX[] = {65, 225, 385, 545};
constexpr int kBankRowY[] = {3, 9};
constexpr int kLightsPerRow = 6;
constexpr int kLightSpacing = 10;
constexpr int kLightRadius = 5;
// The lamp in the middle of each light was drawn in colour 87, past the 16
// colours of the page; the display keeps only its low four bits.
constexpr int kLampColour = 87 & 0x0F;

void DrawLightBanks(Screen& screen) {
  for (int bankX : kBankLeftX) {
    for (int y : kBankRowY) {
      for (int i = 0; i < kLightsPerRow; ++i) {
        const int x = bankX + i * kLightSpacing;
        screen.Plot(x, y);
        screen.Circle(x, y, kLightRadius, kLightGrey);
        screen.Fill(x, y, kDarkGrey, kLightGrey);
        screen.Plot(x, y, kLampColour);
      }
    }
  }
}

// --- the stands

// One row of the crowd: random dots every second pixel from the start,
// until the dot that lands on the brown outline. A row that never meets
// brown ends at the edge of the page.
// Returns where the row stopped (the column past its last dot).
int DrawCrowdRow(Game& g, int y, int startX, int step) {
  Screen& screen = g.m.screen;
  int x = startX;
  // A row that starts on brown has no dots at all.
  if (screen.ColourAt(x, y) == kBrown) return x;
  while (x >= 0 && x < screen.width()) {
    const int under = screen.ColourAt(x, y);
    screen.Plot(x, y, g.m.Decide(15));
    x += step;
    if (under == kBrown) break;
  }
  return x;
}

constexpr Step kLeftStandOutline[] = {
    Line(0, 114, 42, 65, kBrown),  Line(42, 65, 125, 51, kBrown),  Line(0, 114, 0, 191, kBrown),
    Line(0, 128, 55, 68, kBrown),  Line(55, 68, 127, 55, kBrown),  Line(127, 55, 130, 51, kBrown),
    Line(130, 51, 123, 51, kBrown), Line(123, 51, 43, 65, kBrown),
    Fill(110, 56, kBrown, kBrown),
};

constexpr Step kRightAndTopStandOutline[] = {
    Line(560, 191, 620, 161, kBrown), Line(620, 161, 620, 80, kBrown),
    Line(620, 80, 525, 49, kBrown),   Line(520, 55, 601, 81, kBrown),
    Line(601, 81, 601, 161, kBrown),  Line(601, 161, 543, 190, kBrown),
    Line(525, 50, 133, 50, kBrown),   Line(131, 55, 133, 50, kBrown),
    Line(543, 191, 560, 191, kBrown),
    Fill(400, 52, kBrown, kBrown),
    Line(543, 191, 560, 191, 15),
};

constexpr int kLeftCrowdTop = 50, kLeftCrowdBottom = 106;
constexpr int kRightCrowdTop = 50, kRightCrowdBottom = 198;
constexpr int kCrowdRowSpacing = 2;

// --- the shadows: four-sided shapes, each outlined and filled in dark grey

struct Shadow {
  double x1, y1, x2, y2;      // the first side
  double by[3][2];            // the other sides, each from the end of the last
  double fillX, fillY;
};

constexpr Shadow kShadows[] = {
    {70, 50, 90, 55, {{-7, 1}, {-20, -6}, {7, 0}}, 72, 52},
    {0, 53, 42, 64, {{-2, 3}, {-40, -11}, {0, -3}}, 2, 55},
    {0, 80, 24, 86, {{-2, 3}, {-22, -6}, {0, -3}}, 2, 82},
    {632, 50, 588, 69, {{-7, -2}, {42, -17}, {9, 0}}, 625, 52},
    {640, 87, 620, 92, {{0, 3}, {20, -4}, {0, 3}}, 639, 88},
    {640, 123, 620, 123, {{0, -3}, {20, 0}, {0, 3}}, 630, 122},
    {620, 151, 640, 156, {{0, -4}, {-20, -4}, {0, 4}}, 639, 155},
    {640, 188, 597, 174, {{7, -2}, {36, 12}, {0, 6}}, 638, 186},
};

}  // namespace

void DrawBallpark(Game& g) {
  Screen& screen = g.m.screen;
  // The park is drawn on a clean page, also when the game page is already
  // the active one (reselecting a page keeps its picture).
  screen.SetMode(Mode::Graphics200);
  screen.ClearScreen(ClearKind::Whole);
  screen.DrawPicture(kField, [&] {
    Draw(screen, kField);
    DrawLightBanks(screen);
  });
}

void DrawStands(Game& g) {
  Screen& screen = g.m.screen;
  for (int y = kLeftCrowdTop; y <= kLeftCrowdBottom; y += kCrowdRowSpacing) {
    const int end = DrawCrowdRow(g, y, 1, +kCrowdRowSpacing);
    screen.Plot(end, y, kBrown);
  }
  Draw(screen, kLeftStandOutline);
  for (int y = kRightCrowdTop; y <= kRightCrowdBottom; y += kCrowdRowSpacing) {
    DrawCrowdRow(g, y, screen.width() - 1, -kCrowdRowSpacing);
  }
  Draw(screen, kRightAndTopStandOutline);
}

void DrawStandShadows(Game& g) {
  Screen& screen = g.m.screen;
  for (const Shadow& s : kShadows) {
    screen.Line(s.x1, s.y1, s.x2, s.y2, kDarkGrey);
    for (const auto& side : s.by) screen.LineBy(side[0], side[1], kDarkGrey);
    screen.Fill(s.fillX, s.fillY, kDarkGrey, kDarkGrey);
  }
}

}  // namespace korvex
