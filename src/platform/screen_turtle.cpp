#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/screen_parts.h"

namespace korvex {

using namespace screen_parts;

namespace {

// The number after a turtle command: blanks before it, an optional sign,
// digits. `found` tells whether there were digits.
struct TurtleNumber {
  long value;
  bool found;
};

TurtleNumber ReadTurtleNumber(const char*& p, const char* end) {
  constexpr long kLargest = 1'000'000;
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) {
    negative = *p == '-';
    ++p;
  }
  long n = 0;
  const char* const digits = p;
  while (p != end && *p >= '0' && *p <= '9') {
    n = std::min(kLargest, n * 10 + (*p - '0'));
    ++p;
  }
  return {negative ? -n : n, p != digits};
}

// What a character of a turtle string does. The letters count in either case
// (plain ASCII: no locale turns anything else into a command).
enum class TurtleKind : std::uint8_t { None, Blank, Scale, Move };

struct TurtleCommand {
  TurtleKind kind = TurtleKind::None;
  std::int8_t dx = 0, dy = 0;  // a move's direction
};

struct TurtleMove {
  char letter;
  std::int8_t dx, dy;
};

constexpr TurtleMove kTurtleMoves[] = {
    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
};

constexpr std::array<TurtleCommand, 256> kTurtleCommands = [] {
  std::array<TurtleCommand, 256> commands{};
  auto both = [&](char upper, TurtleCommand command) {
    commands[static_cast<unsigned char>(upper)] = command;
    commands[static_cast<unsigned char>(upper - 'A' + 'a')] = command;
  };
  both('B', {TurtleKind::Blank});
  both('S', {TurtleKind::Scale});
  for (const TurtleMove& move : kTurtleMoves) both(move.letter, {TurtleKind::Move, move.dx, move.dy});
  return commands;
}();

}  // namespace

void Screen::Turtle(std::string_view commands) {
  if (!graphics()) return;
  ++changes_;
  const TurtleRun& run = TurtleRunFor(commands);
  Overdrawn(run.left, run.top, run.right, run.bottom);
  std::uint8_t* const pixels = page().pixels.data();
  const std::uint8_t colour = Colour16(pen_);
  if (figure_) {
    figure_->Set(run.pixels, pixels, figurePen_, colour);
  } else {
    for (const std::uint32_t at : run.pixels) pixels[at] = colour;
  }
  lastX_ = run.toX;
  lastY_ = run.toY;
  turtleScale_ = run.toScale;
  work_.primitives += run.primitives;
}

const Screen::TurtleRun& Screen::TurtleRunFor(std::string_view commands) {
  // From the run found last on: figures and captions come back in the order
  // they were first drawn.
  const std::size_t kept = turtleRuns_.size();
  std::size_t at = lastTurtleRun_;
  for (std::size_t k = 0; k < kept; ++k, at = at + 1 == kept ? 0 : at + 1) {
    const TurtleRun& run = turtleRuns_[at];
    // The very same start, bit for bit (a -0 start can end on a -0).
    if (SameBits(run.fromX, lastX_) && SameBits(run.fromY, lastY_) && run.fromScale == turtleScale_ &&
        run.mode == mode_ && run.commands == commands) {
      lastTurtleRun_ = at;
      return run;
    }
  }
  if (commands.size() > kLongestKeptTurtle) {
    RecordTurtleRun(commands, scratchRun_);
    return scratchRun_;
  }
  if (kept < kTurtleRunsKept) {
    lastTurtleRun_ = kept;
    turtleRuns_.emplace_back();
  } else {
    lastTurtleRun_ = oldestTurtleRun_;
    oldestTurtleRun_ = (oldestTurtleRun_ + 1) % kTurtleRunsKept;
  }
  TurtleRun& run = turtleRuns_[lastTurtleRun_];
  RecordTurtleRun(commands, run);
  return run;
}

void Screen::RecordTurtleRun(std::string_view commands, TurtleRun& run) const {
  run.mode = mode_;
  run.fromX = lastX_;
  run.fromY = lastY_;
  run.fromScale = turtleScale_;
  run.commands.assign(commands);
  run.pixels.clear();
  run.primitives = 0;
  run.left = run.top = kFar;
  run.right = run.bottom = -kFar;

  const int w = width(), h = height();
  double x = lastX_, y = lastY_;
  long long pixelX = ToPixel(x), pixelY = ToPixel(y);
  int scale = turtleScale_;
  bool blank = false;  // a B prefix waiting for its move
  const char* p = commands.data();
  const char* const end = p + commands.size();
  while (p != end) {
    const TurtleCommand command = kTurtleCommands[static_cast<unsigned char>(*p++)];
    if (command.kind == TurtleKind::None) continue;  // anything else is passed over
    if (command.kind == TurtleKind::Blank) {
      blank = true;
      continue;
    }
    const TurtleNumber number = ReadTurtleNumber(p, end);
    ++run.primitives;
    if (command.kind == TurtleKind::Scale) {
      if (number.found) scale = static_cast<int>(std::clamp(number.value, 1L, 255L));
      continue;
    }
    const long n = number.found ? number.value : 1;
    const double length = static_cast<double>(n) * scale / 4.0;
    const double toX = x + command.dx * length;
    const double toY = y + command.dy * length;
    const long long toPixelX = ToPixel(toX), toPixelY = ToPixel(toY);
    if (!blank) {
      WalkLine(w, h, pixelX, pixelY, toPixelX, toPixelY,
               [&](std::size_t at) { run.pixels.push_back(static_cast<std::uint32_t>(at)); });
      run.left = std::min({run.left, pixelX, toPixelX});
      run.right = std::max({run.right, pixelX, toPixelX});
      run.top = std::min({run.top, pixelY, toPixelY});
      run.bottom = std::max({run.bottom, pixelY, toPixelY});
    }
    blank = false;
    x = toX;
    y = toY;
    pixelX = toPixelX;
    pixelY = toPixelY;
  }
  run.toX = x;
  run.toY = y;
  run.toScale = scale;
}

}  // namespace korvex
