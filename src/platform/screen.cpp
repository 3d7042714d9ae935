#include "platform/screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "platform/font.h"
#include "platform/text_number.h"

namespace korvex {

namespace {

struct PageShape {
  int width, height;  // pixels
  int columns, rows;  // text cells
  int cellHeight;     // pixels; cells are 8 wide
  bool text;
};

// In the order of Mode. Text pages are drawn in 8 x 16 cells too, so the host
// shows every mode from pixels.
constexpr PageShape kShapes[] = {
    {320, 400, 40, 25, 16, true},   // Text40
    {640, 400, 80, 25, 16, true},   // Text80
    {640, 200, 80, 25, 8, false},   // Graphics200
    {640, 480, 80, 30, 16, false},  // Graphics480
};

const PageShape& ShapeOf(Mode mode) { return kShapes[static_cast<int>(mode)]; }

constexpr double kTwoPi = 2 * std::numbers::pi;

// Pixel coordinates are kept within +-kFar, far off any page, so that the
// arithmetic of a line between two of them never overflows.
constexpr long long kFar = 1'000'000'000;

// The nearest pixel, half to even, as the graphics statements of the time did.
long long ToPixel(double v) {
  if (!(v > -kFar)) return -kFar;  // NaN too
  if (v > kFar) return kFar;
  return static_cast<long long>(std::nearbyint(v));
}

std::uint8_t Colour16(int colour) { return static_cast<std::uint8_t>(colour & 15); }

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
void DrawLine(const Canvas& c, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long dx = x2 - x1;
  const long long dy = y2 - y1;
  const long long ady = dy < 0 ? -dy : dy;
  const long long sy = dy < 0 ? -1 : 1;
  if (dx >= ady) {
    if (dx == 0) {
      c.Set(x1, y1, colour);
      return;
    }
    const long long first = std::max(0LL, -x1);
    const long long last = std::min(dx, c.w - 1 - x1);
    for (long long i = first; i <= last; ++i) {
      c.Set(x1 + i, y1 + sy * ((ady * i + dx - 1) / dx), colour);
    }
  } else {
    // y runs y1 + sy * i; keep it on the page.
    const long long first = sy > 0 ? std::max(0LL, -y1) : std::max(0LL, y1 - (c.h - 1));
    const long long last = sy > 0 ? std::min(ady, c.h - 1 - y1) : std::min(ady, y1);
    for (long long i = first; i <= last; ++i) {
      c.Set(x1 + (dx * i + ady - 1) / ady, y1 + sy * i, colour);
    }
  }
}

// An angle of an arc as given: its size, with a negative sign asking for the
// radius line to that end.
double ArcAngle(double a) {
  a = std::fabs(a);
  if (!std::isfinite(a)) return 0;
  return a > kTwoPi ? std::fmod(a, kTwoPi) : a;
}

// Reads the number after a turtle command: blanks before it, an optional
// sign, digits. `found` tells whether there were digits.
long ReadTurtleNumber(std::string_view s, std::size_t& i, bool& found) {
  constexpr long kLargest = 1'000'000;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  long n = 0;
  found = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    n = std::min(kLargest, n * 10 + (s[i] - '0'));
    found = true;
    ++i;
  }
  return negative ? -n : n;
}

struct TurtleStep {
  char command;
  int dx, dy;
};

constexpr TurtleStep kTurtleSteps[] = {
    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
};

const TurtleStep* FindTurtleStep(char command) {
  for (const auto& step : kTurtleSteps) {
    if (step.command == command) return &step;
  }
  return nullptr;
}

// A field of a print template: a run of '#' or a "\  \" string field.
struct Field {
  bool isText;
  std::size_t width;   // characters the field holds
  std::size_t length;  // characters of the template it takes
};

// The field starting at position i of the template, if one starts there.
bool FieldAt(std::string_view t, std::size_t i, Field& field) {
  if (t[i] == '#') {
    std::size_t end = i;
    while (end < t.size() && t[end] == '#') ++end;
    field = {false, end - i, end - i};
    return true;
  }
  if (t[i] == '\\') {
    std::size_t end = i + 1;
    while (end < t.size() && t[end] == ' ') ++end;
    if (end < t.size() && t[end] == '\\') {
      field = {true, end - i + 1, end - i + 1};
      return true;
    }
  }
  return false;
}

// A number in a # field: rounded half away from zero, right-aligned; one too
// wide is printed whole after a '%'.
std::string NumberInField(double v, std::size_t width) {
  double rounded = std::round(v);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
  const std::string digits = buffer;
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string TextInField(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

Screen::Screen() {
  for (int m = 0; m < static_cast<int>(pages_.size()); ++m) {
    const PageShape& shape = kShapes[m];
    pages_[m].pixels.assign(static_cast<std::size_t>(shape.width) * shape.height, 0);
    pages_[m].cells.assign(static_cast<std::size_t>(shape.columns) * shape.rows, ' ');
  }
  mode_ = Mode::Text80;
  viewBottom_ = textRows();
}

// --- modes and colours

void Screen::SetMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  const bool text = ShapeOf(mode).text;
  fg_ = text ? 7 : 15;
  bg_ = 0;
  border_ = 0;
  pen_ = fg_;
  turtleScale_ = 4;
  viewTop_ = 1;
  viewBottom_ = textRows();
  ClearScreen(ClearKind::Whole);
}

int Screen::width() const { return ShapeOf(mode_).width; }
int Screen::height() const { return ShapeOf(mode_).height; }
int Screen::textRows() const { return ShapeOf(mode_).rows; }
int Screen::textColumns() const { return ShapeOf(mode_).columns; }
int Screen::cellHeight() const { return ShapeOf(mode_).cellHeight; }

void Screen::SetColors(int fg, int bg, int border) {
  fg_ = fg;
  bg_ = bg;
  border_ = border;
}

void Screen::SetForeground(int fg) { fg_ = fg; }

// --- text

void Screen::ClearScreen(ClearKind kind) {
  if (kind == ClearKind::Whole) {
    ClearRows(1, textRows());
    lastX_ = width() / 2;
    lastY_ = height() / 2;
  } else {
    ClearRows(viewTop_, viewBottom_);
  }
  row_ = viewTop_;
  col_ = 1;
}

void Screen::SetTextViewport(int top, int bottom) {
  top = std::clamp(top, 1, textRows());
  bottom = std::clamp(bottom, 1, textRows());
  if (top > bottom) std::swap(top, bottom);
  viewTop_ = top;
  viewBottom_ = bottom;
  row_ = top;
  col_ = 1;
}

void Screen::HideKeyLine() { keyLineHidden_ = true; }

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, textRows());
  col_ = std::clamp(col, 1, textColumns());
}

void Screen::PrintText(std::string_view s, bool newline) {
  for (char c : s) {
    if (c == '\n') {
      NewLine();
    } else {
      PutChar(static_cast<unsigned char>(c));
    }
  }
  if (newline) NewLine();
}

std::string Screen::FormatNumber(double v) {
  std::string digits;
  const double size = std::fabs(v);
  if (std::isnan(v)) {
    digits = "NaN";
  } else if (std::isinf(v)) {
    digits = "INF";
  } else if (size == 0) {
    digits = "0";
  } else {
    // Seven significant digits, as single-precision numbers were printed.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", size);
    digits = buffer;
    if (digits.rfind("0.", 0) == 0) digits.erase(0, 1);  // ".25"
  }
  return (v < 0 ? "-" : " ") + digits + " ";
}

void Screen::PrintNumber(double v, bool newline) { PrintText(FormatNumber(v), newline); }

std::string Screen::FormatUsing(std::string_view tmpl, const std::vector<PrintValue>& values) {
  std::string out;
  std::size_t next = 0;  // the next value to print
  std::size_t i = 0;
  bool anyField = false;
  while (true) {
    if (i == tmpl.size()) {
      // More values than fields: the template again from its start.
      if (!anyField || next == values.size()) break;
      i = 0;
    }
    Field field;
    if (!FieldAt(tmpl, i, field)) {
      out += tmpl[i++];
      continue;
    }
    anyField = true;
    if (next == values.size()) break;  // no value left for this field
    const PrintValue& value = values[next++];
    if (field.isText) {
      out += TextInField(value.isText ? value.text : FormatNumber(value.number), field.width);
    } else {
      out += NumberInField(value.isText ? ValueOfText(value.text) : value.number, field.width);
    }
    i += field.length;
  }
  return out;
}

void Screen::PrintUsing(std::string_view tmpl, const std::vector<PrintValue>& values) {
  PrintText(FormatUsing(tmpl, values));
}

char Screen::CharAt(int row, int col) const {
  if (row < 1 || col < 1 || row > textRows() || col > textColumns()) return ' ';
  return page().cells[static_cast<std::size_t>(row - 1) * textColumns() + (col - 1)];
}

void Screen::PutChar(unsigned char c) {
  if (col_ > textColumns()) NewLine();
  DrawGlyph(row_, col_, c);
  page().cells[static_cast<std::size_t>(row_ - 1) * textColumns() + (col_ - 1)] = static_cast<char>(c);
  ++col_;
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ == viewBottom_) {
    ScrollViewport();
  } else if (row_ < textRows()) {
    ++row_;
  } else {
    // Below the viewport on the last row: back to the viewport's last row.
    row_ = viewBottom_;
    ScrollViewport();
  }
}

void Screen::DrawGlyph(int row, int col, unsigned char c) {
  const PageShape& shape = ShapeOf(mode_);
  const std::uint8_t fg = Colour16(fg_);
  // Text pages have eight background colours.
  const std::uint8_t bg = shape.text ? static_cast<std::uint8_t>(bg_ & 7) : Colour16(bg_);
  std::uint8_t* cell = page().pixels.data() + static_cast<std::size_t>(row - 1) * shape.cellHeight * shape.width +
                       static_cast<std::size_t>(col - 1) * 8;
  for (int y = 0; y < shape.cellHeight; ++y, cell += shape.width) {
    const std::uint8_t bits = GlyphRow(c, shape.cellHeight, y);
    for (int x = 0; x < 8; ++x) cell[x] = (bits & (0x80 >> x)) ? fg : bg;
  }
}

void Screen::ScrollViewport() {
  const PageShape& shape = ShapeOf(mode_);
  Page& p = page();
  const std::size_t rowPixels = static_cast<std::size_t>(shape.cellHeight) * shape.width;
  std::uint8_t* top = p.pixels.data() + (viewTop_ - 1) * rowPixels;
  std::memmove(top, top + rowPixels, (viewBottom_ - viewTop_) * rowPixels);
  char* cells = p.cells.data() + static_cast<std::size_t>(viewTop_ - 1) * shape.columns;
  std::memmove(cells, cells + shape.columns, static_cast<std::size_t>(viewBottom_ - viewTop_) * shape.columns);
  ClearRows(viewBottom_, viewBottom_);
}

void Screen::ClearRows(int top, int bottom) {
  const PageShape& shape = ShapeOf(mode_);
  Page& p = page();
  const std::uint8_t bg = shape.text ? static_cast<std::uint8_t>(bg_ & 7) : Colour16(bg_);
  const std::size_t rowPixels = static_cast<std::size_t>(shape.cellHeight) * shape.width;
  std::fill(p.pixels.begin() + (top - 1) * rowPixels, p.pixels.begin() + bottom * rowPixels, bg);
  std::fill(p.cells.begin() + static_cast<std::size_t>(top - 1) * shape.columns,
            p.cells.begin() + static_cast<std::size_t>(bottom) * shape.columns, ' ');
}

// --- drawing

void Screen::Plot(double x, double y, int colour) {
  if (!graphics()) return;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x;
  lastY_ = y;
  const long long px = ToPixel(x), py = ToPixel(y);
  if (px >= 0 && py >= 0 && px < width() && py < height()) {
    page().pixels[static_cast<std::size_t>(py) * width() + px] = Colour16(colour);
  }
}

void Screen::Plot(double x, double y) { Plot(x, y, fg_); }

void Screen::Unplot(double x, double y) { Plot(x, y, bg_); }

int Screen::ColourAt(double x, double y) {
  if (!graphics()) return kOffPage;
  ++work_.primitives;
  const long long px = ToPixel(x), py = ToPixel(y);
  if (px < 0 || py < 0 || px >= width() || py >= height()) return kOffPage;
  return page().pixels[static_cast<std::size_t>(py) * width() + px];
}

void Screen::Line(double x1, double y1, double x2, double y2, int colour, LineKind kind) {
  if (!graphics()) return;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x2;
  lastY_ = y2;
  const Canvas canvas{page().pixels.data(), width(), height()};
  const std::uint8_t c = Colour16(colour);
  long long ax = ToPixel(x1), ay = ToPixel(y1), bx = ToPixel(x2), by = ToPixel(y2);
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
      for (long long y = std::max(ay, 0LL); y <= std::min(by, static_cast<long long>(height()) - 1); ++y) {
        canvas.Span(ax, bx, y, c);
      }
      break;
  }
}

void Screen::LineTo(double x2, double y2, int colour) { Line(lastX_, lastY_, x2, y2, colour); }

void Screen::LineBy(double dx, double dy, int colour) { Line(lastX_, lastY_, lastX_ + dx, lastY_ + dy, colour); }

void Screen::Circle(double x, double y, double radius, int colour, double start, double end, double aspect) {
  if (!graphics()) return;
  ++work_.primitives;
  pen_ = colour;
  lastX_ = x;
  lastY_ = y;
  if (!(radius >= 0)) return;
  if (!std::isfinite(aspect)) aspect = 1;
  const Canvas canvas{page().pixels.data(), width(), height()};
  const std::uint8_t c = Colour16(colour);
  const double rx = radius;
  const double ry = radius * std::fabs(aspect);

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
  long long px, py;
  pointAt(a0, px, py);
  canvas.Set(px, py, c);
  for (double k = std::ceil(a0 / step); k * step < a1; k += 1) {
    pointAt(k * step, px, py);
    canvas.Set(px, py, c);
  }
  pointAt(a1, px, py);
  canvas.Set(px, py, c);

  const long long cx = ToPixel(x), cy = ToPixel(y);
  if (start < 0) {
    pointAt(a0, px, py);
    DrawLine(canvas, cx, cy, px, py, c);
  }
  if (end < 0) {
    pointAt(a1, px, py);
    DrawLine(canvas, cx, cy, px, py, c);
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
  const int w = width(), h = height();
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  const std::uint8_t fill = Colour16(fillColour);
  const std::uint8_t border = Colour16(borderColour);
  std::uint8_t* p = page().pixels.data();
  auto open = [&](int px, int py) {
    const std::uint8_t c = p[static_cast<std::size_t>(py) * w + px];
    return c != fill && c != border;
  };

  // Scanline flood, 4-connected: fill a whole run of a row, then seed the
  // runs above and below it. An explicit list of seeds, never recursion.
  fillSeeds_.clear();
  fillSeeds_.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
  while (!fillSeeds_.empty()) {
    const auto [px, py] = fillSeeds_.back();
    fillSeeds_.pop_back();
    if (!open(px, py)) continue;
    int left = px, right = px;
    while (left > 0 && open(left - 1, py)) --left;
    while (right < w - 1 && open(right + 1, py)) ++right;
    std::memset(p + static_cast<std::size_t>(py) * w + left, fill, static_cast<std::size_t>(right - left + 1));
    work_.fillPixels += static_cast<std::uint64_t>(right - left + 1);
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      for (int nx = left; nx <= right; ++nx) {
        if (open(nx, ny) && (nx == left || !open(nx - 1, ny))) fillSeeds_.emplace_back(nx, ny);
      }
    }
  }
}

void Screen::Turtle(std::string_view commands) {
  if (!graphics()) return;
  const Canvas canvas{page().pixels.data(), width(), height()};
  bool blank = false;  // a B prefix waiting for its move
  std::size_t i = 0;
  while (i < commands.size()) {
    const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[i++])));
    if (command == 'B') {
      blank = true;
      continue;
    }
    if (command == 'S') {
      bool found;
      const long n = ReadTurtleNumber(commands, i, found);
      if (found) turtleScale_ = static_cast<int>(std::clamp(n, 1L, 255L));
      ++work_.primitives;
      continue;
    }
    const TurtleStep* step = FindTurtleStep(command);
    if (step == nullptr) continue;  // anything else is passed over
    bool found;
    long n = ReadTurtleNumber(commands, i, found);
    if (!found) n = 1;
    ++work_.primitives;
    const double length = static_cast<double>(n) * turtleScale_ / 4.0;
    const double toX = lastX_ + step->dx * length;
    const double toY = lastY_ + step->dy * length;
    if (!blank) {
      DrawLine(canvas, ToPixel(lastX_), ToPixel(lastY_), ToPixel(toX), ToPixel(toY), Colour16(pen_));
    }
    blank = false;
    lastX_ = toX;
    lastY_ = toY;
  }
}

// --- reading pixels

int Screen::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return kOffPage;
  return page().pixels[static_cast<std::size_t>(y) * width() + x];
}

DrawWork Screen::TakeWork() {
  const DrawWork work = work_;
  work_ = {};
  return work;
}

}  // namespace korvex
