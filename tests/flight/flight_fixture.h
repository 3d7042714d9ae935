// A game on the virtual host with the game page up, for the ball-flight tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"

namespace korvex::test {

// A host that lets a test look at every page it presents.
class WatchingHost : public VirtualHost {
 public:
  std::function<void(const Screen&)> onPresent;
  void Present(const Screen& screen) override {
    VirtualHost::Present(screen);
    if (onPresent) onPresent(screen);
  }
};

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

// Makes the next decision drawn, INT(RND * n) + 1, come out as v.
inline void NextDecisionGives(Game& g, int n, int v) {
  constexpr std::uint32_t kMultiplier = 214013, kIncrement = 2531011, kMask = 0xFFFFFF;
  std::uint32_t inverse = kMultiplier;  // modulo 2^32, by Newton's iteration
  for (int i = 0; i < 5; ++i) inverse *= 2 - kMultiplier * inverse;
  const auto target = static_cast<std::uint32_t>((v - 0.5) / n * 16777216.0);
  g.m.chance.set_seed(((target - kIncrement) * inverse) & kMask);
}

// Makes the coming decisions come out as listed, {n, v} each, and keeps the
// ranges of all decisions drawn.
class ScriptedDecisions {
 public:
  ScriptedDecisions(Game& g, std::vector<std::pair<int, int>> script)
      : g_(g), script_(std::move(script)) {
    g_.m.onDecide = [this](int n, int, float, std::uint32_t) {
      ranges.push_back(n);
      Prepare();
    };
    Prepare();
  }
  ~ScriptedDecisions() { g_.m.onDecide = nullptr; }
  ScriptedDecisions(const ScriptedDecisions&) = delete;
  ScriptedDecisions& operator=(const ScriptedDecisions&) = delete;

  std::vector<int> ranges;

 private:
  void Prepare() {
    if (next_ < script_.size()) {
      NextDecisionGives(g_, script_[next_].first, script_[next_].second);
      ++next_;
    }
  }
  Game& g_;
  std::vector<std::pair<int, int>> script_;
  std::size_t next_ = 0;
};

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
