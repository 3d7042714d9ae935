#include "batter.h"

#include <cmath>
#include <utility>

namespace korvex::sim {
namespace {

constexpr double kMixTakes = 0.35;
constexpr double kMixFarthestTarget = 40;
constexpr float kContactReach = 20;  // the last whole x at which the bat meets the ball

struct NamedKind {
  std::string_view name;
  BatterKind kind;
};
constexpr NamedKind kKinds[] = {
    {"never", BatterKind::Never},
    {"always", BatterKind::Always},
    {"contact", BatterKind::Contact},
    {"mix", BatterKind::Mix},
    {"twice", BatterKind::Twice},
    {"late", BatterKind::Late},
};
constexpr float kHittingWindowStart = 5;  // the first whole x at which the bat meets the ball

}  // namespace

std::optional<BatterKind> BatterKindNamed(std::string_view name) {
  for (const NamedKind& k : kKinds) {
    if (k.name == name) return k.kind;
  }
  return std::nullopt;
}

Batter::Batter(BatterKind kind, std::uint32_t seed) : kind_(kind), generator_(seed) {}

double Batter::Uniform() {
  // 24 bits of the generator, the same on every standard library.
  return static_cast<double>(generator_() >> 8) / static_cast<double>(1u << 24);
}

void Batter::NewPitch() {
  swung_ = false;
  pressAgain_ = false;
  if (kind_ != BatterKind::Mix) return;
  takes_ = Uniform() < kMixTakes;
  target_ = Uniform() * kMixFarthestTarget;
}

bool Batter::SwingsAt(float x) {
  if (swung_) return false;
  switch (kind_) {
    case BatterKind::Never:
      return false;
    case BatterKind::Always:
      swung_ = true;
      break;
    case BatterKind::Contact:
      swung_ = std::floor(x) <= kContactReach;
      break;
    case BatterKind::Twice:
      swung_ = std::floor(x) <= kContactReach;
      pressAgain_ = swung_;
      return swung_;
    case BatterKind::Late:
      swung_ = std::floor(x) < kHittingWindowStart;
      break;
    case BatterKind::Mix:
      swung_ = !takes_ && x < target_;
      break;
  }
  return swung_;
}

bool Batter::PressesAgain() {
  // Asked before the swing at each polling point, so the second press comes
  // at the polling point after the first.
  return std::exchange(pressAgain_, false);
}

}  // namespace korvex::sim
