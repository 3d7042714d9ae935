// Reading the scoreboard back off the game page in tests.
#pragma once

#include <memory>
#include <string>

#include "platform/hosts/virtual_host.h"
#include "platform/screen.h"
#include "shell/game.h"
#include "support/page_text.h"

namespace korvex::board {

// The record of a new game, cleared first, on a blank game page.
inline void NewGameOnABlankPage(Game& g) {
  g.s = GameState{};
  ResetNewGame(g.s);
  g.m.screen.SetMode(Mode::Graphics200);
  g.m.screen.ClearScreen(ClearKind::Whole);
}

// The player answers the end-of-game question with `key` once it is asked
// (a key typed earlier would answer nothing), and only once.
inline void AnswerWhenAsked(VirtualHost& host, Key key) {
  auto answered = std::make_shared<bool>(false);
  host.onWaitForKey = [key, answered](VirtualHost& h, double) {
    if (!*answered) h.PressKey(key);
    *answered = true;
  };
}

using test::TextAt;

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

}  // namespace korvex::board
