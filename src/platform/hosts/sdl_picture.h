// Where the page's picture lies in the window for each scale mode, and what
// the host draws over it: the scanlines of the crt picture and its own words.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/hosts/window_settings.h"

namespace korvex {

// The picture's place in an output of that size: the largest 4:3 rectangle
// (sharp, crt) or the largest whole multiple of 640 x 480 (integer; the 4:3
// rectangle when not even one fits), centred; the rest stays black.
SDL_Rect PictureArea(ScaleMode mode, int outWidth, int outHeight);

// How dark the crt picture's gaps between the lines are: black over them
// with this opacity (of 255).
inline constexpr Uint8 kScanlineGap = 110;

// The gaps at the bottom third of each of the page's `pageLines` lines, when
// a line has 3 window pixels or more (below that, none).
std::vector<SDL_Rect> ScanlineGaps(const SDL_Rect& picture, int pageLines);

// Darkens the gaps of ScanlineGaps.
void DrawScanlines(SDL_Renderer* renderer, const SDL_Rect& picture, int pageLines);

// Lines of words in the machine's 8 x 16 letters, white on an opaque black
// box below the top quarter of the picture, centred, a line too long for
// the picture broken at its blanks; nothing for no lines.
void DrawWords(SDL_Renderer* renderer, const SDL_Rect& picture, const std::vector<std::string>& lines);

}  // namespace korvex
