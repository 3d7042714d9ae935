#include "platform/chance.h"

#include <cmath>

#include "platform/bit_cast.h"

namespace korvex {

namespace {
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
constexpr std::uint32_t kSeedMask = 0xFFFFFF;  // 24 bits
constexpr float kSeedRange = 16777216.0f;       // 2^24
}  // namespace

float Chance::Random() {
  // 32-bit wrap-around is harmless: only the low 24 bits are kept.
  seed_ = (seed_ * kMultiplier + kIncrement) & kSeedMask;
  return static_cast<float>(seed_) / kSeedRange;  // exact: a 24-bit integer over 2^24
}

void Chance::Reseed(double v) {
  const auto bits = BitCast<std::uint64_t>(v);
  const auto top = static_cast<std::uint32_t>(bits >> 48) & 0xFFFF;
  const auto next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
  seed_ = ((top ^ next) << 8) | (seed_ & 0xFF);
}

int DecisionFromRaw(float r, int n) {
  // The product is rounded to single precision before INT, as the PC
  // does: a draw just below a whole multiple can round up onto it.
  const float product = r * static_cast<float>(n);
  return static_cast<int>(std::floor(product)) + 1;
}

}  // namespace korvex
