// A game on the game page, as it stands before a pitch of a new game, the
// at-bat tests' fixture over it, and the same page with a field of grass.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
#include "support/page_text.h"
#include "support/watching_host.h"

namespace korvex::test {

// The page on a host of the test's choosing (a WatchingHost to see what the
// game shows between frames).
template <class PageHost>
struct GamePageOn {
  GamePageOn() {
    g.m.screen.SetMode(Mode::Graphics200);
    g.m.screen.SetColors(15, 0, 0);
    ResetNewGame(g.s);
    ResetNewGameAfterField(g.s);
    ResetPlay(g.s);
    g.s.gameSpeedText = "1";
    g.s.pitchSpeedText = "1";
    g.s.batterColor = 11;
  }
  GamePageOn(const GamePageOn&) = delete;
  GamePageOn& operator=(const GamePageOn&) = delete;

  PageHost host;
  Game g{host};
};
using GamePage = GamePageOn<VirtualHost>;

constexpr int kGrass = 2;

// The game page with a plain grass field below the scoreboard, watched
// between frames: the runners' tests see their throws and letters there.
struct GrassField : GamePageOn<WatchingHost> {
  GrassField() { g.m.screen.Line(0, 50, 639, 199, kGrass, LineKind::FilledBox); }
  // The field below the scoreboard, as a copy of its pixels.
  std::vector<std::uint8_t> FieldPixels() const {
    const auto& all = g.m.screen.pixels();
    return {all.begin() + 50 * 640, all.end()};
  }
};

// The beeps (800 Hz) the host has sounded, a refused entry's.
inline int Beeps(const VirtualHost& host) {
  return static_cast<int>(std::count_if(host.notes().begin(), host.notes().end(),
                                        [](const Note& n) { return n.frequency == 800; }));
}

class AtBatGame : public ::testing::Test, public GamePage {
 protected:
  std::string MessageLine() const { return MessageText(g); }
};

}  // namespace korvex::test
