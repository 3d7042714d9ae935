// The text font of the machine: the VGA 8 x 8 and 8 x 16 console fonts, embedded
// at build time. One byte per glyph row, bit 7 the leftmost pixel, glyphs in
// order of the character code.
#pragma once

#include <array>
#include <cstdint>

namespace korvex {

extern const std::array<std::uint8_t, 256 * 8> kGlyphs8;
extern const std::array<std::uint8_t, 256 * 16> kGlyphs16;

// Row `row` of the glyph of `c` in the font of cells `cellHeight` (8 or 16) high.
inline std::uint8_t GlyphRow(unsigned char c, int cellHeight, int row) {
  return cellHeight == 8 ? kGlyphs8[c * 8 + row] : kGlyphs16[c * 16 + row];
}

}  // namespace korvex
