// Whole games on the virtual host, the simulator's mixing batter at the
// plate: after every booking the ball park must look as it did when the game
// began. Only the places where the game keeps drawing on purpose may differ:
// the scoreboard (with the message line and the base-state caption), the base
// lights, and the figures that stay on the field (the fielders, the pitcher
// ready or in his release, the batter in his stance, the captions under the
// field), which may show a figure's colour or the park under it. Every mark,
// pose and scribble in between must leave the page as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "art/art.h"
#include "atbat/own.h"
#include "flight/flight.h"
#include "platform/hosts/virtual_host.h"
#include "scoreboard/layout.h"
#include "scoreboard/scoreboard.h"
#include "shell/game.h"
#include "sim/player.h"
#include "sim/session.h"

namespace korvex {
namespace {

// Enough games for several hundred plays of every kind of mark, pose and scribble.
constexpr int kDefaultGames = 500;
constexpr int kPageWidth = 640, kPageHeight = 200;
constexpr int kFieldTop = layout::kBoardBottom + 1;  // the rows above are the scoreboard's
constexpr int kHalfArcStartX = 10, kHalfArcStartY = 190;
constexpr float kErrorMark = 3;
constexpr int kLightCyan = 11, kWhite = 15;  // the two sides' colours

int GamesToPlay() {
  const char* text = std::getenv("KORVEX_SOAK_GAMES");  // the sanitizer build plays fewer
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : kDefaultGames;
}

enum Place : std::uint8_t {
  kPark,      // must show what it showed at the start of the game
  kFigure,    // a figure that stays: its colour, or the park under it
  kIgnored,   // the scoreboard and the base lights
};

std::vector<std::uint8_t> PageOf(const Game& g) { return g.m.screen.pixels(); }

// The pixels a drawing sets on a blank game page, drawn in colour 15.
template <class Draw>
std::vector<std::size_t> PixelsOf(Draw draw) {
  VirtualHost host;
  Game g(host);
  g.m.screen.SetMode(Mode::Graphics200);
  draw(g);
  std::vector<std::size_t> set;
  const std::vector<std::uint8_t>& page = g.m.screen.pixels();
  for (std::size_t at = 0; at < page.size(); ++at) {
    if (page[at] != 0) set.push_back(at);
  }
  return set;
}

std::vector<std::uint8_t> Places() {
  std::vector<std::uint8_t> places(static_cast<std::size_t>(kPageWidth) * kPageHeight, kPark);
  for (std::size_t at = 0; at < static_cast<std::size_t>(kFieldTop) * kPageWidth; ++at) places[at] = kIgnored;
  // The flattened arc leaves its start point black for good.
  places[static_cast<std::size_t>(kHalfArcStartY) * kPageWidth + kHalfArcStartX] = kIgnored;
  for (const layout::Box& b : {layout::kFirstBaseLight, layout::kSecondBaseLight, layout::kThirdBaseLight}) {
    for (int y = b.y1; y <= b.y2; ++y) {
      for (int x = b.x1; x <= b.x2; ++x) places[static_cast<std::size_t>(y) * kPageWidth + x] = kIgnored;
    }
  }
  const auto figures = {
      PixelsOf([](Game& g) { RedrawFielders(g); }),
      PixelsOf([](Game& g) { DrawPitcher(g, PitcherPose::Release, 15); }),
      PixelsOf([](Game& g) { DrawBatter(g, BatterPose::Stance, 15); }),
      PixelsOf([](Game& g) { DrawPitchCaption(g, 15); }),
      PixelsOf([](Game& g) { DrawSwingCaption(g, 15); }),
  };
  for (const std::vector<std::size_t>& figure : figures) {
    for (std::size_t at : figure) {
      if (places[at] == kPark) places[at] = kFigure;
    }
  }
  return places;
}

// The park with nothing on it. Only its field is looked at (under the
// figures), which has no crowd and so no chance in it.
std::vector<std::uint8_t> BarePark() {
  VirtualHost host;
  Game g(host);
  DrawBallpark(g);
  DrawStands(g);
  DrawStandShadows(g);
  DrawStandShadows(g);
  return PageOf(g);
}

struct Scar {
  int game;
  std::string site;
  int x, y, was, now;
  float flightMode, markKind, playRoll;
};

struct Watch {
  std::vector<std::uint8_t> places = Places();
  std::vector<std::uint8_t> bare = BarePark();
  std::vector<std::uint8_t> start;  // the page as the game began (the figures as last seen)
  int game = 0;
  long long checks = 0;
  std::vector<Scar> scars;          // the first few
  long long scarredPlays = 0;
  long long scarredPixels = 0;
  // What the games drew, to show that they met every kind of figure.
  std::map<int, long long> marksOfKind;  // balls in play by markKind
  long long scribbles = 0;               // errors on balls in play and on pick-off throws
  long long missedSwings = 0;

  void Begin(const Game& g) {
    ++game;
    start = PageOf(g);
  }

  bool Fits(std::size_t at, std::uint8_t now) const {
    switch (places[at]) {
      case kPark: return now == start[at];
      case kFigure: return now == bare[at] || now == kLightCyan || now == kWhite;
      default: return true;
    }
  }

  void Check(const Game& g, std::string_view site) {
    ++checks;
    const std::vector<std::uint8_t>& page = g.m.screen.pixels();
    if (page.size() != start.size()) return;  // not on the game page
    bool scarred = false;
    auto from = page.begin() + static_cast<std::ptrdiff_t>(kFieldTop) * kPageWidth;
    auto expected = start.begin() + static_cast<std::ptrdiff_t>(kFieldTop) * kPageWidth;
    for (;;) {
      std::tie(from, expected) = std::mismatch(from, page.end(), expected);
      if (from == page.end()) break;
      const auto at = static_cast<std::size_t>(from - page.begin());
      if (!Fits(at, *from)) {
        scarred = true;
        ++scarredPixels;
        if (scars.size() < 40) {
          scars.push_back({game, std::string(site), static_cast<int>(at % kPageWidth),
                           static_cast<int>(at / kPageWidth), start[at], *from, g.s.flightMode,
                           g.s.markKind, g.s.playRoll});
        }
        if (places[at] == kPark) start[at] = *from;  // each scar told once
      } else if (places[at] == kFigure) {
        start[at] = *from;  // looked at again when it changes
      }
      ++from;
      ++expected;
    }
    if (scarred) ++scarredPlays;
  }

  void Count(const Game& g, std::string_view site) {
    const GameState& s = g.s;
    const bool freeFlightOrCreeper = s.flightMode <= 2 || s.flightMode == 5;
    if (site == "contact") {
      ++marksOfKind[static_cast<int>(s.markKind)];
      if (s.markKind == kErrorMark && freeFlightOrCreeper) ++scribbles;
    }
    const bool throwGotAway = s.pickoffRoll == 11 || s.pickoffRoll == 15 || s.pickoffRoll == 17;
    if (s.pickoffPlay > 0 && throwGotAway) ++scribbles;
    if ((site == "called" || site == "strikeout") && s.swingFlag == 1 && s.contactFlag == 0) ++missedSwings;
  }
};

TEST(WholeGames, EveryMarkPoseAndScribbleLeavesTheParkAsItWasDrawn) {
  const int games = GamesToPlay();
  Watch watch;
  sim::SessionSettings settings;
  settings.batter = sim::BatterKind::Mix;
  settings.timings = false;
  sim::PlayerSettings player;
  player.games = games;
  sim::Session session(settings, sim::ScriptedPlayer(player), nullptr);
  // Looked at as each booking's scoreboard update begins: the play is over,
  // and the end of a game has not yet put its question over the field.
  session.onScoreboardEnter = [&watch](const Game& g, std::string_view site) {
    if (site == "startup") {
      watch.Begin(g);
      return;
    }
    watch.Check(g, site);
    watch.Count(g, site);
  };
  session.RunProgram();
  ASSERT_EQ(session.games(), games);

  for (const Scar& s : watch.scars) {
    ADD_FAILURE() << "game " << s.game << ", after the " << s.site << " booking: (" << s.x << ", " << s.y
                  << ") was " << s.was << ", now " << s.now << " (flightMode " << s.flightMode
                  << ", markKind " << s.markKind << ", playRoll " << s.playRoll << ")";
  }
  EXPECT_EQ(watch.scarredPlays, 0) << watch.scarredPixels << " pixels changed in " << watch.checks
                                   << " bookings";

  std::printf("[ park ] %d games, %lld bookings, %lld pitches, %lld missed swings, %lld scribbles; "
              "balls in play by mark:",
              games, watch.checks, session.pitches(), watch.missedSwings, watch.scribbles);
  for (const auto& [kind, n] : watch.marksOfKind) std::printf(" %d:%lld", kind, n);
  std::printf("\n");
  if (games < kDefaultGames) return;  // a short run meets less
  // Every ball in play shows the contact pose, every missed swing the miss
  // pose, every pitch the wind-up; the marks by kind: hits, outs, errors,
  // fouls and home runs, and the rarer double plays.
  EXPECT_GE(session.pitches(), 300);
  EXPECT_GE(watch.missedSwings, 300);
  EXPECT_GE(watch.scribbles, 300);
  for (const int kind : {1, 2, 3, 5, 7}) {
    EXPECT_GE(watch.marksOfKind[kind], 300) << "balls in play marked with kind " << kind;
  }
  EXPECT_GE(watch.marksOfKind[6], 100) << "double plays";
}

}  // namespace
}  // namespace korvex
