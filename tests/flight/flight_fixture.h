// A game on the virtual host with the game page up, for the ball-flight tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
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
constexpr int kGrass = 2;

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

  WatchingHost host;
  Game g{host};
  GameState& s = g.s;
};

}  // namespace korvex::test
