// A new game on a blank game page, for the scoreboard's tests: the board
// read back off the page and the end-of-game question answered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/hosts/virtual_host.h"
#include "shell/game.h"
#include "support/page_text.h"

namespace korvex::test {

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

// The Hawks at the Owls on a blank page.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NewGameOnABlankPage(g);
    g.s.visitorName = "Hawks";
    g.s.homeName = "Owls";
  }
  // The end-of-game prompt reads a key, pressed once it is asked.
  void Answer(Key key) { AnswerWhenAsked(host, key); }
  std::string Text(int row, int col, int length) const { return TextAt(g.m.screen, row, col, length); }
  int Ink(int row, int col) const { return InkAt(g.m.screen, row, col); }

  VirtualHost host;
  Game g{host};
};

}  // namespace korvex::test
