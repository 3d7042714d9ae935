// A game on the virtual host with the game page up, for the tests of the
// ball in flight and the marks it leaves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
#include "support/game_page.h"
#include "support/scripted_draws.h"
#include "support/watching_host.h"

namespace korvex::test {

struct Pixel {
  int x, y;
};

// The first pixel of a colour in reading order, if any.
inline std::optional<Pixel> FindColour(const Screen& screen, int colour) {
  const auto& pixels = screen.pixels();
  const void* hit = std::memchr(pixels.data(), colour, pixels.size());
  if (hit == nullptr) return std::nullopt;
  const auto index = static_cast<int>(static_cast<const std::uint8_t*>(hit) - pixels.data());
  return Pixel{index % screen.width(), index / screen.width()};
}

constexpr int kBall = 15;

class FlightTest : public ::testing::Test {
 protected:
  FlightTest() {
    g.m.screen.SetMode(Mode::Graphics200);
    g.m.screen.Line(0, 0, 639, 199, kGrass, LineKind::FilledBox);
    s.gameSpeedText = "10";
    s.degreeFactor = 0.0177453f;
    s.sideIndex = 1;
    s.outsCode = 4;       // the visitors field, in light cyan:
    s.fielderColor = 11;  // anything white on the page is the ball
  }

  // The resets a new pitch and play get, on fresh grass.
  void NewPlay() {
    ResetAfterBattedBall(s);
    ResetPitchStart(s);
    ResetAfterPitchKey(s);
    g.m.screen.Line(0, 0, 639, 199, kGrass, LineKind::FilledBox);
  }

  bool BallOnPage() const { return FindColour(g.m.screen, kBall).has_value(); }

  // The delay count a routine sets at a game speed; the count it found
  // (`before`) stays where the speed is no setting.
  struct CountAtSpeed {
    const char* speed;
    int16_t delayCount;
  };
  void ExpectCountsBySpeed(void (*routine)(Game&), int16_t before, std::initializer_list<CountAtSpeed> cases) {
    for (const CountAtSpeed& c : cases) {
      s.gameSpeedText = c.speed;
      s.delayCount = before;
      routine(g);
      EXPECT_EQ(s.delayCount, c.delayCount) << c.speed;
    }
  }

  WatchingHost host;
  Game g{host};
  GameState& s = g.s;
};

}  // namespace korvex::test
