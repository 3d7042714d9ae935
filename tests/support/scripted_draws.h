// Makes the game's coming decisions come out as a test lists them, and checks
// that each is drawn from the range the test expects, in that order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/game.h"

namespace korvex::test {

struct Draw {
  int range;  // n of INT(RND * n) + 1
  int value;  // what it should give, 1 to n
};

class ScriptedDraws {
 public:
  ScriptedDraws(Game& g, std::vector<Draw> draws) : g_(g), draws_(std::move(draws)) {
    g_.m.onDecide = [this](int n, int v, float, std::uint32_t) { Drawn(n, v); };
    PrepareNext();
  }
  ~ScriptedDraws() { g_.m.onDecide = nullptr; }
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

  // The ranges of every decision drawn so far, scripted or not.
  const std::vector<int>& ranges() const { return ranges_; }
  bool allDrawn() const { return next_ >= draws_.size(); }

  // The seed that makes the generator's next number fall in the middle of
  // value v's share of [0, 1) when n values share it.
  static std::uint32_t SeedBefore(int n, int v) {
    const auto target = static_cast<std::uint32_t>((v - 0.5) / n * kModulus);
    return ((target - kIncrement) * Inverse(kMultiplier)) & kMask;
  }

 private:
  static constexpr std::uint32_t kMultiplier = 214013, kIncrement = 2531011;
  static constexpr double kModulus = 16777216.0;  // 2^24
  static constexpr std::uint32_t kMask = 0xFFFFFF;

  // The inverse of an odd number modulo 2^32 (Newton's iteration).
  static std::uint32_t Inverse(std::uint32_t a) {
    std::uint32_t x = a;
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
  }

  void PrepareNext() {
    if (next_ < draws_.size()) {
      g_.m.chance.set_seed(SeedBefore(draws_[next_].range, draws_[next_].value));
    }
  }

  void Drawn(int n, int v) {
    ranges_.push_back(n);
    if (next_ >= draws_.size()) return;
    const Draw& want = draws_[next_++];
    EXPECT_EQ(n, want.range) << "decision " << next_ << " drawn from the wrong range";
    EXPECT_EQ(v, want.value) << "decision " << next_ << " came out otherwise";
    PrepareNext();
  }

  Game& g_;
  std::vector<Draw> draws_;
  std::size_t next_ = 0;
  std::vector<int> ranges_;
};

// Makes the next decision drawn, INT(RND * n) + 1, come out as v.
inline void NextDecisionGives(Game& g, int n, int v) { g.m.chance.set_seed(ScriptedDraws::SeedBefore(n, v)); }

}  // namespace korvex::test
