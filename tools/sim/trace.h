// The play-by-play trace: one JSON line for every scoreboard update, written
// as the update returns, with the chance drawn since the line before, the
// whole record before and after, the swing and the umpire's last look, and
// the play the update booked.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/game_state.h"
#include "shell/observer.h"
#include "state_fields.h"

namespace korvex::sim {

class Trace {
 public:
  explicit Trace(std::FILE* out) : out_(out) {}
  ~Trace() { Flush(); }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Every use of the generator, in order.
  void Decision(int n, int v, float r, std::uint32_t seed);
  void RawDraw(float r, std::uint32_t seed);
  void Reseed(double v, std::string_view clockText, double ms);
  // The swing handler set swingFlag with the ball at x.
  void Swing(double x) { swingX_ = x; }
  // The umpire looked at the ball at (x, y) with swingFlag as it stood.
  void Call(float x, float y, int swingFlag) { call_ = CallSeen{x, y, swingFlag}; }

  // A batted ball's flight begins, and a dot of it is drawn.
  void FlightBegins() { flights_.emplace_back(); }
  void BallDot(float x, float row);

  // The play the next update books, told just before it starts.
  void Play(const PlayEvent& play);

  // UpdateScoreboard starts: the record as it finds it.
  void Enter(const GameState& s);
  // UpdateScoreboard returns: writes the line.
  void Return(const GameState& s, std::string_view message, int game, std::string_view site, double ms);

  // Hands the lines written so far to the file.
  void Flush();
  bool failed() const { return std::ferror(out_) != 0; }

 private:
  struct CallSeen {
    float x, y;
    int swingFlag;
  };
  void StartDraw();

  std::FILE* out_;
  long long seq_ = 0;
  std::string draws_;  // the items of "draws" since the last line
  std::string pre_;
  std::string play_;  // the play as it is written, empty for none
  ScalarFieldWriter preFields_, postFields_;
  // The lines not yet handed to the file. A trace runs to megabytes a game:
  // handed over a megabyte at a time it costs a third of what writes of a
  // line or a few kilobytes do, and each line is copied once less.
  static constexpr std::size_t kHandedOver = std::size_t{1} << 20;
  std::string lines_;
  std::optional<double> swingX_;
  std::optional<CallSeen> call_;
  struct Flight {
    std::optional<std::pair<float, float>> first, last;
  };
  std::vector<Flight> flights_;  // the batted balls since the last line
};

}  // namespace korvex::sim
