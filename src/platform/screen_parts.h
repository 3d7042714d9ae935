// What the screen's own files share: the shapes of the pages, rounding to
// pixels and the clipped canvas the primitives draw on. Not for the rest of
// the game: platform/screen.h is the screen's door.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/bit_cast.h"
#include "platform/screen.h"

namespace korvex::screen_parts {

struct PageShape {
  int width, height;  // pixels
  int columns, rows;  // text cells
  int cellHeight;     // pixels; cells are 8 wide
  bool text;
};

// In the order of Mode. Text pages are drawn in 8 x 16 cells too, so the host
// shows every mode from pixels.
inline constexpr PageShape kShapes[] = {
    {320, 400, 40, 25, 16, true},   // Text40
    {640, 400, 80, 25, 16, true},   // Text80
    {640, 200, 80, 25, 8, false},   // Graphics200
    {640, 480, 80, 30, 16, false},  // Graphics480
};

inline const PageShape& ShapeOf(Mode mode) { return kShapes[static_cast<int>(mode)]; }

// The text row of pixel row y (0 or more), by a shift: cells are 8 or 16
// pixels high, and a division costs far more on every plot.
inline long long CellRowOf(long long y, const PageShape& shape) {
  return y >> std::countr_zero(static_cast<unsigned>(shape.cellHeight));
}

inline constexpr double kTwoPi = 2 * std::numbers::pi;

// Pixel coordinates are kept within +-kFar, far off any page, so that the
// arithmetic of a line between two of them never overflows.
inline constexpr long long kFar = 1'000'000'000;

// The nearest pixel, half to even, as the graphics statements of the time did.
inline long long ToPixel(double v) {
  if (!(v > -kFar)) return -kFar;  // NaN too
  if (v > kFar) return kFar;
  const auto whole = static_cast<long long>(v);
  if (static_cast<double>(whole) == v) return whole;  // most points lie on whole pixels already
  return static_cast<long long>(std::nearbyint(v));
}

inline bool SameBits(double a, double b) { return BitCast<std::uint64_t>(a) == BitCast<std::uint64_t>(b); }

inline std::uint8_t Colour16(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// The active page's pixels as the drawing primitives see them; every write is clipped.
struct Canvas {
  std::uint8_t* p;
  int w, h;

  bool Inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  void Set(long long x, long long y, std::uint8_t c) const {
    if (Inside(x, y)) p[y * w + x] = c;
  }
  // Only the rows inside the page; columns clipped too.
  void Span(long long x1, long long x2, long long y, std::uint8_t c) const {
    if (y < 0 || y >= h) return;
    x1 = std::max(x1, 0LL);
    x2 = std::min(x2, static_cast<long long>(w) - 1);
    if (x1 <= x2) std::memset(p + y * w + x1, c, static_cast<std::size_t>(x2 - x1 + 1));
  }
};

// A straight line, both ends set. It runs from the left end and steps the
// longer axis one pixel at a time; the shorter axis's exact offset is rounded
// up in size, away from the start. The ball park's fill points lie close to
// its lines and need exactly these pixels (nearest rounding would put the
// plate's fill point on the line from (10, 190) to (17, 186)). Only the steps
// that can land on the page are walked.
//
// The rounded-up offset after i steps is ceil(shortSize * i / longSize); it is
// carried from step to step as a quotient and remainder:
// shortSize * i + longSize - 1 == offset * longSize + rest, 0 <= rest < longSize.
struct Offset {
  long long offset, rest;
};

inline Offset OffsetAtStep(long long shortSize, long long longSize, long long i) {
  if (i == 0) return {0, longSize - 1};  // a line that starts on the page needs no division
  const long long numerator = shortSize * i + longSize - 1;
  return {numerator / longSize, numerator % longSize};
}

// Calls put(offset) with the page offset of every pixel of the line that lies
// on a page w by h.
template <class Put>
inline void WalkLine(int w, int h, long long x1, long long y1, long long x2, long long y2, Put put) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long dx = x2 - x1;
  const long long dy = y2 - y1;
  const long long ady = dy < 0 ? -dy : dy;
  const long long sy = dy < 0 ? -1 : 1;
  if (dx >= ady) {
    const long long first = std::max(0LL, -x1);
    const long long last = std::min(dx, w - 1 - x1);
    if (first > last) return;
    const Offset start = dx == 0 ? Offset{0, 0} : OffsetAtStep(ady, dx, first);
    long long y = y1 + sy * start.offset;
    long long rest = start.rest;
    for (long long x = x1 + first; x <= x1 + last; ++x) {
      if (y >= 0 && y < h) put(static_cast<std::size_t>(y * w + x));
      rest += ady;
      if (rest >= dx) {
        rest -= dx;
        y += sy;
      }
    }
  } else {
    // y runs y1 + sy * i; keep it on the page.
    const long long first = sy > 0 ? std::max(0LL, -y1) : std::max(0LL, y1 - (h - 1));
    const long long last = sy > 0 ? std::min(ady, h - 1 - y1) : std::min(ady, y1);
    if (first > last) return;
    const Offset start = OffsetAtStep(dx, ady, first);
    long long x = x1 + start.offset;
    long long rest = start.rest;
    long long y = y1 + sy * first;
    for (long long i = first; i <= last; ++i, y += sy) {
      if (x >= 0 && x < w) put(static_cast<std::size_t>(y * w + x));
      rest += dx;
      if (rest >= ady) {
        rest -= ady;
        ++x;
      }
    }
  }
}

inline void DrawLine(const Canvas& c, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
  if (y1 == y2) {
    c.Span(std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  WalkLine(c.w, c.h, x1, y1, x2, y2, [&](std::size_t at) { c.p[at] = colour; });
}

// A glyph row drawn eight pixels at a time: each set bit of the row (bit 7
// the leftmost pixel) becomes a byte of all ones at that pixel's place in memory.
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

}  // namespace korvex::screen_parts
