#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/screen_parts.h"

namespace korvex {

using namespace screen_parts;

namespace {

// An angle of an arc as given: its size, with a negative sign asking for the
// radius line to that end.
double ArcAngle(double a) {
  a = std::fabs(a);
  if (!std::isfinite(a)) return 0;
  return a > kTwoPi ? std::fmod(a, kTwoPi) : a;
}

// Which pixels a fill may still colour: those neither fill nor border colour.
// Eight tells it for eight pixels at once: the high bit of byte i of the
// result for pixel i.
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte set where that byte is not zero (no carry crosses bytes).
constexpr std::uint64_t NonZeroBytes(std::uint64_t v) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  return (((v & kLowBits) + kLowBits) | v) & kHighBits;
}

struct OpenPixels {
  std::uint8_t fill, border;

  bool One(std::uint8_t c) const { return c != fill && c != border; }
  std::uint64_t Eight(const std::uint8_t* pixels) const {
    std::uint64_t v;
    std::memcpy(&v, pixels, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);  // pixel i in byte i
    return NonZeroBytes(v ^ (kEveryByte * fill)) & NonZeroBytes(v ^ (kEveryByte * border));
  }
  // The same for the `count` (1 to 8) pixels from x of a row w wide; the
  // bytes past them are clear. Eight are read at once wherever the row has them.
  std::uint64_t Some(const std::uint8_t* row, int x, int count, int w) const {
    if (x + 8 <= w) {
      const std::uint64_t eight = Eight(row + x);
      return count == 8 ? eight : eight & ((std::uint64_t{1} << (8 * count)) - 1);
    }
    std::uint64_t some = 0;
    for (int i = 0; i < count; ++i) {
      if (One(row[x + i])) some |= std::uint64_t{0x80} << (8 * i);
    }
    return some;
  }
};

}  // namespace

// --- drawing

void Screen::Plot(double x, double y, int colour) {
  if (!graphics()) return;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x;
  lastY_ = y;
  const long long px = ToPixel(x), py = ToPixel(y);
  const PageShape& shape = ShapeOf(mode_);
  if (px >= 0 && py >= 0 && px < shape.width && py < shape.height) {
    ++changes_;
    page().shown[static_cast<std::size_t>(CellRowOf(py, shape) * shape.columns + px / 8)] = 0;
    const auto at = static_cast<std::size_t>(py) * shape.width + static_cast<std::size_t>(px);
    std::uint8_t* const pixels = page().pixels.data();
    if (figure_) {
      FigureSet(at, Colour16(colour));
    } else {
      pixels[at] = Colour16(colour);
    }
    const std::uint8_t c = pixels[at];
    constexpr std::size_t kMostGlowing = 64;  // a moving ball leaves a few per frame
    if (c == 15 && glowing_.size() < kMostGlowing) {
      glowing_.emplace_back(static_cast<int>(px), static_cast<int>(py));
    }
  }
}

void Screen::Plot(double x, double y) { Plot(x, y, fg_); }

void Screen::Unplot(double x, double y) { Plot(x, y, bg_); }

int Screen::ColourAt(double x, double y) {
  if (!graphics()) return kOffPage;
  ++work_.primitives;
  const long long px = ToPixel(x), py = ToPixel(y);
  const PageShape& shape = ShapeOf(mode_);
  if (px < 0 || py < 0 || px >= shape.width || py >= shape.height) return kOffPage;
  return page().pixels[static_cast<std::size_t>(py * shape.width + px)];
}

void Screen::Line(double x1, double y1, double x2, double y2, int colour, LineKind kind) {
  if (!graphics()) return;
  ++changes_;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x2;
  lastY_ = y2;
  const Canvas canvas{page().pixels.data(), ShapeOf(mode_).width, ShapeOf(mode_).height};
  const std::uint8_t c = Colour16(colour);
  long long ax = ToPixel(x1), ay = ToPixel(y1), bx = ToPixel(x2), by = ToPixel(y2);
  Overdrawn(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
  switch (kind) {
    case LineKind::Line:
      DrawLine(canvas, ax, ay, bx, by, c);
      break;
    case LineKind::Box:
      if (ax > bx) std::swap(ax, bx);
      if (ay > by) std::swap(ay, by);
      canvas.Span(ax, bx, ay, c);
      canvas.Span(ax, bx, by, c);
      DrawLine(canvas, ax, ay, ax, by, c);
      DrawLine(canvas, bx, ay, bx, by, c);
      break;
    case LineKind::FilledBox:
      if (ay > by) std::swap(ay, by);
      if (ax > bx) std::swap(ax, bx);
      for (long long y = std::max(ay, 0LL); y <= std::min(by, static_cast<long long>(canvas.h) - 1); ++y) {
        canvas.Span(ax, bx, y, c);
      }
      break;
  }
}

void Screen::LineTo(double x2, double y2, int colour) { Line(lastX_, lastY_, x2, y2, colour); }

void Screen::LineBy(double dx, double dy, int colour) { Line(lastX_, lastY_, lastX_ + dx, lastY_ + dy, colour); }

void Screen::Circle(double x, double y, double radius, int colour, double start, double end, double aspect) {
  if (!graphics()) return;
  ++changes_;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x;
  lastY_ = y;
  if (!(radius >= 0)) return;
  if (!std::isfinite(aspect)) aspect = 1;
  const Canvas canvas{page().pixels.data(), ShapeOf(mode_).width, ShapeOf(mode_).height};
  const std::uint8_t c = Colour16(colour);
  const double rx = radius;
  const double ry = radius * std::fabs(aspect);
  // Every point and radius line lies within the ellipse's box, give or take
  // the rounding to pixels.
  Overdrawn(ToPixel(x - rx) - 1, ToPixel(y - ry) - 1, ToPixel(x + rx) + 1, ToPixel(y + ry) + 1);

  // No angle given is the whole ellipse.
  const double a0 = std::isnan(start) ? 0 : ArcAngle(start);
  double a1 = std::isnan(end) ? kTwoPi : ArcAngle(end);
  if (a1 < a0) a1 += kTwoPi;  // counter-clockwise through 0

  auto pointAt = [&](double a, long long& px, long long& py) {
    px = ToPixel(x + rx * std::cos(a));
    py = ToPixel(y - ry * std::sin(a));
  };
  // Points on one fixed grid of angles for the whole ellipse, steps shorter
  // than a pixel so the outline has no gaps. An arc takes the grid points
  // within it plus its two ends, so an arc drawn over its own ellipse in
  // another colour covers exactly the ellipse's pixels.
  constexpr double kMostSteps = 1 << 16;  // gaps only in circles far larger than any page
  const double steps = std::min(std::floor(kTwoPi * std::max(rx, ry)) + 1, kMostSteps);
  const double step = kTwoPi / steps;
  auto set = [&](long long px, long long py) {
    if (!figure_) {
      canvas.Set(px, py, c);
    } else if (canvas.Inside(px, py)) {
      FigureSet(static_cast<std::size_t>(py * canvas.w + px), c);
    }
  };
  const long long cx = ToPixel(x), cy = ToPixel(y);
  auto radiusTo = [&](long long px, long long py) {
    if (figure_) {
      WalkLine(canvas.w, canvas.h, cx, cy, px, py, [&](std::size_t at) { FigureSet(at, c); });
    } else {
      DrawLine(canvas, cx, cy, px, py, c);
    }
  };
  long long px, py;
  pointAt(a0, px, py);
  set(px, py);
  const std::vector<CirclePoint>& grid = CircleGrid(steps);
  for (double k = std::ceil(a0 / step); k * step < a1; k += 1) {
    const auto i = static_cast<std::size_t>(k);
    if (i < grid.size()) {
      px = ToPixel(x + rx * grid[i].cos);
      py = ToPixel(y - ry * grid[i].sin);
    } else {
      pointAt(k * step, px, py);
    }
    set(px, py);
  }
  pointAt(a1, px, py);
  set(px, py);

  if (start < 0) {
    pointAt(a0, px, py);
    radiusTo(px, py);
  }
  if (end < 0) {
    pointAt(a1, px, py);
    radiusTo(px, py);
  }
}

void Screen::Circle(double x, double y, double radius, int colour, double aspect) {
  Circle(x, y, radius, colour, std::nan(""), std::nan(""), aspect);
}

void Screen::Fill(double x, double y, int fillColour, int borderColour) {
  if (!graphics()) return;
  ++work_.primitives;
  pen_ = fillColour;
  lastX_ = x;
  lastY_ = y;
  const long long sx = ToPixel(x), sy = ToPixel(y);
  const int w = ShapeOf(mode_).width, h = ShapeOf(mode_).height;
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  ++changes_;
  const OpenPixels open{Colour16(fillColour), Colour16(borderColour)};
  if (FillAsRecorded(static_cast<int>(sx), static_cast<int>(sy), open.fill, open.border)) return;
  std::uint8_t* p = page().pixels.data();
  filledRuns_.clear();
  filledUnder_.clear();

  // Scanline flood, 4-connected: fill a whole run of a row, then seed the
  // runs above and below it (one seed at the left end of each open run). An
  // explicit list of seeds, never recursion. Rows are read eight pixels at a
  // time where eight are left. The row a run was seeded from is filled
  // already under the run that seeded it, so only the rest of it is read.
  struct Box {
    int left, right, top, bottom;
    void Take(int l, int r, int y) {
      left = std::min(left, l);
      right = std::max(right, r);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  } filled{w, -1, h, -1};
  // Seeds the open runs of row ny between columns a and b, next to the run
  // left..right of row y.
  auto seedRuns = [&](int ny, int a, int b, int fromY, int fromLeft, int fromRight) {
    const std::uint8_t* next = p + static_cast<std::size_t>(ny) * w;
    bool inRun = false;  // the pixel left of nx is open and under the run
    int nx = a;
    while (nx <= b) {
      const int count = std::min(8, b - nx + 1);
      const std::uint64_t some = open.Some(next, nx, count, w);
      // Where an open pixel follows a closed one (or starts the run).
      std::uint64_t starts = some & ~((some << 8) | (inRun ? 0x80 : 0));
      for (; starts != 0; starts &= starts - 1) {
        fillSeeds_.push_back({nx + std::countr_zero(starts) / 8, ny, fromY, fromLeft, fromRight});
      }
      inRun = ((some >> (8 * count - 1)) & 1) != 0;
      nx += count;
    }
  };
  fillSeeds_.clear();
  fillSeeds_.push_back({static_cast<int>(sx), static_cast<int>(sy), -1, 0, -1});
  while (!fillSeeds_.empty()) {
    const FillSeed seed = fillSeeds_.back();
    fillSeeds_.pop_back();
    const int px = seed.x, py = seed.y;
    std::uint8_t* row = p + static_cast<std::size_t>(py) * w;
    if (!open.One(row[px])) continue;

    int left = px, right = px;
    while (left > 0) {
      if (left < 8) {
        if (!open.One(row[left - 1])) break;
        --left;
        continue;
      }
      const std::uint64_t closed = ~open.Eight(row + left - 8) & kHighBits;
      if (closed == 0) {
        left -= 8;
        continue;
      }
      left -= std::countl_zero(closed) / 8;  // the open pixels just left of the run
      break;
    }
    while (right < w - 1) {
      if (right + 8 > w - 1) {
        if (!open.One(row[right + 1])) break;
        ++right;
        continue;
      }
      const std::uint64_t closed = ~open.Eight(row + right + 1) & kHighBits;
      if (closed == 0) {
        right += 8;
        continue;
      }
      right += std::countr_zero(closed) / 8;  // the open pixels just right of the run
      break;
    }
    filledRuns_.push_back({py, left, right});
    filledUnder_.insert(filledUnder_.end(), row + left, row + right + 1);
    std::memset(row + left, open.fill, static_cast<std::size_t>(right - left + 1));
    work_.fillPixels += static_cast<std::uint64_t>(right - left + 1);
    filled.Take(left, right, py);

    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      if (ny != seed.fromY) {
        seedRuns(ny, left, right, py, left, right);
        continue;
      }
      seedRuns(ny, left, std::min(right, seed.fromLeft - 1), py, left, right);
      seedRuns(ny, std::max(left, seed.fromRight + 1), right, py, left, right);
    }
  }
  Overdrawn(filled.left, filled.top, filled.right, filled.bottom);
  if (filledRuns_.empty()) return;

  // Kept for the next fill from here: the box and one pixel round it, after
  // the fill and (with the runs' pixels put back) before it.
  FillRecord record;
  record.mode = mode_;
  record.x = static_cast<int>(sx);
  record.y = static_cast<int>(sy);
  record.fill = open.fill;
  record.border = open.border;
  record.left = std::max(filled.left - 1, 0);
  record.top = std::max(filled.top - 1, 0);
  record.right = std::min(filled.right + 1, w - 1);
  record.bottom = std::min(filled.bottom + 1, h - 1);
  const auto boxWidth = static_cast<std::size_t>(record.right - record.left + 1);
  const auto boxHeight = static_cast<std::size_t>(record.bottom - record.top + 1);
  if (boxWidth * boxHeight > kLargestRecordedFill) return;
  record.filledLeft = filled.left;
  record.filledTop = filled.top;
  record.filledRight = filled.right;
  record.filledBottom = filled.bottom;
  record.pixels = filledUnder_.size();
  record.bytes = 2 * boxWidth * boxHeight;
  if (fillStore_.empty()) fillStore_.resize(kFillStoreBytes);
  if (fillStoreNext_ + record.bytes > fillStore_.size()) fillStoreNext_ = 0;
  record.at = fillStoreNext_;
  fillStoreNext_ += record.bytes;
  // The records whose pixels this one writes over go, and any older ones with them.
  auto overlaps = [&](const FillRecord& r) { return r.at < record.at + record.bytes && record.at < r.at + r.bytes; };
  while (!fillRecords_.empty() &&
         (fillRecords_.size() >= kFillRecordsKept || std::any_of(fillRecords_.begin(), fillRecords_.end(), overlaps))) {
    fillRecords_.pop_front();
  }
  std::uint8_t* const before = fillStore_.data() + record.at;
  std::uint8_t* const after = before + boxWidth * boxHeight;
  for (std::size_t row = 0; row < boxHeight; ++row) {
    std::memcpy(after + row * boxWidth,
                p + (static_cast<std::size_t>(record.top) + row) * w + static_cast<std::size_t>(record.left), boxWidth);
  }
  std::memcpy(before, after, boxWidth * boxHeight);
  const std::uint8_t* under = filledUnder_.data();
  for (const FilledRun& run : filledRuns_) {
    const auto length = static_cast<std::size_t>(run.right - run.left + 1);
    std::memcpy(before + static_cast<std::size_t>(run.y - record.top) * boxWidth +
                    static_cast<std::size_t>(run.left - record.left),
                under, length);
    under += length;
  }
  fillRecords_.push_back(record);
}

bool Screen::FillAsRecorded(int x, int y, std::uint8_t fill, std::uint8_t border) {
  const int w = ShapeOf(mode_).width;
  std::uint8_t* const p = page().pixels.data();
  for (const FillRecord& record : fillRecords_) {
    if (record.x != x || record.y != y || record.fill != fill || record.border != border || record.mode != mode_) {
      continue;
    }
    const auto boxWidth = static_cast<std::size_t>(record.right - record.left + 1);
    const auto boxHeight = static_cast<std::size_t>(record.bottom - record.top + 1);
    auto rowAt = [&](std::size_t row) {
      return p + (static_cast<std::size_t>(record.top) + row) * static_cast<std::size_t>(w) +
             static_cast<std::size_t>(record.left);
    };
    const std::uint8_t* const before = fillStore_.data() + record.at;
    const std::uint8_t* const after = before + boxWidth * boxHeight;
    bool same = true;
    for (std::size_t row = 0; row < boxHeight && same; ++row) {
      same = std::memcmp(rowAt(row), before + row * boxWidth, boxWidth) == 0;
    }
    if (!same) continue;
    for (std::size_t row = 0; row < boxHeight; ++row) std::memcpy(rowAt(row), after + row * boxWidth, boxWidth);
    work_.fillPixels += record.pixels;
    Overdrawn(record.filledLeft, record.filledTop, record.filledRight, record.filledBottom);
    return true;
  }
  return false;
}

const std::vector<Screen::CirclePoint>& Screen::CircleGrid(double steps) {
  static const std::vector<CirclePoint> kNone;
  if (steps > kLargestKeptGrid) return kNone;  // a page-sized circle or more: worked out as it goes
  for (const CircleGridOf& kept : circleGrids_) {
    if (kept.steps == steps) return kept.points;
  }
  if (circleGrids_.size() >= kCircleGridsKept) circleGrids_.erase(circleGrids_.begin());
  CircleGridOf& made = circleGrids_.emplace_back();
  made.steps = steps;
  // Twice round: an arc may start anywhere on the first turn.
  const double step = kTwoPi / steps;
  const auto count = static_cast<std::size_t>(2 * steps + 2);
  made.points.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double a = static_cast<double>(i) * step;
    made.points[i] = {std::cos(a), std::sin(a)};
  }
  return made.points;
}

}  // namespace korvex
