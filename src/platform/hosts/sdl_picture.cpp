/*
 * Works out where the page's picture sits in the window and paints the host's extras over it
 * through the SDL renderer. PictureArea gives the rectangle that DrawScanlines and DrawWords are
 * meant to take as `picture`. Both paint straight onto the current target, so they must come after
 * the picture is drawn. No state is kept between calls, but the renderer's draw colour is left
 * changed and its blend mode ends as none whenever something was drawn.
 */
#include "platform/hosts/sdl_picture.h"

#include <algorithm>
#include <cstdint>

#include "platform/font.h"
#include "platform/screen.h"

namespace korvex {

namespace {

// The host's words go below the top quarter of the picture, where the game
// keeps what it shows at all times (the board of its pages); the prompts of
// the pages come lower, by the middle.
constexpr int kWordsTopPercent = 27;

// Cross-multiplying compares the shapes without fractions: 1920 x 1080 gives 5760 > 4320, so the
// height limits and the picture is 1440 x 1080 at x 240.
SDL_Rect FourByThree(int outWidth, int outHeight) {
  SDL_Rect r;
  if (outWidth * 3 > outHeight * 4) {
    r.h = outHeight;
    r.w = outHeight * 4 / 3;
  } else {
    r.w = outWidth;
    r.h = outWidth * 3 / 4;
  }
  r.x = (outWidth - r.w) / 2;
  r.y = (outHeight - r.h) / 2;
  return r;
}

// The lines broken at blanks so that none is longer than `columns` (a word
// longer than that on its own is cut).
std::vector<std::string> Wrapped(const std::vector<std::string>& lines, std::size_t columns) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string rest = line;
    while (rest.size() > columns) {
      // The search includes index `columns` itself, so a word ending exactly at the limit stays
      // whole. `columns` must be at least 1: with 0 nothing would be cut off and the loop would
      // not end.
      const std::size_t blank = rest.rfind(' ', columns);
      const std::size_t cut = (blank == std::string::npos || blank == 0) ? columns : blank;
      out.push_back(rest.substr(0, cut));
      // Only the one blank at the break is dropped; further blanks begin the next line.
      rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back(rest);
  }
  return out;
}

}  // namespace

SDL_Rect PictureArea(ScaleMode mode, int outWidth, int outHeight) {
  // Whole division rounds down: 1920 x 1080 gives min(3, 2) = 2, a 1280 x 960 picture at (320,
  // 60).
  const int factor = std::min(outWidth / 640, outHeight / 480);
  if (mode != ScaleMode::Integer || factor < 1) return FourByThree(outWidth, outHeight);
  return {(outWidth - 640 * factor) / 2, (outHeight - 480 * factor) / 2, 640 * factor, 480 * factor};
}

std::vector<SDL_Rect> ScanlineGaps(const SDL_Rect& picture, int pageLines) {
  std::vector<SDL_Rect> gaps;
  if (pageLines <= 0 || picture.h < 3 * pageLines) return gaps;
  gaps.reserve(static_cast<std::size_t>(pageLines));
  for (int line = 0; line < pageLines; ++line) {
    // Multiplying before dividing spreads the remainder, so lines meet without holes and the last
    // ends at the picture's edge: 700 pixels for 200 lines start 0-3, 3-7.
    const int top = picture.y + line * picture.h / pageLines;
    const int bottom = picture.y + (line + 1) * picture.h / pageLines;
    const int gap = std::max(1, (bottom - top) / 3);
    gaps.push_back({picture.x, bottom - gap, picture.w, gap});
  }
  return gaps;
}

void DrawScanlines(SDL_Renderer* renderer, const SDL_Rect& picture, int pageLines) {
  const std::vector<SDL_Rect> gaps = ScanlineGaps(picture, pageLines);
  if (gaps.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, kScanlineGap);
  SDL_RenderFillRects(renderer, gaps.data(), static_cast<int>(gaps.size()));
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

void DrawWords(SDL_Renderer* renderer, const SDL_Rect& picture, const std::vector<std::string>& given) {
  if (given.empty() || picture.h <= 0) return;
  // A whole number of window pixels to each pixel of a letter.
  constexpr int kCell = 16;
  const int unit = std::max(1, picture.h / 320);
  // Keeps 32 units free, 16 of them for the box's own margins: 1280 x 960 has unit 3 and 49
  // columns, so the box is at most 1224 wide.
  const int columns = std::max(1, (picture.w / unit - 32) / 8);
  const std::vector<std::string> lines = Wrapped(given, static_cast<std::size_t>(columns));
  const int lineHeight = (kCell + 4) * unit;
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int width = static_cast<int>(longest) * 8 * unit + 16 * unit;
  const int height = static_cast<int>(lines.size()) * lineHeight + 8 * unit;
  const SDL_Rect box{picture.x + (picture.w - width) / 2, picture.y + picture.h * kWordsTopPercent / 100,
                     width, height};
  // Opaque: nothing of the picture shows between the letters.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &box);
  std::vector<SDL_Rect> dots;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const int left = box.x + (width - static_cast<int>(line.size()) * 8 * unit) / 2;
    // Four units of margin plus half of the four between lines, which leaves six above and below
    // the text.
    const int top = box.y + 4 * unit + static_cast<int>(n) * lineHeight + 2 * unit;
    for (std::size_t i = 0; i < line.size(); ++i) {
      for (int row = 0; row < kCell; ++row) {
        const std::uint8_t bits = GlyphRow(static_cast<unsigned char>(line[i]), kCell, row);
        for (int column = 0; column < 8; ++column) {
          // The highest bit is the leftmost dot.
          if (bits & (0x80 >> column)) {
            dots.push_back({left + (static_cast<int>(i) * 8 + column) * unit, top + row * unit, unit, unit});
          }
        }
      }
    }
  }
  const std::uint32_t white = kPcPalette[15];
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(white >> 16), static_cast<Uint8>(white >> 8),
                         static_cast<Uint8>(white), 255);
  SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
}

}  // namespace korvex
