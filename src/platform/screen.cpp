#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <charconv>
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
  const auto whole = static_cast<long long>(v);
  if (static_cast<double>(whole) == v) return whole;  // most points lie on whole pixels already
  return static_cast<long long>(std::nearbyint(v));
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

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
//
// The rounded-up offset after i steps is ceil(shortSize * i / longSize); it is
// carried from step to step as a quotient and remainder:
// shortSize * i + longSize - 1 == offset * longSize + rest, 0 <= rest < longSize.
struct Offset {
  long long offset, rest;
};

Offset OffsetAtStep(long long shortSize, long long longSize, long long i) {
  if (i == 0) return {0, longSize - 1};  // a line that starts on the page needs no division
  const long long numerator = shortSize * i + longSize - 1;
  return {numerator / longSize, numerator % longSize};
}

// Calls put(offset) with the page offset of every pixel of the line that lies
// on a page w by h.
template <class Put>
void WalkLine(int w, int h, long long x1, long long y1, long long x2, long long y2, Put put) {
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

void DrawLine(const Canvas& c, long long x1, long long y1, long long x2, long long y2, std::uint8_t colour) {
  if (y1 == y2) {
    c.Span(std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  WalkLine(c.w, c.h, x1, y1, x2, y2, [&](std::size_t at) { c.p[at] = colour; });
}

// An angle of an arc as given: its size, with a negative sign asking for the
// radius line to that end.
double ArcAngle(double a) {
  a = std::fabs(a);
  if (!std::isfinite(a)) return 0;
  return a > kTwoPi ? std::fmod(a, kTwoPi) : a;
}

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

// A glyph row drawn eight pixels at a time: each set bit of the row (bit 7
// the leftmost pixel) becomes a byte of all ones at that pixel's place in memory.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;

constexpr std::array<std::uint64_t, 256> kLitBytes = [] {
  std::array<std::uint64_t, 256> lit{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int x = 0; x < 8; ++x) {
      if ((bits & (0x80 >> x)) == 0) continue;
      const int place = std::endian::native == std::endian::little ? x : 7 - x;
      lit[bits] |= std::uint64_t{0xFF} << (8 * place);
    }
  }
  return lit;
}();

// Characters side by side from the cell at `cell` on, in a font of kRows
// rows per glyph, each glyph row written eight pixels at once.
template <int kRows>
void DrawGlyphs(std::uint8_t* cell, int pageWidth, const std::uint8_t* font, std::string_view chars,
                std::uint64_t fg, std::uint64_t bg) {
  for (const char c : chars) {
    const std::uint8_t* glyph = font + static_cast<std::size_t>(static_cast<unsigned char>(c)) * kRows;
    std::uint8_t* at = cell;
    for (int y = 0; y < kRows; ++y, at += pageWidth) {
      const std::uint64_t pixels = bg ^ ((fg ^ bg) & kLitBytes[glyph[y]]);
      std::memcpy(at, &pixels, sizeof pixels);
    }
    cell += 8;
  }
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
};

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
void AppendNumberInField(std::string& out, double v, std::size_t width) {
  double rounded = std::round(v);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[400];
  std::size_t length;
  if (std::fabs(rounded) < 1e18) {
    // A whole number that a 64-bit integer holds exactly: its digits without printf.
    length = static_cast<std::size_t>(
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded)).ptr - buffer);
  } else {
    length = static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.0f", rounded));
  }
  if (length > width) {
    out += '%';
  } else {
    out.append(width - length, ' ');
  }
  out.append(buffer, length);
}

void AppendTextInField(std::string& out, std::string_view s, std::size_t width) {
  const std::string_view shown = s.substr(0, width);
  out += shown;
  out.append(width - shown.size(), ' ');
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
  ++changes_;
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
  ++changes_;
  fg_ = fg;
  bg_ = bg;
  border_ = border;
}

void Screen::SetForeground(int fg) { fg_ = fg; }

// --- text

void Screen::ClearScreen(ClearKind kind) {
  if (kind == ClearKind::Whole) {
    ++pictures_[static_cast<int>(mode_)];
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

void Screen::HideKeyLine() {
  ++changes_;
  keyLineHidden_ = true;
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, textRows());
  col_ = std::clamp(col, 1, textColumns());
}

void Screen::PrintText(std::string_view s, bool newline) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\n') {
      NewLine();
      ++i;
      continue;
    }
    // The wrap to the next row comes with the character that does not fit.
    if (col_ > textColumns()) NewLine();
    const std::size_t room = std::min(static_cast<std::size_t>(textColumns() - col_ + 1), s.size() - i);
    std::size_t n = 1;
    while (n < room && s[i + n] != '\n') ++n;
    PrintOnRow(s.substr(i, n));
    i += n;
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
  out.reserve(tmpl.size());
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
      if (value.isText) {
        AppendTextInField(out, value.text, field.width);
      } else {
        AppendTextInField(out, FormatNumber(value.number), field.width);
      }
    } else {
      AppendNumberInField(out, value.isText ? ValueOfText(value.text) : value.number, field.width);
    }
    i += field.length;
  }
  return out;
}

void Screen::PrintUsing(std::string_view tmpl, const std::vector<PrintValue>& values) {
  PrintText(FormatUsing(tmpl, values));
}

void Screen::ShowTextCursor(int colour) {
  HideTextCursor();
  if (col_ > textColumns()) return;
  ++changes_;
  const PageShape& shape = ShapeOf(mode_);
  Page& p = page();
  constexpr int kUnderlineRows = 2;
  cursorMark_.shown = true;
  cursorMark_.mode = mode_;
  cursorMark_.under.clear();
  for (int line = shape.cellHeight - kUnderlineRows; line < shape.cellHeight; ++line) {
    const std::size_t start = (static_cast<std::size_t>(row_ - 1) * shape.cellHeight + line) * shape.width +
                              static_cast<std::size_t>(col_ - 1) * 8;
    for (std::size_t at = start; at < start + 8; ++at) {
      cursorMark_.under.emplace_back(at, p.pixels[at]);
      p.pixels[at] = Colour16(colour);
    }
  }
}

void Screen::HideTextCursor() {
  if (!cursorMark_.shown) return;
  ++changes_;
  cursorMark_.shown = false;
  Page& p = pages_[static_cast<int>(cursorMark_.mode)];
  for (const auto& [at, colour] : cursorMark_.under) p.pixels[at] = colour;
}

char Screen::CharAt(int row, int col) const {
  if (row < 1 || col < 1 || row > textRows() || col > textColumns()) return ' ';
  return page().cells[static_cast<std::size_t>(row - 1) * textColumns() + (col - 1)];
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

void Screen::PrintOnRow(std::string_view chars) {
  ++changes_;
  const PageShape& shape = ShapeOf(mode_);
  const std::uint64_t fg = kEveryByte * Colour16(fg_);
  // Text pages have eight background colours.
  const std::uint64_t bg = kEveryByte * (shape.text ? static_cast<std::uint8_t>(bg_ & 7) : Colour16(bg_));
  Page& p = page();
  std::uint8_t* cell = p.pixels.data() + static_cast<std::size_t>(row_ - 1) * shape.cellHeight * shape.width +
                       static_cast<std::size_t>(col_ - 1) * 8;
  if (shape.cellHeight == 8) {
    DrawGlyphs<8>(cell, shape.width, kGlyphs8.data(), chars, fg, bg);
  } else {
    DrawGlyphs<16>(cell, shape.width, kGlyphs16.data(), chars, fg, bg);
  }
  std::copy(chars.begin(), chars.end(),
            p.cells.begin() + static_cast<std::ptrdiff_t>((row_ - 1) * shape.columns + (col_ - 1)));
  col_ += static_cast<int>(chars.size());
}

void Screen::ScrollViewport() {
  ++changes_;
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
  ++changes_;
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
    ++changes_;
    const auto at = static_cast<std::size_t>(py) * width() + static_cast<std::size_t>(px);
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
  if (px < 0 || py < 0 || px >= width() || py >= height()) return kOffPage;
  return page().pixels[static_cast<std::size_t>(py) * width() + px];
}

void Screen::Line(double x1, double y1, double x2, double y2, int colour, LineKind kind) {
  if (!graphics()) return;
  ++changes_;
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
  ++changes_;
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
  const int w = width(), h = height();
  if (sx < 0 || sy < 0 || sx >= w || sy >= h) return;
  ++changes_;
  const OpenPixels open{Colour16(fillColour), Colour16(borderColour)};
  std::uint8_t* p = page().pixels.data();

  // Scanline flood, 4-connected: fill a whole run of a row, then seed the
  // runs above and below it (one seed at the left end of each open run). An
  // explicit list of seeds, never recursion. Rows are read eight pixels at a
  // time where eight are left.
  fillSeeds_.clear();
  fillSeeds_.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
  while (!fillSeeds_.empty()) {
    const auto [px, py] = fillSeeds_.back();
    fillSeeds_.pop_back();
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
    std::memset(row + left, open.fill, static_cast<std::size_t>(right - left + 1));
    work_.fillPixels += static_cast<std::uint64_t>(right - left + 1);

    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      const std::uint8_t* next = p + static_cast<std::size_t>(ny) * w;
      bool inRun = false;  // the pixel left of nx is open and under the run
      int nx = left;
      while (nx <= right) {
        if (nx + 8 > right + 1) {
          const bool here = open.One(next[nx]);
          if (here && !inRun) fillSeeds_.emplace_back(nx, ny);
          inRun = here;
          ++nx;
          continue;
        }
        const std::uint64_t eight = open.Eight(next + nx);
        // Where an open pixel follows a closed one (or starts the run).
        std::uint64_t starts = eight & ~((eight << 8) | (inRun ? 0x80 : 0));
        for (; starts != 0; starts &= starts - 1) fillSeeds_.emplace_back(nx + std::countr_zero(starts) / 8, ny);
        inRun = (eight >> 63) != 0;
        nx += 8;
      }
    }
  }
}

void Screen::Turtle(std::string_view commands) {
  if (!graphics()) return;
  ++changes_;
  const TurtleRun& run = TurtleRunFor(commands);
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

// --- temporary figures

void Screen::OpenFigure(FigureMemory& memory, FigurePen pen) {
  const int page = static_cast<int>(mode_);
  if (memory.page_ != page || memory.picture_ != pictures_[page]) {
    // Remembered on a page that has been cleared since, or on another page.
    memory.Forget();
    memory.page_ = page;
    memory.picture_ = pictures_[page];
  }
  figure_ = &memory;
  figurePen_ = pen;
}

void Screen::FigureSet(std::size_t at, std::uint8_t colour) {
  const auto offset = static_cast<std::uint32_t>(at);
  figure_->Set({&offset, 1}, page().pixels.data(), figurePen_, colour);
}

}  // namespace korvex
