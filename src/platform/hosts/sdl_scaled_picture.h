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
  // A page of pageWidth x pageHeight shown `width` x `height` (`scanlines`:
  // the crt picture's gaps). Nothing is kept across a change of any of them;
  // true when something changed, and the next Take scales the whole page.
  bool Layout(int pageWidth, int pageHeight, int width, int height, bool scanlines);

  // Takes the page (ARGB, one value per page pixel, row by row) and scales
  // the rows that differ from the page taken before. Returns the bands of the
  // picture's rows drawn anew ({x 0, y first row, picture width, rows}).
  const std::vector<SDL_Rect>& Take(const std::vector<std::uint32_t>& page);

  // The picture as drawn so far (ARGB8888, width x height); null before
  // the first Layout or for an empty picture.
  SDL_Surface* surface() const { return surface_; }

  ScaledPicture() = default;
  ~ScaledPicture();
  ScaledPicture(const ScaledPicture&) = delete;
  ScaledPicture& operator=(const ScaledPicture&) = delete;

  // Where a window pixel takes its colour from: a blend of two page pixels
  // along one axis, `weight` (of 256) of the second.
  struct Tap {
    int first = 0, second = 0;
    int weight = 0;
  };

 private:
  // Page row `pageRow` scaled across into `width_` values at `to`.
  void ScaleAcross(int pageRow, std::uint32_t* to) const;
  void DrawRow(int row);

  int pageWidth_ = 0, pageHeight_ = 0, width_ = 0, height_ = 0;
  bool scanlines_ = false;
  std::vector<Tap> across_, down_;  // per window column and per window row
  std::vector<bool> gapRow_;        // the crt picture darkens this row
  std::vector<std::uint32_t> page_;  // the page taken last
  std::vector<std::uint32_t> below_;  // the lower page row of a seam, scaled across
  std::vector<bool> pageRowChanged_;
  std::vector<SDL_Rect> drawn_;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace korvex
