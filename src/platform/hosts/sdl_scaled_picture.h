// The page blown up to the window's picture by the processor, for a window
// without a graphics chip to do it: only the rows of the page that changed
// since the last frame are scaled again, so a moving ball costs a few rows.
//
// What it draws is what the accelerated renderer draws: every page pixel
// blown up by whole factors with sharp edges to at least the picture's size,
// then smoothly scaled down to it (the seams between two page pixels shade
// over one window pixel); the crt picture's gaps darkened.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace korvex {

class ScaledPicture {
 public:
  // Where a window pixel takes its colour from: a blend of two page pixels
  // along one axis, `weight` (of 256) of the second.
  struct Tap {
    int first = 0, second = 0;
    int weight = 0;
  };

  // A page of pageWidth x pageHeight shown `width` x `height` (`scanlines`:
  // the crt picture's gaps). Nothing is kept across a change of any of them;
  // true when something changed, and the next Take scales the whole page.
  bool Layout(int pageWidth, int pageHeight, int width, int height, bool scanlines);

  // Takes the page (ARGB, one value per page pixel, row by row) and scales
  // the rows that differ from the page taken before. Returns the bands of the
  // picture's rows drawn anew ({x 0, y first row, picture width, rows}).
  const std::vector<SDL_Rect>& Take(const std::vector<std::uint32_t>& page);

  // The picture as drawn so far (ARGB8888, width x height), or null before
  // the first Take.
  SDL_Surface* surface() const { return surface_; }

  ScaledPicture() = default;
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  // The taps of `out` window pixels showing `page` page pixels: each page
  // pixel drawn the smallest whole number of pixels wide that makes at least
  // `out`, then all of them scaled to `out`.
  static std::vector<Tap> Taps(int page, int out);

 private:
  void ScaleAcross(int pageRow);
  void DrawRow(int row);

  int pageWidth_ = 0, pageHeight_ = 0, width_ = 0, height_ = 0;
  bool scanlines_ = false;
  std::vector<Tap> across_, down_;  // per window column and per window row
  std::vector<bool> gapRow_;        // the crt picture darkens this row
  std::vector<std::uint32_t> page_;  // the page taken last
  std::vector<std::uint32_t> wide_;  // each page row scaled across, width_ values a row
  std::vector<bool> pageRowChanged_;
  std::vector<SDL_Rect> drawn_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace korvex
