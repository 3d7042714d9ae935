// The simulator's batter: when it presses the space bar during a pitch. It
// has a generator of its own, so its choices never touch the game's chance.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace korvex::sim {

enum class BatterKind {
  Never,    // never swings
  Always,   // swings at the first chance of every pitch
  Contact,  // swings once INT of the ball's x is at most 20
  Mix,      // takes 35 pitches in 100; else swings once x is below a target from 0 to 40
  Twice,    // swings as contact does and presses the space bar again at the next polling point
  Late,     // swings once the ball has passed the hitting window (INT of x below 5)
};

std::optional<BatterKind> BatterKindNamed(std::string_view name);

class Batter {
 public:
  Batter(BatterKind kind, std::uint32_t seed);

  // The ball has left the pitcher's hand.
  void NewPitch();
  // Asked at every polling point of the pitch at which a swing would count,
  // with the ball at x; true at most once a pitch.
  bool SwingsAt(float x);
  // Asked at every polling point of the pitch: true once, at the polling
  // point after a swing, for the batter who presses twice.
  bool PressesAgain();

 private:
  double Uniform();  // [0, 1)

  BatterKind kind_;
  std::mt19937 generator_;
  bool swung_ = false;
  bool pressAgain_ = false;
  bool takes_ = false;
  double target_ = 0;
};

}  // namespace korvex::sim
