// Reading text back off a page in tests.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"
#include "shell/game.h"

namespace korvex::test {

// The characters last printed into `length` cells from (row, col).
inline std::string TextAt(const Screen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text += screen.CharAt(row, c);
  return text;
}

// Whether the cells from (row, col) show `text`.
inline bool Shows(const Screen& screen, int row, int col, std::string_view text) {
  return TextAt(screen, row, col, static_cast<int>(text.size())) == text;
}

// The colour of the ink in a text cell of the game page (8 x 8 pixels):
// the first colour that is not the background 0, or 0 for a cell with no ink.
inline int InkAt(const Screen& screen, int row, int col) {
  for (int y = (row - 1) * 8; y < row * 8; ++y) {
    for (int x = (col - 1) * 8; x < col * 8; ++x) {
      if (screen.PixelAt(x, y) != 0) return screen.PixelAt(x, y);
    }
  }
  return 0;
}

// The text on the message line.
inline std::string MessageText(const Game& g, int width = 25) { return TextAt(g.m.screen, 6, 19, width); }

}  // namespace korvex::test
