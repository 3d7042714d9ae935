// The letter marks of plays on the field and the error scribble; a home run
// goes on to its banner (banners.cpp).
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "art/figures.h"
#include "flight/flight.h"
#include "platform/text_number.h"
#include "scoreboard/layout.h"
#include "scoreboard/own.h"
#include "shell/game.h"
#include "shell/result_codes.h"
#include "shell/speeds.h"

namespace korvex {
namespace {

// --- the marks

struct Glyph {
  std::string_view turtle;
  int colour;
};

constexpr Glyph kHit{HIT_LETTER, colour::kLightBlue};
constexpr Glyph kOut{OUT_LETTER, colour::kLightRed};
constexpr Glyph kFoul{FOUL_LETTER, colour::kLightMagenta};
constexpr Glyph kError{ERROR_LETTER, colour::kLightCyan};
constexpr Glyph kDoublePlay{DOUBLE_PLAY_LETTERS, colour::kLightRed};
constexpr Glyph kHomeRun{HOME_RUN_LETTERS, colour::kLightGreen};
constexpr Glyph kTriplePlay{TRIPLE_PLAY_LETTERS, colour::kLightGreen};
constexpr int kScribbleColour = colour::kYellow;  // the E that ends a scribble too

const Glyph* GlyphForKind(float kind) {
  struct KindGlyph {
    float kind;
    const Glyph* glyph;
  };
  constexpr KindGlyph kKinds[] = {{kMarkHit, &kHit},
                                  {kMarkOut, &kOut},
                                  {kMarkError, &kError},
                                  {kMarkFoul, &kFoul},
                                  {kMarkDoublePlay, &kDoublePlay},
                                  {kMarkHomeRun, &kHomeRun},
                                  {kMarkTriplePlay, &kTriplePlay}};
  for (const KindGlyph& k : kKinds) {
    if (k.kind == kind) return k.glyph;
  }
  return nullptr;
}

// Where a mark goes: where the path of the ball left it.
enum class Anchor {
  Ball,           // (ballX, 210 - ballHeight): the end of a free flight
  PathEnd,        // (ballX, ballHeight): a path that keeps its row in ballHeight
  HopEnd,         // mode 3: the hop's last dot, or the last bounce
  HopDoublePlay,  // mode 3: the hop's last mid-step dot, or the last bounce
  RollerAside,    // (ballX + 20, ballHeight - 5)
  CreepAhead,     // (ballX + 25, creepY)
  CreepEnd,       // (ballX, creepY)
  ArcEnd,         // the last point of the arc
  LinerEnd,
  DriveEnd,
  SkipEnd,
  HopperEnd,
  ZigzagEnd,
};

enum class Shown { Glyph, Scribble, ThreeBlinks };
enum class Afterwards { Nothing, Fielders, HomeRun };

constexpr std::uint16_t Modes(std::initializer_list<int> modes) {
  std::uint16_t bits = 0;
  for (int m : modes) bits = static_cast<std::uint16_t>(bits | (1u << m));
  return bits;
}

struct MarkRow {
  std::uint16_t modes;
  float kind;
  Anchor anchor;
  Shown shown = Shown::Glyph;
  Afterwards afterwards = Afterwards::Nothing;
};

constexpr std::uint16_t kFreeFlight = Modes({0, 1, 2});

constexpr MarkRow kMarkRows[] = {
    {kFreeFlight, 1, Anchor::Ball},
    {kFreeFlight, 2, Anchor::Ball},
    {kFreeFlight, 3, Anchor::Ball, Shown::Scribble},
    {kFreeFlight, 5, Anchor::Ball},
    {kFreeFlight, 6, Anchor::Ball},
    {kFreeFlight, 7, Anchor::Ball, Shown::Glyph, Afterwards::HomeRun},
    {Modes({3}), 1, Anchor::HopEnd},
    {Modes({3}), 2, Anchor::HopEnd},
    {Modes({3}), 3, Anchor::HopEnd},
    {Modes({3}), 6, Anchor::HopDoublePlay, Shown::Glyph, Afterwards::Fielders},
    {Modes({4}), 1, Anchor::PathEnd},
    {Modes({4}), 2, Anchor::RollerAside},
    {Modes({4}), 6, Anchor::RollerAside, Shown::Glyph, Afterwards::Fielders},
    {Modes({5}), 1, Anchor::CreepAhead},
    {Modes({5}), 2, Anchor::CreepAhead},
    {Modes({5}), 3, Anchor::CreepEnd, Shown::Scribble},
    {Modes({5}), 5, Anchor::CreepEnd},
    {Modes({5}), 6, Anchor::CreepEnd, Shown::Glyph, Afterwards::Fielders},
    {Modes({5}), 8, Anchor::CreepEnd, Shown::ThreeBlinks, Afterwards::Fielders},
    {Modes({6}), 1, Anchor::Ball},
    {Modes({6}), 2, Anchor::Ball},
    {Modes({7}), 5, Anchor::PathEnd},
    {Modes({8}), 1, Anchor::PathEnd},
    {Modes({9}), 1, Anchor::ArcEnd},
    {Modes({9}), 2, Anchor::ArcEnd},
    {Modes({9}), 5, Anchor::ArcEnd},
    {Modes({9}), 7, Anchor::ArcEnd, Shown::Glyph, Afterwards::HomeRun},
    {Modes({10}), 1, Anchor::ArcEnd},
    {Modes({10}), 2, Anchor::ArcEnd},
    {Modes({10}), 5, Anchor::ArcEnd},
    {Modes({11}), 1, Anchor::LinerEnd},
    {Modes({11}), 2, Anchor::LinerEnd},
    {Modes({12}), 1, Anchor::DriveEnd},
    {Modes({12}), 2, Anchor::DriveEnd},
    {Modes({12}), 5, Anchor::DriveEnd},
    {Modes({13}), 1, Anchor::SkipEnd},
    {Modes({13}), 2, Anchor::SkipEnd},
    {Modes({14}), 1, Anchor::HopperEnd},
    {Modes({14}), 2, Anchor::HopperEnd},
    {Modes({15}), 1, Anchor::ZigzagEnd},
    {Modes({15}), 2, Anchor::ZigzagEnd},
};

const MarkRow* RowFor(float mode, float kind) {
  if (!(mode >= 0 && mode <= 15) || mode != std::floor(mode)) return nullptr;
  const unsigned bit = 1u << static_cast<int>(mode);
  for (const MarkRow& row : kMarkRows) {
    if ((row.modes & bit) != 0 && row.kind == kind) return &row;
  }
  return nullptr;
}

FieldPoint AnchorPoint(const Game& g, Anchor anchor) {
  const GameState& s = g.s;
  const FieldPoint rollerAside{s.ballX + 20, s.ballHeight - 5};
  switch (anchor) {
    case Anchor::Ball: return {s.ballX, 210 - s.ballHeight};
    case Anchor::PathEnd: return {s.ballX, s.ballHeight};
    case Anchor::HopEnd:
      if (s.hopVariant == 2) return {s.bounceX, s.bounceY};
      return {s.ballX, s.ballHeight};
    case Anchor::HopDoublePlay:
      if (s.hopVariant == 1) return {s.hopMidX, s.ballHeight - s.hopMidDY};
      if (s.hopVariant == 2) return {s.bounceX, s.bounceY};
      return rollerAside;
    case Anchor::RollerAside: return rollerAside;
    case Anchor::CreepAhead: return {s.ballX + 25, s.creepY};
    case Anchor::CreepEnd: return {s.ballX, s.creepY};
    case Anchor::ArcEnd: return LastArcPoint(g);
    case Anchor::LinerEnd: return {static_cast<float>(s.linerX), s.linerY};
    case Anchor::DriveEnd: return {static_cast<float>(s.driveX), s.driveY};
    case Anchor::SkipEnd: return {s.skipX, s.skipY};
    case Anchor::HopperEnd: return {s.hopperX, s.hopperLowY};
    case Anchor::ZigzagEnd: return {s.zigX2, s.zigY2};
  }
  return {s.ballX, s.ballHeight};
}

// The colour under a point, to draw a glyph back in; off the page, the background.
int ColourUnder(Game& g, float x, float y) {
  const int c = g.m.screen.ColourAt(x, y);
  return c == kOffPage ? g.m.screen.background() : c;
}

void DrawGlyph(Game& g, float x, float y, std::string_view turtle, int colour) {
  g.m.screen.Plot(x, y, colour);
  g.m.screen.Turtle(turtle);
}

// Draws the glyph, holds it a second and erases it in the colour under its anchor.
void ShowGlyph(Game& g, FieldPoint at, const Glyph& glyph) {
  const int under = ColourUnder(g, at.x, at.y);
  TurtleFigure(g.m.screen, g.markFigure, FigurePen::Draw, at.x, at.y, glyph.turtle, glyph.colour);
  g.m.Sleep(1);
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The anchor's colour alone would leave a letter of grass on the dirt,
  // or of dirt on a base or a foul line.
  TurtleFigure(g.m.screen, g.markFigure, FigurePen::Erase, at.x, at.y, glyph.turtle, under);
}

// The ball squirting away to the left, ending in an E.
void ScribbleFrom(Game& g, float x, float y) {
  constexpr float kPath[19][2] = {
      {0, 0},     {-1, -1},  {-2, -2},  {-3, -3},  {-4, -4},   {-5, -5},   {-6, -6},
      {-8, -7},   {-11, -8}, {-14, -8}, {-17, -7}, {-17, -6},  {-14, -5},  {-11, -5},
      {-8, -6},   {-14, -8}, {-11, -9}, {-14, -10}, {-20, -12},
  };
  int under = 0;
  const float ex = x - 20, ey = y - 12;
  {
    const FigureScope drawn(g.m.screen, g.markFigure, FigurePen::Draw);
    for (const auto& d : kPath) {
      under = ColourUnder(g, x + d[0], y + d[1]);
      g.m.screen.Plot(x + d[0], y + d[1], kScribbleColour);
    }
    DrawGlyph(g, ex, ey, kError.turtle, kScribbleColour);
  }
  g.m.Sleep(1);
  // Mend: a figure taken away leaves the picture under it (docs/fidelity.md)
  // The colour under its last point alone would leave bits of the path on
  // whatever else it crossed.
  const FigureScope erased(g.m.screen, g.markFigure, FigurePen::Erase);
  DrawGlyph(g, ex, ey, kError.turtle, under);
  for (int i = 0; i < 18; ++i) g.m.screen.Plot(x + kPath[i][0], y + kPath[i][1], under);
}

// The banners' waits, by game speed 1 to 20.
constexpr std::array<int16_t, 20> kBannerDelays = {50,  75,  100, 125, 150, 175, 200,
                                                   225, 240, 250, 275, 300, 325, 350,
                                                   375, 400, 425, 450, 475, 500};

}  // namespace

void MarkPlay(Game& g) {
  GameState& s = g.s;
  if (const int speed = GameSpeedSetting(s)) {
    s.delayCount = kBannerDelays[static_cast<std::size_t>(speed - 1)];
  }
  const MarkRow* row = RowFor(s.flightMode, s.markKind);
  const Glyph* glyph = GlyphForKind(s.markKind);
  if (row == nullptr || glyph == nullptr) return;

  const FieldPoint at = AnchorPoint(g, row->anchor);
  switch (row->shown) {
    case Shown::Glyph: ShowGlyph(g, at, *glyph); break;
    case Shown::Scribble: ScribbleFrom(g, at.x, at.y); break;
    case Shown::ThreeBlinks:
      for (int blink = 0; blink < 3; ++blink) {
        ShowGlyph(g, at, *glyph);
        g.m.Sleep(1);
      }
      break;
  }

  switch (row->afterwards) {
    case Afterwards::Nothing: break;
    case Afterwards::Fielders: RedrawFielders(g); break;
    case Afterwards::HomeRun:
      if (s.homeRunFlag == kGrandSlamFlag) {
        ShowGrandSlamBanner(g);
      } else {
        StartHomeRunTune(g);
        ShowHomeRunBanner(g);
      }
      break;
  }
}

void DrawErrorScribbleLeft(Game& g) { ScribbleFrom(g, g.s.markX, g.s.markY); }

}  // namespace korvex
