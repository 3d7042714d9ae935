#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/font.h"
#include "platform/screen_parts.h"
#include "platform/text_number.h"

namespace korvex {

using namespace screen_parts;

namespace {

// What a text cell shows, as one number: the character and its colours. A
// glyph with no pixel lit looks the same in every foreground colour, so its
// key says it is blank in place of naming one (a cleared cell shows a blank so).
class GlyphKeys {
 public:
  explicit GlyphKeys(const std::uint8_t* font, int rows) {
    for (int c = 0; c < 256; ++c) {
      const std::uint8_t* glyph = font + c * rows;
      blank_[static_cast<std::size_t>(c)] = std::all_of(glyph, glyph + rows, [](std::uint8_t r) { return r == 0; });
    }
  }
  std::uint32_t Of(unsigned char c, std::uint8_t fg, std::uint8_t bg) const {
    const std::uint32_t ink = blank_[c] ? kBlank : std::uint32_t{fg} << 8;
    return kKnown | std::uint32_t{bg} << 16 | ink | c;
  }
  // Not 0 unless a cell whose key is `shown` shows c in these colours already.
  // The cell's own key says whether its glyph is blank, so this needs no look
  // at the font and the check of a whole run is plain arithmetic.
  static std::uint32_t Differs(std::uint32_t shown, unsigned char c, std::uint8_t fg, std::uint8_t bg) {
    const std::uint32_t asDrawn = kKnown | std::uint32_t{bg} << 16 | std::uint32_t{fg} << 8 | c;
    const std::uint32_t unseen = (shown & kBlank) != 0 ? kBlank | kForeground : 0;
    return (shown ^ asDrawn) & ~unseen;
  }

 private:
  static constexpr std::uint32_t kKnown = 1u << 24;
  static constexpr std::uint32_t kBlank = 1u << 25;
  static constexpr std::uint32_t kForeground = 0xFFu << 8;
  std::array<bool, 256> blank_{};
};

const GlyphKeys& KeysOfFont(int cellHeight) {
  static const GlyphKeys keys8(kGlyphs8.data(), 8);
  static const GlyphKeys keys16(kGlyphs16.data(), 16);
  return cellHeight == 8 ? keys8 : keys16;
}

// Each byte of a glyph row as eight page bytes, 0xFF where a pixel is lit.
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

// The characters of a row from the cell at `cell` on, in a font of kRows
// rows per glyph, each glyph row written eight pixels at once. A cell that
// `shown` says shows that character in those colours already is passed over.
template <int kRows>
void DrawGlyphs(std::uint8_t* cell, std::uint32_t* shown, int pageWidth, const std::uint8_t* font,
                const GlyphKeys& keys, std::string_view chars, std::uint8_t fg, std::uint8_t bg) {
  const std::uint64_t fgBytes = kEveryByte * fg;
  const std::uint64_t bgBytes = kEveryByte * bg;
  for (const char c : chars) {
    const auto code = static_cast<unsigned char>(c);
    if (GlyphKeys::Differs(*shown, code, fg, bg) != 0) {
      *shown = keys.Of(code, fg, bg);
      const std::uint8_t* glyph = font + static_cast<std::size_t>(code) * kRows;
      std::uint8_t* at = cell;
      for (int y = 0; y < kRows; ++y, at += pageWidth) {
        const std::uint64_t pixels = bgBytes ^ ((fgBytes ^ bgBytes) & kLitBytes[glyph[y]]);
        std::memcpy(at, &pixels, sizeof pixels);
      }
    }
    cell += 8;
    ++shown;
  }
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
void AppendNumberInField(std::string& out, double v, std::size_t width) {
  // Most values are whole already (counts, runs): those need no rounding.
  const bool small = std::fabs(v) < 1e18;
  double rounded = small && static_cast<double>(static_cast<long long>(v)) == v ? v : std::round(v);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[400];
  std::size_t length;
  if (small) {
    // A whole number that a 64-bit integer holds exactly: its digits without printf.
    length = static_cast<std::size_t>(
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded)).ptr - buffer);
  } else {
    length = static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.0f", rounded));
  }
  if (length > width) {
    out += '%';
    out.append(buffer, length);
  } else if (width == 2 && length == 1) {
    // The scoreboard's usual field, a blank and a digit, in one append.
    const char field[2] = {' ', buffer[0]};
    out.append(field, 2);
  } else {
    out.append(width - length, ' ');
    out.append(buffer, length);
  }
}

void AppendTextInField(std::string& out, std::string_view s, std::size_t width) {
  const std::string_view shown = s.substr(0, width);
  out += shown;
  out.append(width - shown.size(), ' ');
}

}  // namespace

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
  const PageShape& shape = ShapeOf(mode_);
  row_ = std::clamp(row, 1, shape.rows);
  col_ = std::clamp(col, 1, shape.columns);
}

void Screen::PrintText(std::string_view s, bool newline) {
  const int columns = ShapeOf(mode_).columns;
  std::size_t lineEnd = std::min(s.find('\n'), s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (i == lineEnd) {
      NewLine();
      ++i;
      lineEnd = std::min(s.find('\n', i), s.size());
      continue;
    }
    // The wrap to the next row comes with the character that does not fit.
    if (col_ > columns) NewLine();
    const std::size_t n = std::min(static_cast<std::size_t>(columns - col_ + 1), lineEnd - i);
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

std::string Screen::FormatUsing(std::string_view tmpl, PrintValues values) {
  std::string out;
  out.reserve(tmpl.size());
  AppendUsing(out, tmpl, values);
  return out;
}

void Screen::AppendUsing(std::string& out, std::string_view tmpl, PrintValues values) {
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
      // The plain characters up to the next place a field may start, at once.
      std::size_t plainEnd = i + 1;
      while (plainEnd < tmpl.size() && tmpl[plainEnd] != '#' && tmpl[plainEnd] != '\\') ++plainEnd;
      out.append(tmpl.substr(i, plainEnd - i));
      i = plainEnd;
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
}

void Screen::PrintUsing(std::string_view tmpl, PrintValues values) {
  // Formatted into a string kept from call to call: the scoreboard prints
  // through templates many times a pitch.
  usingText_.clear();
  AppendUsing(usingText_, tmpl, values);
  PrintText(usingText_);
}

void Screen::ShowTextCursorAt(int row, int col, int colour) {
  HideTextCursor();
  if (row < 1 || row > textRows() || col < 1 || col > textColumns()) return;
  ++changes_;
  const PageShape& shape = ShapeOf(mode_);
  Page& p = page();
  constexpr int kUnderlineRows = 2;
  cursorMark_.shown = true;
  cursorMark_.mode = mode_;
  cursorMark_.cell = static_cast<std::size_t>(row - 1) * shape.columns + static_cast<std::size_t>(col - 1);
  p.shown[cursorMark_.cell] = 0;
  cursorMark_.under.clear();
  for (int line = shape.cellHeight - kUnderlineRows; line < shape.cellHeight; ++line) {
    const std::size_t start = (static_cast<std::size_t>(row - 1) * shape.cellHeight + line) * shape.width +
                              static_cast<std::size_t>(col - 1) * 8;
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
  p.shown[cursorMark_.cell] = 0;
}

char Screen::CharAt(int row, int col) const {
  if (row < 1 || col < 1 || row > textRows() || col > textColumns()) return ' ';
  return page().cells[static_cast<std::size_t>(row - 1) * textColumns() + (col - 1)];
}

std::string_view Screen::RowText(int row) const {
  if (row < 1 || row > textRows()) return {};
  const auto columns = static_cast<std::size_t>(textColumns());
  return {page().cells.data() + static_cast<std::size_t>(row - 1) * columns, columns};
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
  const PageShape& shape = ShapeOf(mode_);
  const std::uint8_t fg = Colour16(fg_);
  // Text pages have eight background colours.
  const std::uint8_t bg = shape.text ? static_cast<std::uint8_t>(bg_ & 7) : Colour16(bg_);
  Page& p = page();
  std::uint8_t* cell = p.pixels.data() + static_cast<std::size_t>(row_ - 1) * shape.cellHeight * shape.width +
                       static_cast<std::size_t>(col_ - 1) * 8;
  const std::size_t first = static_cast<std::size_t>(row_ - 1) * shape.columns + static_cast<std::size_t>(col_ - 1);
  std::uint32_t* shown = p.shown.data() + first;
  col_ += static_cast<int>(chars.size());
  // Most text is printed over itself: one look at the whole run first. A
  // cell's key names its character, so cells that show these already hold them.
  std::uint32_t differs = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    differs |= GlyphKeys::Differs(shown[i], static_cast<unsigned char>(chars[i]), fg, bg);
  }
  if (differs == 0) return;
  ++changes_;
  const GlyphKeys& keys = KeysOfFont(shape.cellHeight);
  if (shape.cellHeight == 8) {
    DrawGlyphs<8>(cell, shown, shape.width, kGlyphs8.data(), keys, chars, fg, bg);
  } else {
    DrawGlyphs<16>(cell, shown, shape.width, kGlyphs16.data(), keys, chars, fg, bg);
  }
  std::copy(chars.begin(), chars.end(), p.cells.begin() + static_cast<std::ptrdiff_t>(first));
}

void Screen::ScrollViewport() {
  ++changes_;
  const PageShape& shape = ShapeOf(mode_);
  Page& p = page();
  const std::size_t rowPixels = static_cast<std::size_t>(shape.cellHeight) * shape.width;
  std::uint8_t* top = p.pixels.data() + (viewTop_ - 1) * rowPixels;
  std::memmove(top, top + rowPixels, (viewBottom_ - viewTop_) * rowPixels);
  const std::size_t firstCell = static_cast<std::size_t>(viewTop_ - 1) * shape.columns;
  const std::size_t movedCells = static_cast<std::size_t>(viewBottom_ - viewTop_) * shape.columns;
  char* cells = p.cells.data() + firstCell;
  std::memmove(cells, cells + shape.columns, movedCells);
  std::uint32_t* shown = p.shown.data() + firstCell;
  std::memmove(shown, shown + shape.columns, movedCells * sizeof *shown);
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
  std::fill(p.shown.begin() + static_cast<std::size_t>(top - 1) * shape.columns,
            p.shown.begin() + static_cast<std::size_t>(bottom) * shape.columns,
            KeysOfFont(shape.cellHeight).Of(' ', bg, bg));
}

}  // namespace korvex
