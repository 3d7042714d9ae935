// The PC's random-number generator: a 24-bit seed, one formula.
#pragma once

#include <cstdint>

namespace korvex {

class Chance {
 public:
  static constexpr std::uint32_t kStartSeed = 327680;

  float Random();          // next number in [0, 1), seed / 2^24
  void Reseed(double v);   // bits 8 to 23 from the double's two top words, bits 0 to 7 kept
  std::uint32_t seed() const { return seed_; }
  void set_seed(std::uint32_t s) { seed_ = s & 0xFFFFFF; }

 private:
  std::uint32_t seed_ = kStartSeed;
};

// INT(r * n) + 1 in single precision, as every decision of the game draws it.
int DecisionFromRaw(float r, int n);

}  // namespace korvex
