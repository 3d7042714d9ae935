#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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

// A quick hash of a turtle string and its start: the start, the length and
// the first and last eight characters (the strings run to hundreds of
// characters; the run found is compared in full).
std::size_t TurtleHash(std::string_view commands, double x, double y, int scale, Mode mode) {
  constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
  std::uint64_t hash = commands.size();
  auto take = [&](std::uint64_t part) {
    hash = (hash ^ part) * kMix;
    hash ^= hash >> 29;
  };
  take(BitCast<std::uint64_t>(x));
  take(BitCast<std::uint64_t>(y));
  take(static_cast<std::uint64_t>(scale) << 8 | static_cast<std::uint64_t>(mode));
  std::uint64_t first = 0, last = 0;
  const std::size_t ends = std::min<std::size_t>(commands.size(), 8);
  std::memcpy(&first, commands.data(), ends);
  std::memcpy(&last, commands.data() + commands.size() - ends, ends);
  take(first);
  take(last);
  return static_cast<std::size_t>(hash);
}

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
  } else if (!run.stamp.empty()) {
    // Written as a blend of whole rows, which the compiler does many bytes at
    // a time. The sizes are copied out first: a byte written to the page
    // might, as far as the compiler knows, change them.
    const std::size_t w = static_cast<std::size_t>(ShapeOf(mode_).width);
    const std::size_t width = run.stampWidth, rows = run.stampRows;
    const std::uint8_t* mask = run.stamp.data();
    std::uint8_t* to = pixels + run.stampAt;
    for (std::size_t row = 0; row < rows; ++row, mask += width, to += w) {
      for (std::size_t i = 0; i < width; ++i) {
        to[i] = static_cast<std::uint8_t>((to[i] & ~mask[i]) | (colour & mask[i]));
      }
    }
  } else {
    for (const std::uint32_t at : run.pixels) pixels[at] = colour;
  }
  lastX_ = run.toX;
  lastY_ = run.toY;
  turtleScale_ = run.toScale;
  work_.primitives += run.primitives;
}

const Screen::TurtleRun& Screen::TurtleRunFor(std::string_view commands) {
  // The run the hash's slot names, if it is this one; failing that, every
  // run kept (two runs may share a slot). A run matches with the very same
  // start, bit for bit (a -0 start can end on a -0).
  auto matches = [&](const TurtleRun& run) {
    return SameBits(run.fromX, lastX_) && SameBits(run.fromY, lastY_) && run.fromScale == turtleScale_ &&
           run.mode == mode_ && run.commands == commands;
  };
  const std::size_t slot = TurtleHash(commands, lastX_, lastY_, turtleScale_, mode_) % kTurtleSlots;
  const std::size_t named = turtleSlots_[slot];
  if (named < turtleRuns_.size() && matches(turtleRuns_[named])) return turtleRuns_[named];
  for (std::size_t at = 0; at < turtleRuns_.size(); ++at) {
    if (!matches(turtleRuns_[at])) continue;
    turtleSlots_[slot] = static_cast<std::uint8_t>(at);
    return turtleRuns_[at];
  }
  if (commands.size() > kLongestKeptTurtle) {
    RecordTurtleRun(commands, scratchRun_);
    return scratchRun_;
  }
  std::size_t at = turtleRuns_.size();
  if (at < kTurtleRunsKept) {
    turtleRuns_.emplace_back();
  } else {
    at = oldestTurtleRun_;
    oldestTurtleRun_ = (oldestTurtleRun_ + 1) % kTurtleRunsKept;
  }
  TurtleRun& run = turtleRuns_[at];
  RecordTurtleRun(commands, run);
  turtleSlots_[slot] = static_cast<std::uint8_t>(at);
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

  const int w = ShapeOf(mode_).width, h = ShapeOf(mode_).height;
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
  // Each line starts on the pixel the last one ended on, and figures go back
  // over their own strokes: every pixel is kept once, in the page's order.
  // All are set in one colour, so neither the order nor a second setting
  // changes what the page or a figure's memory ends up with.
  std::sort(run.pixels.begin(), run.pixels.end());
  run.pixels.erase(std::unique(run.pixels.begin(), run.pixels.end()), run.pixels.end());
  MakeTurtleStamp(run);
}

void Screen::MakeTurtleStamp(TurtleRun& run) const {
  run.stamp.clear();
  if (run.pixels.empty()) return;
  const std::uint32_t w = static_cast<std::uint32_t>(ShapeOf(mode_).width);
  std::uint32_t left = run.pixels[0] % w, right = left, top = run.pixels[0] / w, bottom = top;
  for (const std::uint32_t at : run.pixels) {
    left = std::min(left, at % w);
    right = std::max(right, at % w);
    top = std::min(top, at / w);
    bottom = std::max(bottom, at / w);
  }
  run.stampWidth = right - left + 1;
  run.stampRows = bottom - top + 1;
  // A blend touches every byte of the box; worth it while the box is no more
  // than a few times the pixels, as in lettering, and small.
  constexpr std::size_t kBoxPerPixel = 8;
  constexpr std::size_t kLargestStamp = std::size_t{1} << 14;
  const std::size_t box = run.stampWidth * run.stampRows;
  if (box > kBoxPerPixel * run.pixels.size() || box > kLargestStamp) return;
  run.stampAt = static_cast<std::size_t>(top) * w + left;
  run.stamp.assign(box, 0);
  for (const std::uint32_t at : run.pixels) run.stamp[(at / w - top) * run.stampWidth + (at % w - left)] = 0xFF;
}

}  // namespace korvex
